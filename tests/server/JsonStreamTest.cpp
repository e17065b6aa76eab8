#include "server/JsonStream.h"

#include "data/records/Record.h"

#include <gtest/gtest.h>

namespace {

// What reading a body gives: its rows written back as JSON, "null", or the error's text.
struct Outcome
{
    QByteArray rows;
    QString error;
};

Outcome Whole(const QByteArray& body)
{
    try {
        const auto list = Json::ReadList<RecordEntry>(body, QStringLiteral("Entries"));
        return {list ? Json::WriteList(*list) : QByteArray("null"), {}};
    } catch (const Json::JsonError& error) {
        return {{}, QString::fromUtf8(error.what())};
    }
}

// The same body through the reader, in pieces of `pieceBytes`, cut into parts of a few bytes.
Outcome Streamed(const QByteArray& body, qsizetype pieceBytes, qsizetype partBytes)
{
    QList<RecordEntry> rows;
    int parts = 0;
    Json::ListReader<RecordEntry> reader(QStringLiteral("Entries"), [&](QList<RecordEntry>& part) {
        rows += part;
        ++parts;
    }, partBytes);
    try {
        for (qsizetype at = 0; at < body.size(); at += pieceBytes)
            reader.Feed(QByteArrayView(body).sliced(at, qMin(pieceBytes, body.size() - at)));
        if (!reader.Finish())
            return {parts == 0 ? QByteArray("null") : QByteArray("rows before null"), {}};
        return {Json::WriteList(rows), {}};
    } catch (const Json::JsonError& error) {
        return {{}, QString::fromUtf8(error.what())};
    }
}

TEST(JsonStream, ReadsEveryBodyAsTheWholeReadWouldInAnyPiecesAndParts)
{
    const QByteArray row = R"({"RecordNumber":"7","Text":"a \"quoted\" [x], {y} \\","CreatedAt":"2024-05-01T09:00:00"})";
    const QByteArray many = "[" + row + "," + row + " ,\n" + row + "," + row + "]";
    const QByteArray bodies[] = {
        many,
        "  " + many + " \n",
        "[]",
        " [ ] ",
        "null",
        " null ",
        "",
        "  ",
        "{}",
        "nul",
        "[" + row,                                    // cut off
        many.left(many.size() / 2),                   // cut off inside a text
        many + "x",                                   // content after the list
        many + "]",
        "[" + row + ",]",                             // a row missing
        "[," + row + "]",
        "[" + row + ",," + row + "]",
        "[" + row + "," + row.left(20) + "}]",        // a malformed row after good ones
        "[" + row + ",{\"RecordNumber\":7}]",         // a wrong type in the second row
        "[" + row + "}",                              // unbalanced
        "[[1,2],{\"a\":[]}]",                         // rows that are no objects
        "[\"a\\\\\",\"b\"]",
    };
    for (const QByteArray& body : bodies) {
        const Outcome whole = Whole(body);
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(1) << 20}) {
            for (const qsizetype part : {qsizetype(1), qsizetype(40), qsizetype(1) << 20}) {
                const Outcome streamed = Streamed(body, piece, part);
                EXPECT_EQ(streamed.rows, whole.rows) << body.constData() << " in pieces of " << piece << ", parts of " << part;
                EXPECT_EQ(streamed.error.isEmpty(), whole.error.isEmpty())
                    << body.constData() << ": " << streamed.error.toStdString() << " / " << whole.error.toStdString();
            }
        }
    }
}

TEST(JsonStream, HandsOverPartsAsTheyArriveAndNamesTheRowOfTheWholeList)
{
    const QByteArray row = R"({"RecordNumber":"7","Text":"x"})";
    QByteArray body = "[";
    for (int i = 0; i < 100; ++i)
        body += (i ? "," : "") + row;
    body += ",{\"RecordNumber\":true}]";
    int handed = 0;
    Json::ListReader<RecordEntry> reader(QStringLiteral("Entries"), [&](QList<RecordEntry>& rows) { handed += rows.size(); }, 256);
    reader.Feed(QByteArrayView(body).first(body.size() / 2));
    EXPECT_GT(handed, 0); // before the body has ended
    EXPECT_LE(handed, 50); // the complete rows of that half
    try {
        reader.Feed(QByteArrayView(body).sliced(body.size() / 2));
        reader.Finish();
        FAIL() << "the wrong type must fail";
    } catch (const Json::JsonError& error) {
        EXPECT_TRUE(error.Detail().contains(QStringLiteral("(row 101)"))) << error.Detail().toStdString();
    }
}

TEST(JsonStream, CutsOneLargePieceIntoPartsOfAboutThePartSize)
{
    const QByteArray row = R"({"RecordNumber":"7","Text":"x"})"; // 31 bytes
    QByteArray body = "[";
    for (int i = 0; i < 100; ++i)
        body += (i ? "," : "") + row;
    body += "]";
    QList<qsizetype> parts;
    Json::ListReader<RecordEntry> reader(QStringLiteral("Entries"), [&](QList<RecordEntry>& rows) { parts.append(rows.size()); }, 256);
    reader.Feed(body);
    EXPECT_EQ(parts.size(), 11); // nine rows pass 256 bytes: not one part of all rows but the last
    ASSERT_TRUE(reader.Finish());
    qsizetype total = 0;
    for (const qsizetype rows : parts) {
        EXPECT_LE(rows, 9);
        total += rows;
    }
    EXPECT_EQ(total, 100);
}

} // namespace
