// breakdown-search: one search keystroke of the breakdown list over 100 000 stored rows, until
// its Items are replaced, against SQLite's SELECT LocalId ... WHERE Text5 LIKE '%key%'.
// sectioned-charts-load: the sectioned charts' first load with fresh rows (unit lists, both
// summaries, both charts, no download) over 200 000 rows, a third in one level-1 unit, against
// SQLite's two GROUP BY queries summing the nine amounts per level-2 unit and per user.
#include "BenchCommon.h"

#include "core/Localization.h"
#include "data/AppSettings.h"
#include "data/RoleScope.h"
#include "data/orm/Table.h"
#include "features/sections/breakdown/UserRecordListViewModel.h"
#include "features/sections/charts/SectionedChartsViewModel.h"
#include "platform/toolkit/DialogService.h"
#include "server/SyncService.h"

#include <QGuiApplication>
#include <QSettings>
#include <QSignalSpy>

#include <sqlite3.h>

namespace {

// Row i goes to level-1 unit i % 3 + 1, level-2 unit (i / 3) % 10 + 1 and user (i / 30) % 40 + 1.
// For example, i = 47 gives unit 3, district 306 and user 2, so Id4 is 306002.
constexpr int Level1Units = 3;
constexpr int Level2PerLevel1 = 10;
constexpr int UsersPerLevel2 = 40;

const QStringList Words{QStringLiteral("Cable"), QStringLiteral("Pump"), QStringLiteral("Valve"), QStringLiteral("Label"),
                        QStringLiteral("Sensor"), QStringLiteral("Heater"), QStringLiteral("Tablet"), QStringLiteral("Filter")};

// Rows spread over the units; the first level-1 unit holds a third of them.
void StoreRows(LocalDatabase& database, int count)
{
    database.InTransaction([&] {
        for (int i = 0; i < count; ++i) {
            AmountBreakdownRow row;
            // Because level1 cycles with i % 3, unit 1 gets rows 0, 3, 6 and so on, which is a
            // third of them. For 200 000 rows that is 66 667.
            const int level1 = i % Level1Units + 1;
            const int level2 = (i / Level1Units) % Level2PerLevel1 + 1;
            const int user = (i / (Level1Units * Level2PerLevel1)) % UsersPerLevel2 + 1;
            row.Id1 = i % 5;
            row.Text1 = QStringLiteral("Group %1").arg(i % 5);
            row.Id2 = level1;
            row.Text2 = QStringLiteral("Region %1").arg(level1);
            // District ids are level1 * 100 + level2, so 101 to 110, 201 to 210 and 301 to 310.
            // StoreUnits, the filter and the GROUP BY queries all use these same ids.
            row.Id3 = level1 * 100 + level2;
            row.Text3 = QStringLiteral("District %1").arg(row.Id3);
            // Multiplying by 1000 keeps user ids apart across districts while the user stays
            // readable in the last three digits.
            row.Id4 = row.Id3 * 1000 + user;
            row.Text4 = QStringLiteral("Agent %1").arg(row.Id4);
            row.Id5 = i;
            row.Text5 = QStringLiteral("%1 %2 model %3").arg(Words[i % Words.size()]).arg(i % 97).arg(i);
            Decimal total;
            // Each of the six amounts varies with both the row and the slot, so the sums are not
            // uniform. Amount7 carries their total.
            for (int n = 1; n <= 6; ++n) {
                row.AmountRef(n) = Decimal::FromParts(unsigned(1000 + (i * 7 + n * 13) % 90000), false, 2);
                total += row.AmountRef(n);
            }
            row.Amount7 = total;
            row.Amount8 = Decimal::FromParts(unsigned(500 + i % 1000), false, 2);
            row.Amount9 = Decimal::FromParts(unsigned(700 + i % 900), false, 2);
            row.Date = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
            row.SavedAt = QDateTime::currentDateTime();
            orm::Insert(database.Connection(), row);
        }
    });
}

// Inserts the 3 level-1 units and their 30 level-2 units, each level-2 unit pointing at its
// parent. Their ids are the same Id2 and Id3 values the rows carry.
void StoreUnits(LocalDatabase& database)
{
    for (int level1 = 1; level1 <= Level1Units; ++level1) {
        DualTextItemRow unit;
        unit.Id = level1;
        unit.Code = QStringLiteral("R%1").arg(level1);
        unit.Name = QStringLiteral("Region %1").arg(level1);
        orm::Insert(database.Connection(), unit);
        for (int level2 = 1; level2 <= Level2PerLevel1; ++level2) {
            LinkedItemRow district;
            district.Id = level1 * 100 + level2;
            district.ParentId = level1;
            district.Code = QStringLiteral("D%1").arg(district.Id);
            district.Name = QStringLiteral("District %1").arg(district.Id);
            orm::Insert(database.Connection(), district);
        }
    }
}

// Steps a statement to its end, reading every column.
double SqliteSeconds(sqlite3* handle, const char* sql, quint64& sink)
{
    // The statement is prepared once and run five times. sqlite3_reset after each pass lets the
    // next run step it again from the start.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    const double seconds = bench::BestSeconds(5, {}, [&] {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Every column is read as an integer into sink, so each run pays for fetching every
            // value.
            for (int c = 0, n = sqlite3_column_count(statement); c < n; ++c)
                sink += sqlite3_column_int64(statement, c);
        }
        sqlite3_reset(statement);
    });
    sqlite3_finalize(statement);
    return seconds;
}

