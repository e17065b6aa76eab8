// amount-dashboard-load: the amount dashboard view model's first load (full scope, fresh rows,
// 12 months of 100 level-1, 1 000 level-2, 5 000 level-3 and 5 000 level-4 rows per chosen
// unit) against four plain prepared SELECTs of the same rows.
// amount-dashboard-open: the page from its creation to the first frame with level 1 drawn
// (demo data) against a minimal page with one ListView of the same rows' texts.
#include "BenchCommon.h"

#include "data/AppSettings.h"
#include "data/RoleScope.h"
#include "data/Ticks.h"
#include "features/dashboards/AmountDashboardViewModel.h"
#include "platform/toolkit/DialogService.h"
#include "server/SyncService.h"
#include "tools/sample-server/SampleData.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>

#include <sqlite3.h>

namespace {

// The codes of the one chosen level-1 unit, level-2 unit and account. StoreRows writes them into
// the rows, so each level's filter finds its rows.
const QString Level1Code = QStringLiteral("NORTH"), Level2Code = QStringLiteral("NORTH-01"), AccountCode = QStringLiteral("U1001");

// Builds a deterministic amount for row i. The first part is 100 × (1000 + (i × 7919) mod 100000)
// + i mod 100, so i = 1 gives 891901, which at the scale of 2 is 8919.01.
Decimal Amount(int i) { return Decimal::FromParts(unsigned(1000 + (i * 7919) % 100000) * 100u + unsigned(i % 100), false, 2); }

// The chosen units and, for each month of the year, their rows.
void StoreRows(LocalDatabase& db, int year)
{
    QList<DualTextItem> level1{{1, Level1Code, QStringLiteral("North Region"), 1}};
    QList<LinkedItem> level2{{11, 1, Level2Code, QStringLiteral("Harbour Office"), 1}};
    UserAccount account;
    account.Id = 1001;
    account.Code = AccountCode;
    account.Text2 = QStringLiteral("Alex Morgan");
    // The account's ids 1 and 11 match the units saved below and the ids main puts in the
    // settings.
    account.Level1Id = 1;
    account.Level2Id = 11;
    account.Flag = true;
    QList<UserAccount> accounts{account};
    db.SaveList(level1);
    db.SaveList(level2);
    db.SaveList(accounts);
    // All twelve months of the year are stored, so today's month always has rows; the plain
    // SELECTs read only that month.
    for (int month = 1; month <= 12; ++month) {
        QList<AmountTripleA> a;
        QList<AmountTripleB> b;
        QList<AmountTripleC> c;
        QList<AmountPair> p;
        // Only row 0 carries the chosen level-1 code. The level-2, level-3 and level-4 rows all
        // carry their parent's code, so those filters match every row of their month.
        for (int i = 0, n = bench::Rows(100); i < n; ++i)
            a.append({i == 0 ? Level1Code : QStringLiteral("L%1").arg(i), QStringLiteral("Region %1").arg(i), year, month, Amount(i), Amount(i + 1), Amount(i + 2)});
        for (int i = 0, n = bench::Rows(1000); i < n; ++i)
            b.append({Level1Code, QStringLiteral("%1-%2").arg(Level1Code).arg(i), QStringLiteral("District %1").arg(i), year, month, Amount(i), Amount(i + 3), Amount(i + 5)});
        for (int i = 0, n = bench::Rows(5000); i < n; ++i)
            c.append({Level2Code, i == 0 ? AccountCode : QStringLiteral("U%1").arg(5000 + i), QStringLiteral("Agent %1").arg(i), year, month, Amount(i), Amount(i + 7), Amount(i + 9)});
        for (int i = 0, n = bench::Rows(5000); i < n; ++i)
            p.append({AccountCode, QStringLiteral("P-%1").arg(i), QStringLiteral("Item %1").arg(i), year, month, Amount(i), Amount(i + 11)});
        db.SaveList(a);
        db.SaveList(b);
        db.SaveList(c);
        db.SaveList(p);
    }
}

// The four levels' queries as the store runs them, each prepared once, its rows read natively.
double PlainSelectSeconds(sqlite3* handle, int year, int month, quint64& sink)
{
    // The period and the parents' codes are written into the SQL text, so nothing has to be bound
    // before stepping.
    const QString period = QStringLiteral("\"Year\" = %1 AND \"Month\" = %2").arg(year).arg(month);
    const QStringList sql = {
        "SELECT * FROM \"AmountTripleARow\" WHERE " + period + " ORDER BY CAST(\"Amount1\" AS REAL) DESC",
        "SELECT * FROM \"AmountTripleBRow\" WHERE " + period + " AND \"Text1\" = '" + Level1Code + "' ORDER BY CAST(\"Amount1\" AS REAL) DESC",
        "SELECT * FROM \"AmountTripleCRow\" WHERE " + period + " AND \"Text1\" = '" + Level2Code + "' ORDER BY \"Text3\"",
        "SELECT * FROM \"AmountPairRow\" WHERE " + period + " AND \"Text1\" = '" + AccountCode + "' ORDER BY CAST(\"Amount1\" AS REAL) DESC",
    };
    QList<sqlite3_stmt*> statements;
    for (const QString& text : sql) {
        sqlite3_stmt* statement = nullptr;
        // Preparing happens before the clock starts, so only the stepping and reading are timed.
        sqlite3_prepare_v2(handle, text.toUtf8().constData(), -1, &statement, nullptr);
        statements.append(statement);
    }
    // ReadAll resets each statement, so every one of the five runs reads all four statements from
    // their first row.
    const double seconds = bench::BestSeconds(5, {}, [&] {
        for (sqlite3_stmt* statement : statements)
            sink += bench::ReadAll(statement);
    });
    // The statements are finalised after timing, while the store's connection is still open.
    for (sqlite3_stmt* statement : statements)
        sqlite3_finalize(statement);
    return seconds;
}

// Creates a component in the window and answers the seconds to its first frame once `drawn`.
// A component is a QML file's URL, or QML text.
double SecondsToFrame(QQmlEngine& engine, QQuickWindow& window, const QByteArray& qml, const std::function<bool(QObject*)>& drawn)
{
    QQmlComponent component(&engine);
    // A qrc: prefix loads the file. Any other text is compiled from memory with a qrc base URL, so
    // URLs inside it resolve against the resources.
    if (qml.startsWith("qrc:"))
        component.loadUrl(QUrl(QString::fromUtf8(qml)));
    else
        component.setData(qml, QUrl(QStringLiteral("qrc:/bench/List.qml")));
    // The clock starts after the component is loaded, so creation, layout and drawing are timed.
    const auto start = std::chrono::steady_clock::now();
    QObject* object = component.create();
    if (!object) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 0;
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    bool framed = false;
    // Every swapped frame checks drawn again, so the time runs to the first frame at which the
    // page counts as drawn, not merely to the first frame.
    auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { framed = drawn(object); });
    // Events are processed in slices of at most 5 ms; these slices also deliver the frameSwapped
    // signals.
    while (!framed)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    QObject::disconnect(connection);
    delete object;
    // Lets the window handle the item's removal before the next measure starts.
    QCoreApplication::processEvents();
    return elapsed.count();
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform has to be chosen before QGuiApplication is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::Init(argc, argv);
    QTemporaryDir folder;
    // Settings go to the temporary folder, so the role and ids set below leave the user's own
    // settings untouched.
    bench::UseSettingsIn(folder);
    RecordingDialogService dialogs;
    DialogService::SetCurrent(&dialogs);
    // Full scope, with the unit and account ids that StoreRows saves, so the view model's levels
    // point at the stored rows.
    AppSettings::SetUserText6(RoleWords::FullScopeA);
    AppSettings::SetUserLevel1Id(1);
    AppSettings::SetUserLevel2Id(11);
    AppSettings::SetUserId(1001);
    const QDate today = Clock::Now().date();
    quint64 sink = 0;
    {
        LocalDatabase database(folder.filePath(QStringLiteral("amounts.db3")));
        StoreRows(database, today.year());
        SyncService::UseDatabase(&database);
        // Each run builds a fresh view model, so every timed run is a first load.
        const double load = bench::BestSeconds(5, {}, [&] {
            AmountDashboardViewModel vm;
            bench::WaitUntil([&] { return !vm.Level4PeriodText().isEmpty(); }); // its last level's load has ended
            sink += vm.Level4Rows()->Count();
        });
        // The baseline reads the same month on the same connection, after the view model's runs.
        const double select = PlainSelectSeconds(database.Connection().Handle(), today.year(), today.month(), sink);
        bench::PrintRatio("amount-dashboard-load", load / select,
                          QStringLiteral("%1 ms the view model's first load / %2 ms four prepared SELECTs of its rows")
                              .arg(load * 1000, 0, 'f', 1).arg(select * 1000, 0, 'f', 1));
        // The database is detached before it is destroyed at the end of the block.
        SyncService::UseDatabase(nullptr);
    }
    {
        // Demo data as a synchronisation leaves it, fresh.
        LocalDatabase database(folder.filePath(QStringLiteral("demo.db3")));
        SampleData data = SampleData::Generate(SampleScale::Demo, 1, today);
        database.SaveList(data.Level1Units);
        database.SaveList(data.Level2Units);
        database.SaveList(data.Accounts);
        database.SaveList(data.Level1Amounts);
        database.SaveList(data.Level2Amounts);
        database.SaveList(data.Level3Amounts);
        database.SaveList(data.Level4Amounts);
        SyncService::UseDatabase(&database);
        // Report filters left in the settings are cleared before the page opens.
        AppSettings::ClearReportFilters();
        QStringList names;
        // The minimal list shows the same level-1 rows of the current month, each as its second
        // text followed by its first two amounts.
        for (const AmountTripleARow& row : database.GetLevel1Amounts(today.year(), today.month()))
            names << row.Text2 + QLatin1Char(' ') + row.Amount1Text() + QLatin1Char(' ') + row.Amount2Text();

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow window;
        window.resize(390, 844);
        window.show();
        // The page comes from QML text that imports the dashboards module, so it goes through
        // setData rather than loadUrl.
        const QByteArray page = "import FieldClient.Dashboards\nAmountDashboardPage {}\n";
        // Each name becomes a quoted string in the model array; QML accepts the trailing comma
        // after the last one.
        QByteArray list = "import QtQuick\nListView { model: [";
        for (const QString& name : names)
            list += "\"" + name.toUtf8() + "\",";
        list += "]\n delegate: Text { required property var modelData; text: modelData; height: 60 } }\n";
        // The panel shows once its rows have arrived from the store reader and made its chart.
        const auto level1Drawn = [](QObject* page) {
            // The panel is found by its object name and must be visible; the view model is read
            // from the page's vm property.
            auto* panel = page->findChild<QQuickItem*>(QStringLiteral("level1Panel"));
            auto* vm = page->property("vm").value<AmountDashboardViewModel*>();
            return panel && panel->isVisible() && vm && vm->Level1Chart();
        };
        SecondsToFrame(engine, window, page, level1Drawn); // warms the type caches both sides share
        // Best of five passes after the warm-up; each pass creates and deletes a fresh page.
        const double open = bench::BestSeconds(5, {}, [&] { SecondsToFrame(engine, window, page, level1Drawn); });
        // The list counts as drawn at its first swapped frame.
        const double minimal = bench::BestSeconds(5, {}, [&] { SecondsToFrame(engine, window, list, [](QObject*) { return true; }); });
        bench::PrintRatio("amount-dashboard-open", open / minimal,
                          QStringLiteral("%1 ms the page to its first frame with level 1 / %2 ms a ListView of its rows' texts")
                              .arg(open * 1000, 0, 'f', 1).arg(minimal * 1000, 0, 'f', 1));
        SyncService::UseDatabase(nullptr);
    }
    DialogService::SetCurrent(nullptr);
    // sink is only tested here, and the line is printed only for an impossible total; this keeps
    // every summed read part of the program's result.
    if (sink == ~quint64(0))
        std::puts("");
    return 0;
}
