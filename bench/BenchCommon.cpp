/*
 * Holds the timing, waiting and data helpers the benches share. Init sets a file-wide quick-mode
 * flag from the arguments, and Runs and Rows read it, so Init must run before any measure chooses
 * its size or repeats. Seconds times one run after an untimed setup; BestSeconds and
 * SamplesInTurns repeat it, and Median and Best reduce the samples. MakeRecords and
 * PlainRecordInsertSeconds give the baseline for saving records, binding by hand through the
 * store's own INSERT text and file settings.
 */
#include "BenchCommon.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

#include <algorithm>

#include <sqlite3.h>

namespace bench {

namespace {
bool smoke = false;
}

void Init(int argc, char** argv)
{
    // Any --smoke among the arguments turns the quick mode on, and nothing turns it off again.
    for (int i = 1; i < argc; ++i)
        smoke = smoke || qstrcmp(argv[i], "--smoke") == 0;
}

bool Smoke()
{
    return smoke;
}

int Runs(int runs)
{
    return smoke ? 1 : runs;
}

int Rows(int rows)
{
    // For example, 5 000 rows become 5 and 1 000 000 become 1 000, while 100 becomes 1 through the
    // floor of one.
    return smoke ? std::max(1, rows / 1000) : rows;
}

double Seconds(const std::function<void()>& setup, const std::function<void()>& work)
{
    if (setup)
        setup();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

double BestSeconds(int runs, const std::function<void()>& setup, const std::function<void()>& work)
{
    // The first run always beats this starting value. Outside the quick mode, runs of zero or less
    // make no run, and 1e300 is answered.
    double best = 1e300;
    for (int i = 0, n = Runs(runs); i < n; ++i)
        best = std::min(best, Seconds(setup, work));
    return best;
}

QList<QList<double>> SamplesInTurns(int rounds, const QList<std::function<double()>>& measures)
{
    // There is one list per measure, so samples[i] holds measure i's results in round order.
    QList<QList<double>> samples(measures.size());
    for (int round = 0, n = Runs(rounds); round < n; ++round) {
        for (qsizetype i = 0; i < measures.size(); ++i)
            samples[i].append(measures[i]());
    }
    return samples;
}

double Median(QList<double> samples)
{
    // Sorts its own copy, so the caller's order is kept. An even count averages the two middle
    // values; for example, {1, 2, 3, 4} gives 2.5.
    std::sort(samples.begin(), samples.end());
    const qsizetype middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double Best(const QList<double>& samples)
{
    return *std::min_element(samples.begin(), samples.end());
}

void UseSettingsIn(const QTemporaryDir& folder)
{
    // Both the path and the default format are set, so a plain QSettings constructed later writes
    // an INI file under folder/settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath(QStringLiteral("settings")));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

void PrintRatio(const char* name, double ratio, const QString& what)
{
    std::printf("%s: ratio %.3f (%s)\n", name, ratio, what.toUtf8().constData());
    std::fflush(stdout);
}

bool WaitUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    // done is checked before any waiting, so a condition that already holds answers at once. The
    // limit is checked after each slice of at most 5 ms.
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QList<Record> MakeRecords(int count)
{
    QList<Record> records;
    records.reserve(count);
    // A fixed local start keeps the records the same in every run. RecordDate steps 60 s per
    // record; RecordDate2, set only on odd records, steps 61 s.
    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0), Qt::LocalTime);
    for (int i = 0; i < count; ++i) {
        Record r;
        r.Number = QString::number(100000 + i);
        r.ParentId = i % 500;
        r.TextA = QStringLiteral("Customer %1").arg(i % 9973);
        r.TextB = QStringLiteral("Site %1").arg(i % 211);
        r.Lookup0Id = i % 7;
        r.TextC = QStringLiteral("+49 30 %1").arg(1000000 + i);
        r.TextD = QString();
        r.ChoiceA = 1 + i % 2;
        r.Lookup1Id = i % 11;
        r.NumberA = i % 100;
        r.ChoiceB = 1 + i % 3;
        r.Lookup2Id = i % 13;
        r.Lookup3Id = i % 17;
        r.Lookup4Id = i % 19;
        r.NoteText = QStringLiteral("Checked on site, all fine.");
        // Lookup5Id stays empty on every third record (i = 0, 3, 6 …).
        if (i % 3)
            r.Lookup5Id = i % 5;
        r.NumberB = i % 50;
        r.UserId = 1 + i % 40;
        r.RecordDate = base.addSecs(i * 60);
        if (i % 2)
            r.RecordDate2 = base.addSecs(i * 61);
        records.append(r);
    }
    return records;
}

namespace {

void BindText(sqlite3_stmt* s, int i, const QString& t)
{
    // A null string becomes NULL, while an empty but non-null string is stored as empty text.
    if (t.isNull()) {
        sqlite3_bind_null(s, i);
        return;
    }
    const QByteArray utf8 = t.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is freed when it goes out of
    // scope.
    sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

template <class T>
void BindOptional(sqlite3_stmt* s, int i, const std::optional<T>& v)
{
    if (!v)
        sqlite3_bind_null(s, i);
    else if constexpr (std::is_same_v<T, QDateTime>)
        sqlite3_bind_int64(s, i, Ticks::FromDateTime(*v));
    else
        sqlite3_bind_int64(s, i, *v);
}

} // namespace

double PlainRecordInsertRowsPerSecond(const QList<Record>& records, const QString& folder)
{
    const QString path = folder + QStringLiteral("/plain.db3");
    // Takes three samples of one measure and uses the fastest; for example, 10 000 records in 0.05
    // s give 200 000 rows per second.
    return records.size() / Best(SamplesInTurns(3, {[&] { return PlainRecordInsertSeconds(records, path); }}).first());
}

double PlainRecordInsertSeconds(const QList<Record>& records, const QString& path)
{
    // The untimed setup removes the file and its WAL and SHM companions, so each run inserts into
    // an empty table.
    return Seconds(
        [&] { QFile::remove(path); QFile::remove(path + "-wal"); QFile::remove(path + "-shm"); },
        [&] {
            // Same file settings and table as the store uses.
            LocalDatabase schema(path);
            sqlite3* db = schema.Connection().Handle();
            sqlite3_stmt* s = nullptr;
            // The INSERT text comes from the store's own mapping. The binds below must follow its
            // parameter order, numbered from 1 by the pre-incremented i.
            sqlite3_prepare_v2(db, orm::Info<RecordRow>().insertSql.c_str(), -1, &s, nullptr);
            const qint64 now = Ticks::FromDateTime(QDateTime::currentDateTime());
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (const Record& r : records) {
                int i = 0;
                BindText(s, ++i, r.Number);
                sqlite3_bind_int(s, ++i, r.ParentId);
                BindText(s, ++i, r.TextA);
                BindText(s, ++i, r.TextB);
                sqlite3_bind_int(s, ++i, r.Lookup0Id);
                BindText(s, ++i, r.TextC);
                BindText(s, ++i, r.TextD);
                sqlite3_bind_int(s, ++i, r.ChoiceA);
                sqlite3_bind_int(s, ++i, r.Lookup1Id);
                sqlite3_bind_int(s, ++i, r.NumberA);
                sqlite3_bind_int(s, ++i, r.ChoiceB);
                sqlite3_bind_int(s, ++i, r.Lookup2Id);
                sqlite3_bind_int(s, ++i, r.Lookup3Id);
                sqlite3_bind_int(s, ++i, r.Lookup4Id);
                BindText(s, ++i, r.NoteText);
                BindOptional(s, ++i, r.Lookup5Id);
                BindOptional(s, ++i, r.Lookup6Id);
                BindOptional(s, ++i, r.NumberB);
                sqlite3_bind_int(s, ++i, r.UserId);
                sqlite3_bind_int64(s, ++i, Ticks::FromDateTime(r.RecordDate));
                BindOptional(s, ++i, r.RecordDate2);
                sqlite3_bind_int(s, ++i, 0);      // LocalNumber
                sqlite3_bind_int64(s, ++i, now);  // SavedAt
                sqlite3_bind_int(s, ++i, 1);      // IsUploaded
                sqlite3_bind_int64(s, ++i, now);  // UploadedAt
                sqlite3_bind_int(s, ++i, 0);      // Flag
                // Reset lets the same statement run for the next record, and every parameter is
                // bound again.
                sqlite3_step(s);
                sqlite3_reset(s);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_finalize(s);
        });
}

quint64 ReadAll(sqlite3_stmt* statement)
{
    quint64 sink = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(statement); c < n; ++c) {
            // Texts add their UTF-16 length; every other type, NULL included, adds its integer
            // conversion.
            if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                          sqlite3_column_bytes(statement, c)).size();
            else
                sink += sqlite3_column_int64(statement, c);
        }
    }
    // Reset lets a later timed run step the same statement from its first row.
    sqlite3_reset(statement);
    return sink;
}

} // namespace bench