// Runs the event loop until the condition holds: pages hand their rows over from the store
// reader. It sleeps between events, as the app's loop does, so the reader has the CPU.
void WaitUntil(const std::function<bool()>& condition)
{
    // WaitForMoreEvents blocks the thread until an event is posted, rather than spinning.
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char** argv)
{
    // This must be set before QGuiApplication is constructed, because the platform plugin is
    // chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::Init(argc, argv);
    QTemporaryDir folder;
    bench::UseSettingsIn(folder);
    // Dialogs go to a recording service instead of to the screen, and both role settings get the
    // same scope word.
    RecordingDialogService dialogs;
    DialogService::SetCurrent(&dialogs);
    AppSettings::SetUserText6(RoleWords::FullScopeA);
    AppSettings::SetUserText7(RoleWords::FullScopeA);
    quint64 sink = 0;
    {
        LocalDatabase database(folder.filePath(QStringLiteral("search.db3")));
        StoreRows(database, bench::Rows(100'000));
        SyncService::UseDatabase(&database);
        auto vm = std::make_unique<UserRecordListViewModel>();
        // The spy is attached only after the first load has delivered its rows, so that load's
        // reset is not counted in replaced.
        WaitUntil([&] { return !vm->UpdateCaption().isNull(); }); // the rows are read on the store reader
        QSignalSpy replaced(vm->Items(), &QAbstractItemModel::modelReset);
        // Setting "a" before each timed run makes every timing a single keystroke, from "a" to
        // "ab".
        const double search = bench::BestSeconds(
            7, [&] { vm->SetSearchText(QStringLiteral("a")); },
            [&] {
                vm->SetSearchText(QStringLiteral("ab"));
                sink += replaced.count();
            });
        // SQLite's LIKE ignores ASCII case. Three of the eight words match: Cable, Label and
        // Tablet. That is about 37 500 of 100 000 rows.
        const double like = SqliteSeconds(database.Connection().Handle(),
                                          "SELECT \"LocalId\" FROM \"AmountBreakdownRow\" WHERE \"Text5\" LIKE '%ab%'", sink);
        bench::PrintRatio("breakdown-search", search / like,
                          QStringLiteral("%1 ms one keystroke through the breakdown list / %2 ms SQLite LIKE '%ab%' scan")
                              .arg(search * 1000, 0, 'f', 2).arg(like * 1000, 0, 'f', 2));
        vm.reset();
        SyncService::UseDatabase(nullptr);
    }
    {
        LocalDatabase database(folder.filePath(QStringLiteral("charts.db3")));
        StoreRows(database, bench::Rows(200'000));
        StoreUnits(database);
        SyncService::UseDatabase(&database);
        // Unit 1 and district 101 are the same values as the WHERE clauses of the two GROUP BY
        // queries below.
        AppSettings::SetSectionFilterIdB(1);
        AppSettings::SetSectionFilterIdA(101);
        // A fresh view model is built in every run. Each timing therefore covers everything from
        // construction until the fixed chart exists, and the model is destroyed at the end of the
        // lambda.
        const double load = bench::BestSeconds(5, {}, [&] {
            SectionedChartsViewModel vm;
            WaitUntil([&] { return vm.FixedChart() != nullptr; });
            sink += vm.Level1Rows()->Count() + vm.Level2Rows()->Count() + (vm.FixedChart() != nullptr);
        });
        sqlite3* handle = database.Connection().Handle();
        // Both query times are added, so the ratio compares the load with the two queries
        // together. Id2 = 1 covers 66 667 rows. Id3 = 101 takes every thirtieth row, which is 6
        // 667 rows, or about 167 per user.
        const double groups =
            SqliteSeconds(handle,
                          "SELECT \"Id3\", SUM(\"Amount1\"), SUM(\"Amount2\"), SUM(\"Amount3\"), SUM(\"Amount4\"), SUM(\"Amount5\"),"
                          " SUM(\"Amount6\"), SUM(\"Amount7\"), SUM(\"Amount8\"), SUM(\"Amount9\") FROM \"AmountBreakdownRow\""
                          " WHERE \"Id2\" = 1 GROUP BY \"Id3\"",
                          sink)
            + SqliteSeconds(handle,
                            "SELECT \"Id4\", SUM(\"Amount1\"), SUM(\"Amount2\"), SUM(\"Amount3\"), SUM(\"Amount4\"), SUM(\"Amount5\"),"
                            " SUM(\"Amount6\"), SUM(\"Amount7\"), SUM(\"Amount8\"), SUM(\"Amount9\") FROM \"AmountBreakdownRow\""
                            " WHERE \"Id3\" = 101 GROUP BY \"Id4\"",
                            sink);
        bench::PrintRatio("sectioned-charts-load", load / groups,
                          QStringLiteral("%1 ms the sectioned charts' first load / %2 ms two SQLite GROUP BY sums")
                              .arg(load * 1000, 0, 'f', 1).arg(groups * 1000, 0, 'f', 1));
        SyncService::UseDatabase(nullptr);
    }
    DialogService::SetCurrent(nullptr);
    // This reads sink's final value, so all the values summed into it have an effect on the
    // output.
    if (sink == ~quint64(0))
        std::puts("");
    return 0;
}
