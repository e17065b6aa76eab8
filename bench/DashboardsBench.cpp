// count-dashboard-open: from the menu's count command to the first frame that shows the level-1
// panel (full role, 1 000 000 stored count rows, about 80 000 of them in the month, no
// download), against the three plain GROUP BYs that give the same kind counts plus the first
// frame of a one-label page pushed through the same navigation, on the same connection.
#include "BenchCommon.h"

#include "core/App.h"
#include "core/Routes.h"
#include "data/AppSettings.h"
#include "data/RoleScope.h"
#include "data/Ticks.h"
#include "features/dashboards/CountDashboardViewModel.h"
#include "features/dashboards/MenuViewModel.h"
#include "platform/services/SecureStore.h"
#include "platform/toolkit/Navigation.h"
#include "server/SyncService.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>

#include <sqlite3.h>

namespace {

// Ten level-1 units, each with ten level-2 units of ten accounts: 100 level-2 units and 1 000
// accounts in all.
constexpr int Level1Count = 10, Level2PerLevel1 = 10, AccountsPerLevel2 = 10;
// The fixed now; the report year and month and the GROUP BYs all use May 2024.
const QDateTime Now(QDate(2024, 5, 15), QTime(12, 0));

QString Level1Code(int i) { return QStringLiteral("R%1").arg(i); }
QString Level2Code(int i, int j) { return QStringLiteral("R%1-D%2").arg(i).arg(j); }

void Fill(LocalDatabase& db, int rows)
{
    QList<DualTextItem> level1;
    QList<LinkedItem> level2;
    QList<UserAccount> accounts;
    for (int i = 0; i < Level1Count; ++i) {
        level1.append(DualTextItem{i + 1, Level1Code(i), QStringLiteral("Region %1").arg(i), i});
        for (int j = 0; j < Level2PerLevel1; ++j) {
            const qint32 id2 = 100 + i * Level2PerLevel1 + j;
            level2.append(LinkedItem{id2, i + 1, Level2Code(i, j), QStringLiteral("District %1-%2").arg(i).arg(j), j});
            for (int k = 0; k < AccountsPerLevel2; ++k) {
                UserAccount account;
                // Account ids are 10 000 + id2 × 10 + k, with id2 from 100 to 199, so they run
                // from 11 000 to 11 999 without overlap.
                account.Id = 10'000 + id2 * AccountsPerLevel2 + k;
                account.Code = QStringLiteral("U%1").arg(account.Id);
                account.Text2 = QStringLiteral("Agent %1").arg(account.Id);
                account.Level1Id = i + 1;
                account.Level2Id = id2;
                account.Flag = true;
                accounts.append(account);
            }
        }
    }
    db.SaveList(level1);
    db.SaveList(level2);
    db.SaveList(accounts);
    // Twelve and a half months: about 80 000 rows fall in May 2024.
    const int perMonth = std::max(1, rows * 2 / 25);
    QList<CountSummary> batch;
    for (int n = 0; n < rows; ++n) {
        const int month = n / perMonth; // 0..12
        // The unit cycles over the 1 000 accounts, and i, j and account rebuild the same ids as
        // above. For example, n = 1234 gives unit 234, i = 2, j = 3 and account 11 234.
        const int unit = n % (Level1Count * Level2PerLevel1 * AccountsPerLevel2);
        const int i = unit / (Level2PerLevel1 * AccountsPerLevel2), j = unit / AccountsPerLevel2 % Level2PerLevel1;
        const qint32 account = 10'000 + (100 + i * Level2PerLevel1 + j) * AccountsPerLevel2 + unit % AccountsPerLevel2;
        // Through (m + 5) / 12 and (m + 5) % 12 + 1, index 0 is June 2023 and index 11 is May
        // 2024. Index 12 is set to May 2024 directly, so it joins the month the dashboard reads.
        batch.append(CountSummary{month < 12 ? 2023 + (month + 5) / 12 : 2024, month < 12 ? (month + 5) % 12 + 1 : 5,
                                  Level1Code(i), Level2Code(i, j), QStringLiteral("District"), {}, 0, 0, {}, account,
                                  account, QStringLiteral("Agent %1").arg(account), n % 2 + 1, n % 17});
        // Rows are saved in batches of 100 000, each in its own transaction, and the last partial
        // batch is saved when n reaches the end.
        if (batch.size() == 100'000 || n + 1 == rows) {
            db.InTransaction([&] { db.SaveList(batch); });
            batch.clear();
        }
    }
}

// The three GROUP BYs of the same kind counts, each read to its end.
void PlainGroupings(sqlite3* handle)
{
    // Level 1 over the whole month first, then the first level-1 unit R0, then its first level-2
    // unit R0-D0.
    const char* const queries[] = {
        "SELECT \"Level1Code\", \"Kind\", SUM(\"Count\") FROM \"CountSummaryRow\" WHERE \"Year\" = 2024 AND \"Month\" = 5"
        " GROUP BY \"Level1Code\", \"Kind\"",
        "SELECT \"Level2Code\", \"Kind\", SUM(\"Count\") FROM \"CountSummaryRow\" WHERE \"Year\" = 2024 AND \"Month\" = 5"
        " AND \"Level1Code\" = 'R0' GROUP BY \"Level2Code\", \"Kind\"",
        "SELECT \"Level3Id\", \"Kind\", SUM(\"Count\") FROM \"CountSummaryRow\" WHERE \"Year\" = 2024 AND \"Month\" = 5"
        " AND \"Level2Code\" = 'R0-D0' GROUP BY \"Level3Id\", \"Kind\""};
    for (const char* sql : queries) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        // Stepping to the end is enough: the grouping happens as rows are stepped, and no column
        // is read.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
    }
}

