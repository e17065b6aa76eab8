#include "platform/services/CrashReporter.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CrashReporter, RedactsWhatMustNeverBeRecorded)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"plain failure", "plain failure"},
        {"GET http://server.example/api/v1/U12/records failed", "GET http://server.example/api/… failed"},
        {"https://user:pw@host.example:8443/api/v1/U12/x?password=secret#f", "https://host.example:8443/api/…"},
        {"see http://host.example", "see http://host.example"},
        {"at http://host.example/?user=U12", "at http://host.example/…"},
        {"path /api/v1/U12/records/upload refused", "path /api/… refused"},
        {"Authorization: Basic YWxleDpkZW1vLWFsZXg= sent", "Authorization: Basic [redacted] sent"},
        {"header authorization=abcdef", "header authorization=[redacted]"},
        {"token Bearer eyJhbGciOiJIUzI1NiJ9.x.y", "token Bearer [redacted]"},
        {"wrong password: hunter2 for alex", "wrong password [redacted]"},
        {"Password=top secret\nnext line", "Password [redacted]"},
        {"JSON of list 'Records', member 'ParentId': wrong type (row 3)", "JSON of list 'Records', member 'ParentId': wrong type (row 3)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrashReporter::Redact(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(CrashReporter, WritesOneRedactedJsonLinePerErrorWhenEnabled)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new/folder/crash-records.jsonl"));
    CrashReporter& reporter = CrashReporter::Instance();
    reporter.SetRecordPath(path);

    reporter.SetCollectionEnabled(false);
    reporter.RecordException(std::runtime_error("not kept"));
    EXPECT_FALSE(QFile::exists(path));

    reporter.SetCollectionEnabled(true);
    reporter.SetUserId(QStringLiteral("U12"));
    reporter.SetCustomKey(QStringLiteral("Role"), QStringLiteral("level1"));
    reporter.RecordException(std::invalid_argument("Records: http://h.example/api/v1/U12/records password=x"));
    reporter.RecordException(QStringLiteral("second"));
    reporter.SetCollectionEnabled(false);
    reporter.SetRecordPath({});

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("{\"time\":"));
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first.value(QStringLiteral("userId")).toString(), QStringLiteral("U12"));
    EXPECT_EQ(first.value(QStringLiteral("keys")).toObject().value(QStringLiteral("Role")).toString(), QStringLiteral("level1"));
    EXPECT_EQ(first.value(QStringLiteral("type")).toString(), QStringLiteral("std::invalid_argument"));
    EXPECT_EQ(first.value(QStringLiteral("message")).toString(), QStringLiteral("Records: http://h.example/api/… password [redacted]"));
    EXPECT_FALSE(first.value(QStringLiteral("time")).toString().isEmpty());
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(second.value(QStringLiteral("type")).toString(), QStringLiteral("error"));
    EXPECT_EQ(second.value(QStringLiteral("message")).toString(), QStringLiteral("second"));
}

} // namespace
