// record-edit-open: opening the edit form by route until the first frame after it shows the
// loaded record, with the large sample's 200 000 records stored, against the same with that
// record alone (same reference lists, pool filled).
// new-record-open: the same for the new record form, until its reserved number shows (from the
// filled pool: no server call).
// Both stores are opened once and take turns, run by run; each ratio is of the medians.
#include "BenchCommon.h"
#include "tools/common/TaskWait.h"

#include "app/ios/FormsApplicationDelegate.h"
#include "core/App.h"
#include "core/Routes.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "features/records/NewRecordViewModel.h"
#include "features/records/RecordEditViewModel.h"
#include "platform/toolkit/Navigation.h"
#include "server/SyncService.h"
#include "tools/sample-server/SampleData.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>

#include <algorithm>
#include <memory>

namespace {

template <class T>
T* Top()
{
    QQuickItem* page = Navigation::Current()->CurrentPage();
    return page ? qobject_cast<T*>(page->property("vm").value<QObject*>()) : nullptr;
}

// The reference lists every form reads, the pool, and `records`.
void Fill(LocalDatabase& database, SampleData data, const QList<Record>& records)
{
    database.SaveList(data.InfoRecords);
    database.SaveList(data.LookupsA);
    database.SaveList(data.LookupsB);
    database.SaveList(data.LookupsC);
    database.SaveList(data.LookupsD);
    database.SaveList(data.LookupsE);
    database.SaveList(data.LookupsF);
    database.SaveList(data.LookupsG);
    database.SaveList(data.LinkTriples);
    database.SaveRecords(records);
    database.SaveTexts({QStringLiteral("900001"), QStringLiteral("900002"), QStringLiteral("900003")});
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from the navigation's start to the first frame swapped after `shown` holds.
double OpenMs(QQuickWindow* window, const QString& route, const std::function<bool()>& shown)
{
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    QElapsedTimer timer;
    timer.start();
    // Not awaited here: the shell's push transition runs on after the first frame of the page.
    QCoro::Task<> navigation = Navigation::Current()->GoToAsync(route);
    if (!bench::WaitUntil(shown))
        return -1;
    swapped = false;
    window->update();
    const bool framed = bench::WaitUntil([&] { return swapped; });
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    TaskWait::Run(std::move(navigation), 20000);
    // Back, and let the page below settle before the next run.
    TaskWait::Run(Navigation::Current()->GoToAsync(Routes::BackRoute), 20000);
    bench::WaitUntil([] { return false; }, 300);
    return framed ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("HOME", folder.path().toUtf8());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    QGuiApplication qt(argc, argv);
    bench::Init(argc, argv);
    const int runs = bench::Runs(21);
    bench::UseSettingsIn(folder);

    const SampleData data = SampleData::Generate(bench::Smoke() ? SampleScale::Demo : SampleScale::Large, 1, QDate::currentDate());
    const UserAccount user = SampleUsers(data).first().account;
    AppSettings::SetUserId(user.Id);
    std::optional<Record> opened;
    for (const Record& record : data.Records) {
        if (record.UserId == user.Id && Record::IsServerNumber(record.Number)) {
            opened = record;
            break;
        }
    }
    if (!opened) {
        std::fprintf(stderr, "the sample has no record of its first demo user\n");
        return 1;
    }
    LocalDatabase large(folder.filePath(QStringLiteral("large.db3")));
    Fill(large, data, data.Records);
    LocalDatabase alone(folder.filePath(QStringLiteral("alone.db3")));
    Fill(alone, data, {*opened});
    SyncService::UseDatabase(&alone);

    QQmlApplicationEngine& engine = Forms::Engine(); // the app's own engine set-up
    auto app = std::make_unique<App>(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/Core/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    window->resize(390, 844);
    app->ShowShell();
    if (!bench::WaitUntil([] { return Navigation::Current() && Navigation::Current()->CurrentPage(); })) {
        std::fprintf(stderr, "the shell did not show\n");
        return 1;
    }
    bench::WaitUntil([] { return false; }, 500);

    const QString editRoute = Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, opened->Number)
                              + Routes::QueryPair(Routes::KeyKindQueryKey, Routes::ByNumberTextKind);
    const QString newRoute = Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, Formats::NoNumberMarker);
    const auto editShown = [] {
        auto* vm = Top<RecordEditViewModel>();
        return vm && vm->IsLoaded();
    };
    const auto newShown = [] {
        auto* vm = Top<NewRecordViewModel>();
        return vm && !vm->IsFillingFromPool() && vm->NumberText().startsWith(Formats::ServerNumberPrefix);
    };

    struct Bench
    {
        const char* name;
        QString route;
        std::function<bool()> shown;
        const char* what;
    };
    const Bench benches[] = {
        {"record-edit-open", editRoute, editShown, "the edit form's first frame with its record"},
        {"new-record-open", newRoute, newShown, "the new form's first frame with its reserved number"},
    };
    for (const Bench& b : benches) {
        QList<double> withAll, withOne;
        for (int run = 0; run < runs + 1; ++run) {
            // The two stores take turns at going first.
            const auto open = [&](LocalDatabase& store) {
                SyncService::UseDatabase(&store);
                return OpenMs(window, b.route, b.shown);
            };
            double all = 0, one = 0;
            if (run % 2)
                one = open(alone), all = open(large);
            else
                all = open(large), one = open(alone);
            if (all < 0 || one < 0) {
                std::fprintf(stderr, "%s: the form did not show\n", b.name);
                return 1;
            }
            if (run > 0) // the first run warms the caches
                withAll.append(all), withOne.append(one);
        }
        const double all = Median(withAll), one = Median(withOne);
        bench::PrintRatio(b.name, all / one,
                          QStringLiteral("%1 ms to %2 with %3 records stored / %4 ms with that record alone, median of %5")
                              .arg(all, 0, 'f', 1)
                              .arg(QString::fromLatin1(b.what))
                              .arg(data.Records.size())
                              .arg(one, 0, 'f', 1)
                              .arg(runs));
    }
    app.reset();
    Forms::Shutdown();
    SyncService::UseDatabase(nullptr);
    return 0;
}
