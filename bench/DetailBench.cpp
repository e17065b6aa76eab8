// record-detail-open: the detail form's page, created from its route's QML with the record's
// key and kind as the shell hands them, until the first frame that shows the record; over a
// store of 200 000 records against a store holding only that record (median of 25 runs each).
#include "BenchCommon.h"

#include "core/AppShellRoutes.h"
#include "core/Routes.h"
#include "core/ThemeTable.h"
#include "server/SyncService.h"
#include "ui/shared/ColorDictionary.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// Milliseconds from creating the page to the first frame swapped after it shows the record;
// negative when the record never showed.
double OpenMs(QQmlEngine& engine, QQuickWindow& window, const QString& number, const QString& textA)
{
    QElapsedTimer timer;
    timer.start();
    QQmlComponent component(&engine, AppShellRoutes::PageFor(Routes::RecordDetailRoute));
    auto* page = qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext()));
    if (!page)
        return -1;
    page->setParentItem(window.contentItem());
    page->setSize(window.size());
    component.completeCreate();
    QObject* vm = page->property("vm").value<QObject*>();
    vm->setProperty("RecordKey", number); // as the shell applies them: the key, then the kind
    vm->setProperty("RecordKeyKind", Routes::ByNumberTextKind);
    // The record is read on the store's reader thread: it shows once that read is back.
    QDeadlineTimer deadline(10000);
    bool shown = false;
    while (!(shown = vm->property("TextA").toString() == textA) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window.requestUpdate();
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown ? ms : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::Init(argc, argv);
    const int count = bench::Rows(200'000), runs = bench::Runs(25);
    ThemeTable::Apply(false, ColorDictionary::Instance());
    QTemporaryDir folder;
    const QList<Record> records = bench::MakeRecords(count);
    const Record& target = records[count / 2];
    LocalDatabase full(folder.filePath(QStringLiteral("full.db3")));
    full.SaveRecords(records);
    LocalDatabase single(folder.filePath(QStringLiteral("single.db3")));
    single.SaveRecords({target});

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(390, 844);
    window.show();

    std::vector<double> fullMs, singleMs;
    for (int run = 0; run < runs + 1; ++run) { // the first pair warms the caches, untimed
        for (LocalDatabase* database : {&full, &single}) {
            SyncService::UseDatabase(database);
            const double ms = OpenMs(engine, window, target.Number, target.TextA);
            if (ms < 0) {
                std::fprintf(stderr, "record-detail-open: the record did not show\n");
                return 1;
            }
            if (run > 0)
                (database == &full ? fullMs : singleMs).push_back(ms);
        }
    }
    SyncService::UseDatabase(nullptr);
    const double withAll = Median(fullMs), alone = Median(singleMs);
    bench::PrintRatio("record-detail-open", withAll / alone,
                      QStringLiteral("median %1 ms with %2 records stored / %3 ms with only that record")
                          .arg(withAll, 0, 'f', 1).arg(count).arg(alone, 0, 'f', 1));
    return 0;
}
