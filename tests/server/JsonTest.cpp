#include "server/Json.h"

#include "data/records/AmountBreakdown.h"
#include "data/records/Record.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char* text)
{
    return Decimal::Parse(std::string_view(text)).value();
}

QDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

template <class Kind>
bool SameColumns(const Kind& a, const Kind& b)
{
    bool same = true;
    orm::ForEach(Kind::Columns(), [&](const auto& column) { same = same && a.*(column.member) == b.*(column.member); });
    return same;
}

Record FullRecord()
{
    Record r;
    r.Number = QStringLiteral("N-17");
    r.ParentId = -4;
    r.TextA = QString();         // none
    r.TextB = QStringLiteral(""); // empty
    r.TextC = QStringLiteral("quote \" backslash \\ tab\t nl\n ctl\x01 ümlaut € 𝄞");
    r.TextD = QStringLiteral("plain");
    r.ChoiceA = 2;
    r.Lookup5Id = 0;
    r.Lookup6Id = std::nullopt;
    r.NumberB = 2147483647;
    r.UserId = -2147483647 - 1;
    r.RecordDate = At(2024, 3, 5, 7, 8, 9, 10);
    r.RecordDate2 = std::nullopt;
    return r;
}

TEST(Json, RecordRoundTripKeepsNoneEmptyOptionalsAndDates)
{
    Record second = FullRecord();
    second.Number = QString();
    second.RecordDate = QDateTime();
    second.RecordDate2 = At(1999, 12, 31, 23, 59, 59, 999);
    const QList<Record> records{FullRecord(), second};

    const auto read = Json::ReadList<Record>(Json::WriteList(records), QStringLiteral("Records"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(SameColumns((*read)[i], records[i])) << i;
    EXPECT_TRUE((*read)[0].TextA.isNull());
    EXPECT_FALSE((*read)[0].TextB.isNull());
    EXPECT_TRUE((*read)[0].TextB.isEmpty());
    EXPECT_TRUE((*read)[1].Number.isNull());
    EXPECT_FALSE((*read)[1].RecordDate.isValid());
}

TEST(Json, WritesMembersInDeclarationOrderWithExactTokens)
{
    LookupA item{7, QStringLiteral("a\"b"), -3, true};
    EXPECT_EQ(Json::WriteObject(item), QByteArray(R"({"Id":7,"Text":"a\"b","Number":-3,"Flag":true})"));

    MonthTotals totals{QString(), 2024, 3, QStringLiteral(""), D("12.50"), D("-0.001"), D("79228162514264337593543950335")};
    EXPECT_EQ(Json::WriteObject(totals),
              QByteArray(R"({"Text1":null,"Year":2024,"Month":3,"Text2":"","Amount1":12.50,"Amount2":-0.001,)"
                         R"("Amount3":79228162514264337593543950335})"));

    RecordEntry entry{QStringLiteral("N1"), QStringLiteral("x"), At(2024, 3, 5, 7, 8, 9, 10), 1, false};
    EXPECT_TRUE(Json::WriteObject(entry).contains(R"("CreatedAt":"2024-03-05T07:08:09.010")"));
    EXPECT_EQ(Json::WriteList(QList<LinkTriple>{}), QByteArray("[]"));
    EXPECT_EQ(Json::WriteTexts({QStringLiteral("1"), QString(), QStringLiteral("")}), QByteArray(R"(["1",null,""])"));
}

TEST(Json, DecimalsAreReadFromTheirTokensExactly)
{
    const QByteArray body = R"([{"Amount1":0.1,"Amount2":12.50},{"Amount1":-79228162514264337593543950335,"Amount2":1.5E+2},)"
                            R"({"Amount1":0.30000000000000004441, "Amount2" : 3 }])";
    const auto read = Json::ReadList<AmountPair>(body, QStringLiteral("Level4Amounts"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3);
    EXPECT_EQ((*read)[0].Amount1.ToString(), QStringLiteral("0.1"));
    EXPECT_EQ((*read)[0].Amount2.ToString(), QStringLiteral("12.50"));
    EXPECT_EQ((*read)[1].Amount1.ToString(), QStringLiteral("-79228162514264337593543950335"));
    EXPECT_EQ((*read)[1].Amount2, Decimal(150));
    EXPECT_EQ((*read)[2].Amount1.ToString(), QStringLiteral("0.30000000000000004441"));
    EXPECT_EQ((*read)[2].Amount2.ToString(), QStringLiteral("3"));
}

TEST(Json, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    const QByteArray body = R"([{"Flag":true,"Extra":{"deep":[1,{"x":null}]},"Id":5,"Text":null,"id":9},{}])";
    const auto read = Json::ReadList<LookupF>(body, QStringLiteral("LookupF"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ((*read)[0].Id, 5);
    EXPECT_TRUE((*read)[0].Flag);
    EXPECT_TRUE((*read)[0].Text.isNull());
    EXPECT_TRUE(SameColumns((*read)[1], LookupF{}));
}

TEST(Json, NullEmptyArrayAndObjectAnswers)
{
    EXPECT_FALSE(Json::ReadList<LookupA>("null", QStringLiteral("LookupA")));
    EXPECT_FALSE(Json::ReadList<LookupA>(" null \n", QStringLiteral("LookupA")));
    const auto empty = Json::ReadList<LookupA>("[ ]", QStringLiteral("LookupA"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());

    EXPECT_FALSE(Json::ReadObject<MonthTotals>("null", QStringLiteral("MonthTotals")));
    const auto totals = Json::ReadObject<MonthTotals>(R"({"Year":2024,"Month":2,"Amount1":1.25})", QStringLiteral("MonthTotals"));
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->Month, 2);
    EXPECT_EQ(totals->Amount1.ToString(), QStringLiteral("1.25"));

    const auto texts = Json::ReadTexts(R"(["N-1","",null,"\u00fc"])", QStringLiteral("ReserveNumbers"));
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->size(), 4);
    EXPECT_EQ((*texts)[0], QStringLiteral("N-1"));
    EXPECT_FALSE((*texts)[1].isNull());
    EXPECT_TRUE((*texts)[2].isNull());
    EXPECT_EQ((*texts)[3], QStringLiteral("ü"));
    EXPECT_FALSE(Json::ReadTexts("null", QStringLiteral("ReserveNumbers")));
}

TEST(Json, DatesWithOrWithoutFractionAndOptionalDates)
{
    const QByteArray body = R"([{"Date1":"2024-01-02T03:04:05","Date2":null,"Date3":"2024-01-02T03:04:05.1234567"},)"
                            R"({"Date1":"2024-02-29T23:59:59.9","Date3":null}])";
    const auto read = Json::ReadList<PeriodRecord>(body, QStringLiteral("PeriodRecords"));
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[0].Date1, At(2024, 1, 2, 3, 4, 5));
    EXPECT_FALSE((*read)[0].Date2.has_value());
    EXPECT_EQ((*read)[0].Date3, At(2024, 1, 2, 3, 4, 5, 123));
    EXPECT_EQ((*read)[1].Date1, At(2024, 2, 29, 23, 59, 59, 900));
    EXPECT_FALSE((*read)[1].Date3.isValid());

    // Tests run in Europe/Berlin: 02:30 on 2024-03-31 does not exist on the wall clock.
    const auto gap = Json::ReadList<PeriodRecord>(R"([{"Date3":"2024-03-31T02:30:00"}])", QStringLiteral("PeriodRecords"));
    ASSERT_TRUE(gap);
    EXPECT_EQ((*gap)[0].Date3, At(2024, 3, 31, 3, 30, 0));
}

// Every bad answer throws naming the list and the member where there is one.
TEST(Json, BadAnswersNameTheListAndTheMember)
{
    struct Case { const char* body; const char* member; const char* detail; };
    const Case cases[] = {
        {"", "", "no answer"},
        {" \r\n\t", "", "no answer"},
        {R"([{"Id":1,}])", "", "malformed"},
        {R"([{"Id":1,"Text":"ab)", "", "malformed"},
        {R"([{"Id":1})", "", "malformed"},
        {R"([{"Id":1},)", "", "malformed"},
        {R"([{"Id":1}] [])", "", "after the JSON value"},
        {R"(nul)", "", "malformed"},
        {R"(nullx)", "", "malformed"},
        {R"({"Id":1})", "", "expected an array, found an object"},
        {R"("text")", "", "expected an array, found a text"},
        {R"([1])", "", "expected an object, found a number (row 1)"},
        {R"([{"Id":1},null])", "", "expected an object, found null (row 2)"},
        {R"([{"Id":"1"}])", "Id", "expected a whole number, found a text (row 1)"},
        {R"([{"Id":1.5}])", "Id", "expected a whole number"},
        {R"([{"Id":2147483648}])", "Id", "out of range for a 32-bit integer"},
        {R"([{"Id":-2147483649}])", "Id", "out of range for a 32-bit integer"},
        {R"([{"Id":99999999999999999999}])", "Id", "out of range"},
        {R"([{"Number":32768}])", "Number", "out of range for a 16-bit integer"},
        {R"([{"Number":-32769}])", "Number", "out of range for a 16-bit integer"},
        {R"([{"Text":5}])", "Text", "expected a text, found a number"},
        {R"([{"Text":["a"]}])", "Text", "expected a text, found an array"},
        {R"([{"Flag":1}])", "Flag", "expected true or false, found a number"},
        {R"([{"Flag":"true"}])", "Flag", "expected true or false"},
        {R"([{"Flag":tru}])", "Flag", ""},
        {"[{\"Text\":\"\xff\xfe\"}]", "", "malformed"},
        {R"([{"Text":nul}])", "Text", "malformed"},
        {R"([{"X":[1,,2],"Id":1}])", "X", "malformed"},
        {R"([{"X":{"a" 1},"Id":1}])", "X", "malformed"},
        {R"([{"X":tru,"Id":1}])", "X", ""},
        {R"([{"X":"a\q","Id":1}])", "X", "malformed"},
        {R"([{"X":01}])", "X", "malformed"},
    };
    for (const Case& c : cases) {
        try {
            Json::ReadList<LookupA>(QByteArray(c.body), QStringLiteral("LookupA"));
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const Json::JsonError& error) {
            EXPECT_EQ(error.List(), QStringLiteral("LookupA")) << c.body;
            EXPECT_EQ(error.Member(), QLatin1String(c.member)) << c.body << " -> " << error.what();
            EXPECT_TRUE(error.Detail().contains(QLatin1String(c.detail))) << c.body << " -> " << error.what();
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("LookupA"))) << error.what();
        }
    }
}

// Nesting past 64 levels (the outer value being level 1) is refused wherever it is, also far
// beyond the parser's own limit and the stack's, where it used to abort or overflow.
TEST(Json, NestingDeeperThan64LevelsIsRefused)
{
    // `levels` arrays or objects around a number.
    const auto Nested = [](int levels, bool objects, bool closed = true) {
        QByteArray inner;
        for (int i = 0; i < levels; ++i)
            inner += objects ? "{\"a\":" : "[";
        inner += "1";
        for (int i = 0; closed && i < levels; ++i)
            inner += objects ? "}" : "]";
        return inner;
    };
    // `levels` in all: the list, its row, and an unknown member of the row nesting the rest.
    const auto InList = [&](int levels, bool objects, bool closed = true) {
        return "[{\"Id\":1,\"Deep\":" + Nested(levels - 2, objects, closed) + (closed ? "}]" : "");
    };
    struct Case { const char* name; QByteArray body; bool accepted; };
    const Case cases[] = {
        {"64 arrays", InList(64, false), true},
        {"64 objects", InList(64, true), true},
        {"65 arrays", InList(65, false), false},
        {"65 objects", InList(65, true), false},
        {"100 000 arrays", InList(100000, false), false},
        {"100 000 objects", InList(100000, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const auto read = Json::ReadList<LookupA>(c.body, QStringLiteral("LookupA"));
            EXPECT_TRUE(c.accepted);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->value(0).Id, 1);
        } catch (const Json::JsonError& error) {
            EXPECT_FALSE(c.accepted) << error.what();
            EXPECT_EQ(error.List(), QStringLiteral("LookupA"));
            EXPECT_EQ(error.Member(), QStringLiteral("Deep"));
            EXPECT_TRUE(error.Detail().contains(QStringLiteral("nested deeper than 64 levels"))) << error.what();
        }
    }
    // Unclosed nesting, a deep outer value: refused before anything goes down into them.
    EXPECT_THROW(Json::ReadList<LookupA>(InList(100000, false, false), QStringLiteral("LookupA")), Json::JsonError);
    EXPECT_THROW(Json::ReadList<LookupA>(Nested(100000, false), QStringLiteral("LookupA")), Json::JsonError);
    EXPECT_THROW(Json::ReadTexts(Nested(100000, false), QStringLiteral("ReserveNumbers")), Json::JsonError);
    // A single object counts from its own level.
    EXPECT_TRUE(Json::ReadObject<MonthTotals>("{\"Deep\":" + Nested(63, false) + "}", QStringLiteral("MonthTotals")));
    EXPECT_THROW(Json::ReadObject<MonthTotals>("{\"Deep\":" + Nested(64, false) + "}", QStringLiteral("MonthTotals")),
                 Json::JsonError);
}

TEST(Json, BadValuesOfOtherFieldTypesNameTheirMember)
{
    struct Case { const char* body; const char* member; };
    const Case amounts[] = {
        {R"([{"Amount1":"12.5"}])", "Amount1"},
        {R"([{"Amount2":1e40}])", "Amount2"},
        {R"([{"Amount1":null}])", "Amount1"},
        {R"([{"Year":2024,"Month":"3"}])", "Month"},
        {R"([{"Amount1":12.5.5}])", "Amount1"},
    };
    for (const Case& c : amounts) {
        try {
            Json::ReadList<AmountPair>(QByteArray(c.body), QStringLiteral("Level4Amounts"));
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const Json::JsonError& error) {
            EXPECT_EQ(error.Member(), QLatin1String(c.member)) << c.body << " -> " << error.what();
        }
    }
    const Case records[] = {
        {R"([{"RecordDate":"2024-13-01T00:00:00"}])", "RecordDate"},
        {R"([{"RecordDate":"2024-01-01 00:00:00"}])", "RecordDate"},
        {R"([{"RecordDate":"2024-01-01T00:00:00Z"}])", "RecordDate"},
        {R"([{"RecordDate":"2024-01-01"}])", "RecordDate"},
        {R"([{"RecordDate":20240101}])", "RecordDate"},
        {R"([{"RecordDate2":true}])", "RecordDate2"},
        {R"([{"Lookup5Id":"7"}])", "Lookup5Id"},
        {R"([{"NumberB":1.0}])", "NumberB"},
    };
    for (const Case& c : records) {
        try {
            Json::ReadList<Record>(QByteArray(c.body), QStringLiteral("Records"));
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const Json::JsonError& error) {
            EXPECT_EQ(error.Member(), QLatin1String(c.member)) << c.body << " -> " << error.what();
        }
    }
    EXPECT_THROW(Json::ReadObject<MonthTotals>("[]", QStringLiteral("MonthTotals")), Json::JsonError);
    EXPECT_THROW(Json::ReadObject<MonthTotals>(R"({"Year":1} x)", QStringLiteral("MonthTotals")), Json::JsonError);
    EXPECT_THROW(Json::ReadTexts("[1]", QStringLiteral("ReserveNumbers")), Json::JsonError);
    EXPECT_THROW(Json::ReadTexts("{}", QStringLiteral("ReserveNumbers")), Json::JsonError);
}

// Bodies are parsed in place when their buffer has room after the end, copied otherwise;
// both must read the same, and a body cut right at its buffer's end must not be overread.
TEST(Json, ParsesWithAndWithoutSpareRoomInTheBuffer)
{
    const QByteArray text = R"([{"Id":1,"Text":"x","Number":2,"Flag":true}])";
    QByteArray padded;
    padded.reserve(text.size() + Json::RequiredPadding);
    padded.append(text);
    EXPECT_GE(Json::PaddingAfter(padded), Json::RequiredPadding);
    const QByteArray raw = QByteArray::fromRawData(text.constData(), text.size());
    EXPECT_EQ(Json::PaddingAfter(raw), 0);
    for (const QByteArray& body : {padded, raw}) {
        const auto read = Json::ReadList<LookupB>(body, QStringLiteral("LookupB"));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), 1);
        EXPECT_EQ((*read)[0].Text, QStringLiteral("x"));
    }
    // A truncated body in an exactly sized heap buffer.
    const QByteArray cut = text.left(20);
    auto exact = std::make_unique<char[]>(size_t(cut.size()));
    memcpy(exact.get(), cut.constData(), size_t(cut.size()));
    EXPECT_THROW(Json::ReadList<LookupB>(QByteArray::fromRawData(exact.get(), cut.size()), QStringLiteral("LookupB")),
                 Json::JsonError);
}

TEST(Json, EveryKindRoundTripsAListOfDefaults)
{
    auto check = [](auto kind) {
        using Kind = decltype(kind);
        const QList<Kind> items(3);
        const auto read = Json::ReadList<Kind>(Json::WriteList(items), QStringLiteral("List"));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), 3);
        EXPECT_TRUE(SameColumns((*read)[2], items[2])) << typeid(Kind).name();
    };
    check(RecordEntry{});
    check(InfoRecord{});
    check(LinkedItem{});
    check(DualTextItem{});
    check(CountSummary{});
    check(AmountTripleC{});
    check(AmountBreakdown{});
    check(PeriodRecord{});
    check(MonthTotals{});
}

} // namespace
