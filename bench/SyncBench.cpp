// full-sync: the fourteen steps of the full synchronisation against the sample server at the
// large scale on loopback, rows per second end to end (HTTP, JSON, SQLite), against the plain
// limit of saving records (one prepared INSERT in one transaction) measured in the same run.
// full-sync-vs-autocommit: our time against the same download saved row by row without a
// transaction.
// sync-ui-stall: the longest stretch the UI thread was busy (anything but waiting in its event
// loop) during the full synchronisation, against one 60 Hz frame.
#include "BenchCommon.h"
#include "UiBusyMonitor.h"
#include "tools/common/TaskWait.h"

#include "data/AppSettings.h"
#include "data/RoleScope.h"
#include "platform/services/SecureStore.h"
#include "server/ApiClient.h"
#include "server/ApiContract.h"
#include "server/ServerEndpoint.h"
#include "server/SyncService.h"
#include "tools/sample-server/SampleServer.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QSettings>

#include <exception>

namespace {

// The tables the full synchronisation fills.
const char* const kTables[] = {"MonthTotalsRow", "RecordRow",    "RecordEntryRow", "UserAccountRow", "InfoRecordRow",
                               "LookupARow",     "LookupBRow",   "LookupCRow",     "LookupDRow",     "LookupERow",
                               "LookupFRow",     "LookupGRow",   "LinkTripleRow",  "DualTextItemRow", "LinkedItemRow"};

// Adds up COUNT(*) over the fifteen tables the full synchronisation fills, the row total used for
// rows per second.
qint64 StoredRows(LocalDatabase& db)
{
    qint64 rows = 0;
    for (const char* table : kTables) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db.Connection().Handle(), (std::string("SELECT COUNT(*) FROM \"") + table + "\"").c_str(), -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW)
            rows += sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    return rows;
}

