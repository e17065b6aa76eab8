// record-search: one keystroke's kind-one search through the record tabs' view model, until
// its new list is announced, against SQLite scanning the same rows with LIKE '%ab%'.
// record-tabs-load: the view model's load of the three lists against one prepared SELECT of
// the same rows reading every column natively, on the thread and connection the load reads with.
#include "BenchCommon.h"
#include "tools/common/TaskWait.h"

#include "data/AppSettings.h"
#include "features/records/RecordTabsViewModel.h"
#include "server/StoreThreads.h"
#include "server/SyncService.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>

#include <sqlite3.h>

namespace {

constexpr qint32 User = 7;

// The user's rows: 40 % dated kind one, 40 % dated kind two, 20 % undated.
QList<Record> UserRecords(int rows)
{
    QList<Record> records = bench::MakeRecords(rows);
    const QStringList words{QStringLiteral("Abbey"), QStringLiteral("Cabin"), QStringLiteral("Harbour"), QStringLiteral("Mill"),
                            QStringLiteral("Quay"), QStringLiteral("Lab")};
    for (int i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        r.UserId = User;
        r.TextA = QStringLiteral("%1 %2 visit %3").arg(words[i % words.size()]).arg(i % 977).arg(i);
        r.ChoiceA = (i % 5) < 2 ? 1 : ((i % 5) < 4 ? 2 : 1);
        if (i % 5 == 4)
            r.RecordDate2.reset();
        else
            r.RecordDate2 = r.RecordDate.addDays(1);
    }
    return records;
}

double SqliteSeconds(sqlite3* handle, const char* sql, quint64& sink, int runs = 5)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    const double seconds = bench::BestSeconds(runs, {}, [&] { sink += bench::ReadAll(statement); });
    sqlite3_finalize(statement);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Init(argc, argv);
    const int rows = bench::Rows(100'000);
    QTemporaryDir folder;
    bench::UseSettingsIn(folder);
    AppSettings::SetUserId(User);
    {
        LocalDatabase database(folder.filePath(QStringLiteral("records.db3")));
        database.SaveRecords(UserRecords(rows));
        SyncService::UseDatabase(&database);
        sqlite3* handle = database.Connection().Handle();
        quint64 sink = 0;

        auto vm = std::make_unique<RecordTabsViewModel>();
        // Each load starts as a tap would: with the reader done freeing the lists the load
        // before replaced.
        const auto settle = [&] {
            StoreReader().Run<int>(database.Path(), [](LocalDatabase&) { return 0; }).waitForFinished();
        };
        // The SELECT runs where the load reads, on the store's reader thread and its connection:
        // a thread of this machine can run much slower than another. Taken in turns, so that a
        // slower stretch falls on both sides alike.
        const auto selectOnReader = [&] {
            return StoreReader().Run<double>(database.Path(), [&](LocalDatabase& reader) {
                return SqliteSeconds(reader.Connection().Handle(), "SELECT * FROM \"RecordRow\" WHERE \"UserId\" = 7", sink, 1);
            }).result();
        };
        const QList<QList<double>> samples = bench::SamplesInTurns(
            7, {[&] { return bench::Seconds(settle, [&] { TaskWait::Run(vm->LoadAsync(), 60'000); }); }, selectOnReader});
        const double load = bench::Best(samples[0]);
        const double select = bench::Best(samples[1]);
        bench::PrintRatio("record-tabs-load", load / select,
                          QStringLiteral("%1 ms RecordTabsViewModel::LoadAsync / %2 ms one prepared SELECT of the %3 rows")
                              .arg(load * 1000, 0, 'f', 1).arg(select * 1000, 0, 'f', 1).arg(rows));

        QSignalSpy announced(vm->KindOneItems(), &QAbstractItemModel::modelReset);
        const double search = bench::BestSeconds(
            7, [&] { vm->SetKindOneSearchText(QStringLiteral("a")); },
            [&] {
                vm->SetKindOneSearchText(QStringLiteral("ab"));
                sink += announced.count();
            });
        const double like = SqliteSeconds(handle,
                                          "SELECT * FROM \"RecordRow\" WHERE \"ChoiceA\" = 1 AND \"RecordDate2\" IS NOT NULL"
                                          " AND \"UserId\" = 7 AND \"TextA\" LIKE '%ab%'",
                                          sink);
        bench::PrintRatio("record-search", search / like,
                          QStringLiteral("%1 ms one kind-one keystroke through the view model / %2 ms SQLite LIKE '%ab%' scan")
                              .arg(search * 1000, 0, 'f', 2).arg(like * 1000, 0, 'f', 2));
        vm.reset();
        SyncService::UseDatabase(nullptr);
        StoreReader().Close();
        if (sink == ~quint64(0))
            std::puts("");
    }
    return 0;
}
