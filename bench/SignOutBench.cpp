// sign-out: what the account page's sign-out runs up to the clear's answer (the two pending
// counts, then LocalDatabase::ClearAll on the store's writer, nothing pending) over 200 000
// records, 300 000 entries and a year of reports, against the same ten DELETEs in one
// transaction on a raw connection to a copy of the same file.
#include "BenchCommon.h"

#include "data/AppSettings.h"
#include "server/StoreThreads.h"
#include "server/SyncService.h"
#include "tools/common/TaskWait.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

// The tables ClearAll empties, in its order.
const char* const kCleared[] = {"AmountBreakdownRow", "PeriodRecordRow", "MonthTotalsRow",  "RecordRow",
                                "RecordEntryRow",     "CountSummaryRow", "AmountPairRow",   "AmountTripleARow",
                                "AmountTripleBRow",   "AmountTripleCRow"};

// Builds twelve months of default rows of Kind, perMonth of each month, all in the same year, and
// saves them with one SaveList call; perMonth is first passed through bench::Rows, so at 4000 a
// month the unscaled count is 12 × 4000 = 48 000 rows.
template <class Kind>
void SaveYear(LocalDatabase& db, int perMonth)
{
    QList<Kind> rows;
    // Scaled before the reserve so that the reserved size matches what the loops append.
    perMonth = bench::Rows(perMonth);
    rows.reserve(12 * perMonth);
    for (int month = 1; month <= 12; ++month) {
        for (int i = 0; i < perMonth; ++i) {
            // Value-initialised, so every field but Year and Month keeps its zero or default
            // value.
            Kind row{};
            row.Year = 2024;
            row.Month = month;
            rows.append(row);
        }
    }
    db.SaveList(rows);
}

// Fills the master file once; every timed round works on a copy of it, so the fill itself is never
// timed.
void Fill(const QString& path)
{
    LocalDatabase db(path);
    const int records = bench::Rows(200'000), count = bench::Rows(300'000);
    db.SaveRecords(bench::MakeRecords(records));
    QList<RecordEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        RecordEntry entry;
        // Record numbers wrap over the records: with 200 000 records, entry 250 000 gets "150000",
        // so entries point at the records' number range.
        entry.RecordNumber = QString::number(100'000 + i % records);
        entry.Text = QStringLiteral("Called back, follow-up next week (%1)").arg(i);
        // Each entry is one second after the previous one, so no two share a creation time.
        entry.CreatedAt = QDateTime(QDate(2024, 5, 1), QTime(9, 0)).addSecs(i);
        entries.append(entry);
    }
    db.SaveEntries(entries);
    SaveYear<CountSummary>(db, 4000);
    SaveYear<AmountPair>(db, 2000);
    SaveYear<AmountTripleA>(db, 500);
    SaveYear<AmountTripleB>(db, 1000);
    SaveYear<AmountTripleC>(db, 2000);
    // The TRUNCATE checkpoint moves every row from the -wal file into the main file; Copy takes
    // only the main file, so without it the copies would lack the rows still in the WAL.
    db.Connection().Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// QFile::copy does not overwrite an existing file, and a stale -wal or -shm left from an earlier
// round would be read with the new copy, so all three are removed first.
void Copy(const QString& from, const QString& to)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(to + QLatin1String(suffix));
    QFile::copy(from, to);
}

void SignOut(const QString& folder)
{
    const QString master = folder + QStringLiteral("/master.db3");
    const QString work = folder + QStringLiteral("/work.db3");
    Fill(master);

    std::unique_ptr<LocalDatabase> db;
    qint64 pending = 0;
    const double ours = bench::BestSeconds(
        5,
        [&] {
            // The service is detached and the old store closed before its file is replaced, so
            // nothing still uses a connection to the file being overwritten.
            SyncService::UseDatabase(nullptr);
            db.reset();
            Copy(master, work);
            db = std::make_unique<LocalDatabase>(work);
            SyncService::UseDatabase(db.get());
            // Waiting here lets the writer open its connection before the timed lambda runs, so
            // that opening is not counted as part of sign-out.
            StoreWriter().Run<int>(work, [](LocalDatabase&) { return 0; }).waitForFinished(); // the writer's connection is open
        },
        [&] {
            // Summed over all rounds; any non-zero total marks the printed line with "(rows were
            // pending!)".
            pending += db->CountPendingRecords() + db->CountPendingEntries();
            TaskWait::Run(SyncService::ClearUserData(), 600000);
        });
    // Detached first, so the service keeps no pointer to the store that reset destroys.
    SyncService::UseDatabase(nullptr);
    db.reset();

    sqlite3* raw = nullptr;
    const double plain = bench::BestSeconds(
        5,
        [&] {
            // The previous round's connection is closed before its file is overwritten by the
            // copy.
            if (raw)
                sqlite3_close(raw);
            Copy(master, work);
            sqlite3_open(work.toUtf8().constData(), &raw);
            // Sets WAL journaling and NORMAL sync on the raw connection instead of SQLite's
            // defaults.
            sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        },
        [&] {
            // One immediate transaction takes the write lock up front, and all ten DELETEs are
            // committed once at COMMIT.
            sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (const char* table : kCleared)
                sqlite3_exec(raw, (std::string("DELETE FROM \"") + table + "\"").c_str(), nullptr, nullptr, nullptr);
            sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        });
    sqlite3_close(raw);
    // Both sides are times, so above 1 means sign-out is slower: 30 ms against 20 ms prints 1.5.
    bench::PrintRatio("sign-out", ours / plain,
                      QStringLiteral("%1 ms pending counts + LocalDatabase::ClearAll on the store's writer / %2 ms ten DELETEs in one transaction%3")
                          .arg(ours * 1000, 0, 'f', 1)
                          .arg(plain * 1000, 0, 'f', 1)
                          .arg(pending == 0 ? QString() : QStringLiteral(" (rows were pending!)")));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Init(argc, argv);
    QTemporaryDir folder;
    // ClearAll forgets the store's account in the settings: keep that write away from the user's.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath(QStringLiteral("settings")));
    SignOut(folder.path());
    return 0;
}
