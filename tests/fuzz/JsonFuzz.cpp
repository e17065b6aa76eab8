// Fuzz entry point for the JSON mapping: any bytes must either read or fail with JsonError,
// and whatever reads must write back to JSON that reads to the same values.

#include "server/Json.h"

#include "data/records/AmountBreakdown.h"
#include "data/records/Record.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Prints the failure with the two bodies being compared and aborts, so the fuzzer records the
// input as a crash.
[[noreturn]] void Fail(const char* what, const QByteArray& first, const QByteArray& second)
{
    std::fprintf(stderr, "%s\nfirst:  %s\nsecond: %s\n", what, first.constData(), second.constData());
    std::abort();
}

// A JsonError or an empty result on the first read counts as a rejected input. Whatever does read
// is written, read again and written again, and the two written bodies must match byte for byte. A
// JsonError on the second read means the writer produced a body the reader refuses.
template <class Kind>
void CheckList(const QByteArray& body)
{
    std::optional<QList<Kind>> read;
    try {
        read = Json::ReadList<Kind>(body, QStringLiteral("Fuzz"));
    } catch (const Json::JsonError&) {
        return;
    }
    if (!read)
        return;
    const QByteArray written = Json::WriteList(*read);
    try {
        const auto again = Json::ReadList<Kind>(written, QStringLiteral("Fuzz"));
        if (!again || Json::WriteList(*again) != written)
            Fail("list does not round-trip", written, again ? Json::WriteList(*again) : QByteArray("null"));
    } catch (const Json::JsonError& error) {
        Fail(error.what(), body, written);
    }
}

// The same round trip for the single object kind, MonthTotals.
void CheckObject(const QByteArray& body)
{
    std::optional<MonthTotals> read;
    try {
        read = Json::ReadObject<MonthTotals>(body, QStringLiteral("Fuzz"));
    } catch (const Json::JsonError&) {
        return;
    }
    if (!read)
        return;
    const QByteArray written = Json::WriteObject(*read);
    try {
        const auto again = Json::ReadObject<MonthTotals>(written, QStringLiteral("Fuzz"));
        if (!again || Json::WriteObject(*again) != written)
            Fail("object does not round-trip", written, again ? Json::WriteObject(*again) : QByteArray("null"));
    } catch (const Json::JsonError& error) {
        Fail(error.what(), body, written);
    }
}

// Here a JsonError from either read ends the check without failing, and the texts are compared as
// read values rather than as written bytes.
void CheckTexts(const QByteArray& body)
{
    try {
        if (const auto texts = Json::ReadTexts(body, QStringLiteral("Fuzz"))) {
            const QByteArray written = Json::WriteTexts(*texts);
            const auto again = Json::ReadTexts(written, QStringLiteral("Fuzz"));
            if (!again || *again != *texts)
                Fail("texts do not round-trip", body, written);
        }
    } catch (const Json::JsonError&) {
    }
}

} // namespace

// Every input passes through seven checks: five list kinds, the object and the texts. The function
// always returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exactly sized copy: the reader must not rely on bytes after the end.
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckList<Record>(body);
    CheckList<AmountBreakdown>(body);
    CheckList<PeriodRecord>(body);
    CheckList<LookupA>(body);
    CheckList<RecordEntry>(body);
    CheckObject(body);
    CheckTexts(body);
    return 0;
}