// Removes the database together with its -wal and -shm files so the next open starts empty.
void RemoveDatabase(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// Row by row, each INSERT its own transaction: the baseline the one-transaction save beats.
template <class Kind>
void SaveRowByRow(LocalDatabase& db, const std::optional<QList<Kind>>& list)
{
    // A list that did not download or read is skipped.
    if (!list)
        return;
    for (const Kind& item : *list) {
        // No transaction is open, so SQLite commits each INSERT on its own.
        auto row = item.ToLocalRow();
        orm::Insert(db.Connection(), row);
    }
}

// The same fourteen downloads, each list saved row by row as it arrives.
QCoro::Task<int> AutocommitSync(LocalDatabase* db)
{
    const QString first = SyncService::FirstRequestText();
    const QString second = SyncService::SecondRequestText();
    const QDate today = Clock::Now().date();
    // Month totals go through SaveMonthTotals, and only when the answer reads.
    if (const auto totals = (co_await ApiClient::DownloadMonthTotals(first, second, today.year(), today.month())).Read())
        db->SaveMonthTotals(*totals);
    // Kept in a variable because the numbers sent to PostIds come from these records.
    const auto records = (co_await ApiClient::DownloadRecords(first, second)).Read();
    SaveRowByRow(*db, records);
    QStringList numbers;
    for (const Record& record : *records)
        numbers.append(record.Number);
    // Sends the numbers of every downloaded record.
    SaveRowByRow(*db, (co_await ApiClient::PostIds(first, second, numbers)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadUserAccounts(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLookupB(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLookupC(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLookupD(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLookupE(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLookupF(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLookupA(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadInfoRecords(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLookupG(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLinkTriples(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLevel1Units(first, second)).Read());
    SaveRowByRow(*db, (co_await ApiClient::DownloadLevel2Units(first, second)).Read());
    co_return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Init(argc, argv);
    // Names the application so the QSettings files it writes get their own names under the
    // temporary folder.
    QCoreApplication::setOrganizationName(QStringLiteral("FieldClientBench"));
    QCoreApplication::setApplicationName(QStringLiteral("SyncBench"));
    QTemporaryDir folder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());

    SampleServerOptions options;
    // A smoke run uses the demo scale so it finishes quickly.
    options.scale = bench::Smoke() ? SampleScale::Demo : SampleScale::Large;
    options.today = QDate(2024, 5, 15);
    SampleServer server(options);
    server.Start();
    server.WarmUp();
    // Points the client's server endpoint at the sample server on loopback.
    qputenv(ServerEndpoint::EnvironmentVariable, server.BaseUrl().toUtf8());

    const auto user = server.UserWithRole(RoleWords::FullScopeA);
    // The password goes into an in-memory secure store for this run.
    AppSettings::SetSecureStore(std::make_shared<InMemorySecureStore>());
    AppSettings::SetUserCode(user.account.Code);
    AppSettings::SetPassword(user.password);
    ApiClient::SetSignedInUserName(user.name);
    // Five minutes, so the large downloads are not cut off.
    ApiClient::SetTransferTimeout(std::chrono::minutes(5));
    // The app's clock is fixed at noon on the server's day, so both sides agree on the current
    // month.
    Clock::SetFixedNow(QDateTime(options.today, QTime(12, 0), Qt::LocalTime));

    // The plain limit is measured in this same run, so both rates come from the same machine
    // state.
    const double plain = bench::PlainRecordInsertRowsPerSecond(bench::MakeRecords(bench::Rows(200'000)), folder.path());

    const QString path = folder.filePath(QStringLiteral("sync.db3"));
    std::unique_ptr<LocalDatabase> db;
    // Detach, close, remove, reopen, attach: in this order the service never points at a closed or
    // deleted store.
    auto fresh = [&] {
        SyncService::UseDatabase(nullptr);
        db.reset();
        RemoveDatabase(path);
        db = std::make_unique<LocalDatabase>(path);
        SyncService::UseDatabase(db.get());
    };
    int succeeded = 0;
    // succeeded holds the step count of the last round; anything but 14 ends the bench at the
    // check below.
    const double seconds = bench::BestSeconds(3, fresh, [&] { succeeded = TaskWait::Run(SyncService::FullSynchronisation(), 600000); });
    // Counted after the last round, and each round starts from a fresh store, so this is one
    // synchronisation's rows.
    const qint64 rows = StoredRows(*db);
    if (succeeded != 14) {
        std::fprintf(stderr, "full-sync: only %d of 14 steps succeeded\n", succeeded);
        return 1;
    }
    // For example, 1 000 000 rows in 4 s give 250 000 rows/s; against a plain 400 000 rows/s the
    // ratio is 0.625, which meets the goal.
    const double ours = rows / seconds;
    bench::PrintRatio("full-sync", ours / plain,
                      QStringLiteral("%1 rows in %2 s = %3 rows/s over HTTP, JSON and SQLite / %4 rows/s plain prepared INSERT in one transaction; goal >= 0.5")
                          .arg(rows).arg(seconds, 0, 'f', 2).arg(qint64(ours)).arg(qint64(plain)));

    // The UI thread's longest busy stretch: what a user would see as a frozen screen.
    fresh();
    // Keeps only the single longest stretch; it is created while the thread runs, so it counts as
    // busy from here.
    UiBusyMonitor monitor(1);
    TaskWait::Run(SyncService::FullSynchronisation(), 600000);
    monitor.Stop();
    // Measured against one 16.7 ms frame: a 40 ms stretch prints 2.4.
    bench::PrintRatio("sync-ui-stall", monitor.LongestMs() / UiBusyMonitor::kFrameMs,
                      QStringLiteral("%1 ms longest busy stretch of the UI thread during the full synchronisation / %2 ms (one 60 Hz frame); goal <= 3")
                          .arg(monitor.LongestMs(), 0, 'f', 1).arg(UiBusyMonitor::kFrameMs, 0, 'f', 1));

    // A single round, since row-by-row saving is far slower.
    const double autocommit = bench::BestSeconds(1, fresh, [&] { TaskWait::Run(AutocommitSync(db.get()), 600000); });
    const qint64 autocommitRows = StoredRows(*db);
    // For example, 2 s against 50 s prints 0.04, within the goal of 0.05.
    bench::PrintRatio("full-sync-vs-autocommit", seconds / autocommit,
                      QStringLiteral("%1 s full synchronisation / %2 s the same download saved row by row without a transaction (%3 rows); goal <= 0.05")
                          .arg(seconds, 0, 'f', 2).arg(autocommit, 0, 'f', 2).arg(autocommitRows));

    // The service is detached before the store is destroyed, then the server stops.
    SyncService::UseDatabase(nullptr);
    db.reset();
    server.Stop();
    return 0;
}