// Runs the event loop until `shown` holds, then until the next frame has been drawn.
bool FirstFrameWhen(QQuickWindow* window, const std::function<bool()>& shown)
{
    QElapsedTimer limit;
    limit.start();
    while (!shown() && limit.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    bool swapped = false;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    // A frame is asked for explicitly, because nothing else may schedule one once the page is
    // shown.
    window->requestUpdate();
    while (!swapped && limit.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
    return swapped;
}

template <class T>
T* TopViewModel()
{
    // Null when there is no page, or when its vm property is not a T.
    QQuickItem* page = Navigation::Current()->CurrentPage();
    return page ? qobject_cast<T*>(page->property("vm").value<QObject*>()) : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    bench::Init(argc, argv);
    const int rows = bench::Rows(1'000'000);
    QTemporaryDir folder;
    bench::UseSettingsIn(folder);
    // An in-memory store keeps the password set below out of the system's credential store.
    AppSettings::SetSecureStore(std::make_shared<InMemorySecureStore>());
    Clock::SetFixedNow(Now);
    LocalDatabase database(folder.filePath(QStringLiteral("counts.db3")));
    Fill(database, rows);
    SyncService::UseDatabase(&database);
    // No login, a kept password, user 1 with full scope, and the report on May 2024, so the
    // dashboard reads the month that the count rows fill.
    AppSettings::SetLoginRequired(false);
    AppSettings::SetPassword(QStringLiteral("kept"));
    AppSettings::SetUserId(1);
    AppSettings::SetUserText6(RoleWords::FullScopeA);
    AppSettings::SetReportYear(2024);
    AppSettings::SetReportMonth(5);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The App is created on the engine before Main.qml loads, in the same order as in the device
    // head.
    App app(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/Core/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    window->show();
    // Waits until navigation has a first page and a frame has been drawn after it.
    if (!FirstFrameWhen(window, [] { return Navigation::Current() && Navigation::Current()->CurrentPage(); }))
        return 1;
    // The home page is kept so the baseline can tell when the pushed page has replaced it.
    QQuickItem* home = Navigation::Current()->CurrentPage();
    // Going back is part of every timed run on both sides, so each run starts from the home page.
    auto back = [&] {
        QQuickItem* shown = Navigation::Current()->CurrentPage();
        Navigation::Current()->goTo(Routes::BackRoute);
        FirstFrameWhen(window, [&] { return Navigation::Current()->CurrentPage() != shown; });
    };

    MenuViewModel menu;
    const double dashboard = bench::BestSeconds(3, {}, [&] {
        // The timed run covers the command, the wait for a level-1 chart on the top page's view
        // model, and the way back.
        menu.OpenCountDashboardCommand();
        FirstFrameWhen(window, [] {
            auto* vm = TopViewModel<CountDashboardViewModel>();
            return vm && vm->IsLevel1Visible() && vm->Level1Chart() != nullptr;
        });
        back();
    });
    sqlite3* handle = database.Connection().Handle();
    const double plain = bench::BestSeconds(3, {}, [&] {
        PlainGroupings(handle);
        // After the three queries, the baseline pushes the row-detail route with id 0 through the
        // same navigation.
        Navigation::Current()->goTo(Routes::RouteQuery(Routes::RowDetailRoute, Routes::IdQueryKey, QStringLiteral("0")));
        FirstFrameWhen(window, [&] { return Navigation::Current()->CurrentPage() != home; });
        back();
    });
    // A ratio above 1 means the dashboard takes longer than the baseline; the number of stored
    // rows is printed with it.
    bench::PrintRatio("count-dashboard-open", dashboard / plain,
                      QStringLiteral("%1 ms menu command to the level-1 panel's first frame / %2 ms three GROUP BYs and a "
                                     "one-label page's first frame, %3 stored count rows")
                          .arg(dashboard * 1000, 0, 'f', 1).arg(plain * 1000, 0, 'f', 1).arg(rows));
    return 0;
}
