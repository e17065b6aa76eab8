// store-save: the store's save of downloaded main records against the plain SQLite limit.
// count-grouping: the count-summary grouping against SQLite's own GROUP BY.
#include "BenchCommon.h"

#include <QCoreApplication>

namespace {

// Times LocalDatabase::SaveRecords into an empty store against bench's plain prepared-INSERT save
// of the same records, both as rows per second.
void StoreSave(const QString& folder)
{
    const QList<Record> records = bench::MakeRecords(bench::Rows(200'000));
    const QString plainPath = folder + QStringLiteral("/plain.db3");
    const QString path = folder + QStringLiteral("/store.db3");
    std::unique_ptr<LocalDatabase> db;
    // Before each timed save the store is closed and its file and -wal removed, so every save
    // starts on an empty database.
    const auto fresh = [&] {
        db.reset();
        QFile::remove(path);
        QFile::remove(path + "-wal");
        db = std::make_unique<LocalDatabase>(path);
    };
    // In turns, so that a slower stretch of the disk or the CPUs falls on both sides alike.
    const QList<QList<double>> samples = bench::SamplesInTurns(
        7, {[&] { return bench::PlainRecordInsertSeconds(records, plainPath); },
            [&] { return bench::Seconds(fresh, [&] { db->SaveRecords(records); }); }});
    // Rows per second from the median time; samples[0] holds the plain side because its lambda
    // comes first. For example, 200 000 rows in 0.5 s give 400 000 rows/s.
    const double plain = records.size() / bench::Median(samples[0]);
    const double ours = records.size() / bench::Median(samples[1]);
    // Both sides are rates, so above 1 means the store saves faster than the plain limit.
    bench::PrintRatio("store-save", ours / plain,
                      QStringLiteral("%1 rows/s LocalDatabase::SaveRecords / %2 rows/s plain prepared INSERT in one transaction, "
                                     "medians of %3 runs in turns")
                          .arg(qint64(ours)).arg(qint64(plain)).arg(samples[0].size()));
}

// Saves a million scaled summary rows for one month, then times BuildLevel1CountSummaries against
// a GROUP BY query on the same connection.
void CountGrouping(const QString& folder)
{
    LocalDatabase db(folder + QStringLiteral("/counts.db3"));
    const int count = bench::Rows(1'000'000);
    QList<CountSummary> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        CountSummary c;
        c.Year = 2024;
        c.Month = 5;
        // Three Level1 codes and two kinds give the query six groups; Level2 repeats every 9 rows
        // and Level3 every 40.
        c.Level1Code = QStringLiteral("R%1").arg(i % 3);
        c.Level2Code = QStringLiteral("D%1").arg(i % 9);
        c.Level2Name = QStringLiteral("District %1").arg(i % 9);
        c.Level3Id = i % 40;
        c.Level3Name = QStringLiteral("User %1").arg(i % 40);
        c.Kind = 1 + i % 2;
        c.Count = i % 7;
        rows.append(c);
    }
    db.SaveList(rows);
    // The same connection's handle, so the SQLite side reads the very table SaveList filled.
    sqlite3* handle = db.Connection().Handle();
    // Grouped by Level1Code and Kind; each CASE sum adds up only one kind's counts and is NULL in
    // the groups of the other kind.
    const char* sql = "SELECT \"Level1Code\", SUM(\"Count\"), SUM(CASE WHEN \"Kind\" = 1 THEN \"Count\" END),"
                      " SUM(CASE WHEN \"Kind\" = 2 THEN \"Count\" END) FROM \"CountSummaryRow\""
                      " WHERE \"Year\" = 2024 AND \"Month\" = 5 GROUP BY \"Level1Code\", \"Kind\"";
    // Every result is added into sink, and the test at the end reads it, so neither side's work is
    // left unused.
    quint64 sink = 0;
    const double sqlite = bench::BestSeconds(5, {}, [&] {
        sqlite3_stmt* s = nullptr;
        // Preparing stays inside the timed lambda, so the SQLite time includes compiling the
        // statement.
        sqlite3_prepare_v2(handle, sql, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            sink += sqlite3_column_int64(s, 1);
        sqlite3_finalize(s);
    });
    const double ours = bench::BestSeconds(5, {}, [&] { sink += db.BuildLevel1CountSummaries(2024, 5).size(); });
    bench::PrintRatio("count-grouping", ours / sqlite,
                      QStringLiteral("%1 ms LocalDatabase::BuildLevel1CountSummaries over %3 rows / %2 ms SQLite GROUP BY")
                          .arg(ours * 1000, 0, 'f', 1).arg(sqlite * 1000, 0, 'f', 1).arg(count));
    if (sink == ~quint64(0))
        std::puts("");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Init(argc, argv);
    QTemporaryDir folder;
    StoreSave(folder.path());
    CountGrouping(folder.path());
    return 0;
}
