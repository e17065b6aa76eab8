// Runs the JSON fuzz entry point without libFuzzer (any compiler): mutations of valid bodies
// of every fuzzed kind, for a bounded time. Usage: JsonFuzzRunner [seconds] [seed].

#include "server/Json.h"

#include "data/records/AmountBreakdown.h"
#include "data/records/Record.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Defined in JsonFuzz.cpp; here it is called directly instead of by libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// splitmix64: the same sequence everywhere, so a seed reproduces a run's inputs.
struct Random
{
    // The whole generator state. main sets it straight from the seed argument, so equal seeds give
    // equal input sequences.
    quint64 state;
    quint64 Next()
    {
        quint64 z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives a number in [0, n) as Next() modulo n. An n of zero or less gives 0, which lets empty
    // inputs reach the mutation cases.
    int Below(qsizetype n) { return n <= 0 ? 0 : int(Next() % quint64(n)); }
};

// Dereferences the parse result without a check, so it must only be given literals that parse.
Decimal D(const char* text)
{
    return *Decimal::Parse(std::string_view(text));
}

// A list whose row nests an unknown member to `levels` in all, mixing arrays and objects.
QByteArray Deep(int levels)
{
    // Odd i opens an array and even i opens an object keyed d, while close mirrors them in
    // reverse; with the outer list and row that makes `levels` containers around the null. Deep(4)
    // gives [{"Id":1,"Deep":{"d":[null]}}].
    QByteArray open, close;
    for (int i = 2; i < levels; ++i) {
        open += i % 2 ? "[" : "{\"d\":";
        close.prepend(i % 2 ? ']' : '}');
    }
    return "[{\"Id\":1,\"Deep\":" + open + "null" + close + "}]";
}

QList<QByteArray> Seeds()
{
    // One local time with milliseconds is shared by every dated seed.
    const QDateTime date(QDate(2024, 3, 5), QTime(7, 8, 9, 10), Qt::LocalTime);
    Record record;
    record.Number = QStringLiteral("N-1");
    // Non-ASCII letters, a quote, a backslash, a newline and a character outside the basic plane
    // exercise string escaping. TextB is empty but not null.
    record.TextA = QStringLiteral("ü \" \\ \n €𝄞");
    record.TextB = QStringLiteral("");
    record.Lookup5Id = 3;
    record.NumberB = -2147483647;
    record.RecordDate = date;
    record.RecordDate2 = date;
    AmountBreakdown breakdown;
    breakdown.Amount1 = D("12.50");
    // A very long negative integer and a value with 28 decimal places probe how Decimal values are
    // written and read.
    breakdown.Amount7 = D("-79228162514264337593543950335");
    breakdown.Amount9 = D("0.0000000000000000000000000001");
    breakdown.Date = date;
    PeriodRecord period;
    period.Key = QStringLiteral("K");
    period.Flag1 = true;
    period.Flag2 = false;
    period.Date1 = date;
    const LookupA lookup{-1, QStringLiteral("x"), -32768, true};
    const RecordEntry entry{QStringLiteral("N-1"), QStringLiteral("t"), date, 5, true};
    const MonthTotals totals{QStringLiteral("T"), 2024, 3, QString(), D("1.5"), D("1e3"), D("-0.01")};

    // These seeds are written by the code under test, so the run starts from bodies the reader
    // should accept. The hand-written ones add null, an empty list, unusual dates, exponent and
    // negative-zero numbers, unknown members and deep nesting.
    return {Json::WriteList(QList<Record>{record, Record{}}),
            Json::WriteList(QList<AmountBreakdown>{breakdown}),
            Json::WriteList(QList<PeriodRecord>{period, PeriodRecord{}}),
            Json::WriteList(QList<LookupA>{lookup, lookup}),
            Json::WriteList(QList<RecordEntry>{entry}),
            Json::WriteObject(totals),
            Json::WriteTexts({QStringLiteral("N-1"), QString(), QStringLiteral("")}),
            "null",
            "[]",
            R"([{"Date3":"2024-03-31T02:30:00.1234567","Flag1":null,"Unknown":{"a":[1,2,{"b":null}]}}])",
            R"([{"Amount1":1E+2,"Amount2":-0.0,"Id":2147483647,"Number":32767}])",
            // Nesting at the reader's limit, just past it, and far past the parser's own.
            Deep(64), Deep(65), Deep(2000), QByteArray(2000, '[')};
}

// Fragments spliced in by mutation: bare literals, numbers beyond 64-bit and double range,
// lone-surrogate and NUL escapes, single structural characters, impossible or unusual dates,
// invalid UTF-8 bytes and a run of 70 brackets.
const QList<QByteArray> kTokens = {
    "null", "true", "false", "0", "-0", "1e999", "-1e-999", "99999999999999999999999", "9223372036854775808",
    "0.1", "\"\"", "\"\\ud800\"", "\"\\u0000\"", "\\", "\"", "{", "}", "[", "]", ",", ":", "\"2024-02-30T00:00:00\"",
    "\"2024-03-31T02:30:00\"", "\xff", "\xc3", " ", "\n", "{\"Id\":", "[{}]", QByteArray(70, '[')};

QByteArray Mutate(QByteArray input, Random& random, const QList<QByteArray>& seeds)
{
    // Applies one to four random edits in a row, each at a position from 0 up to the current size.
    const int count = 1 + random.Below(4);
    for (int i = 0; i < count; ++i) {
        const int at = random.Below(input.size() + 1);
        switch (random.Below(7)) {
        case 0: // flip a bit
            if (!input.isEmpty())
                input[at % input.size()] = char(input[at % input.size()] ^ (1 << random.Below(8)));
            break;
        case 1: // insert a token
            input.insert(at, kTokens[random.Below(kTokens.size())]);
            break;
        case 2: // delete a range
            input.remove(at, 1 + random.Below(16));
            break;
        case 3: // truncate
            input.truncate(at);
            break;
        case 4: // duplicate a range
            input.insert(at, input.mid(random.Below(input.size()), 1 + random.Below(32)));
            break;
        case 5: // replace one byte with a structural or digit character
            if (!input.isEmpty())
                input[at % input.size()] = "{}[],:\"\\-+.eE0123456789 ntf"[random.Below(27)];
            break;
        default: { // splice in a part of another seed
            const QByteArray& other = seeds[random.Below(seeds.size())];
            input.insert(at, other.mid(random.Below(other.size()), 1 + random.Below(64)));
            break;
        }
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    // Defaults are 20 seconds and seed 1. atof and strtoull give 0 for unreadable text, so a bad
    // duration skips the timed loop and runs the seeds only.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const quint64 seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::printf("JSON fuzz run: %.1f s, seed %llu\n", seconds, static_cast<unsigned long long>(seed));

    const QList<QByteArray> seeds = Seeds();
    // Every seed runs once unmutated before the timed loop.
    for (const QByteArray& body : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(body.constData()), size_t(body.size()));

    Random random{seed};
    QList<QByteArray> pool = seeds; // mutants feed later mutations, so damage accumulates
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    quint64 runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        // The clock is read once per 64 inputs, so a run can overshoot its time by up to one
        // batch.
        for (int batch = 0; batch < 64; ++batch, ++runs) {
            const QByteArray input = Mutate(pool[random.Below(pool.size())], random, seeds);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
            // Only inputs under 4096 bytes enter the pool, so pool entries cannot grow without
            // bound. In one of four such replacements a fresh seed goes in instead, which brings
            // valid bodies back into the pool.
            if (input.size() < 4096)
                pool[random.Below(pool.size()) % pool.size()] = random.Below(4) == 0 ? seeds[random.Below(seeds.size())] : input;
        }
    }
    // Reached only when no check aborted.
    std::printf("%llu inputs, no failure\n", static_cast<unsigned long long>(runs));
    return 0;
}
