// One pass of the tour: the real application, offscreen, driven through its own pages. Fails on
// a page that does not load or on any QML warning.
#include "TourPass.h"
#include "TourDriver.h"
#include "RecordsTour.h"
#include "SummaryTour.h"

#include "core/App.h"
#include "core/AppShellRoutes.h"
#include "core/Routes.h"
#include "data/AppSettings.h"
#include "data/LocalDatabase.h"
#include "data/orm/DatabaseError.h"
#include "app/ios/AppDelegate.h"
#include "platform/services/SecureStore.h"
#include "platform/toolkit/Navigation.h"
#include "tools/common/TaskWait.h"
#include "tools/sample-server/SampleData.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

using namespace tour;

// Counted by the message handler over the whole pass but checked only at the end of Tour, so a QML
// warning still lets every screen be saved while turning the exit code to 1.
int qmlProblems = 0;

// Installed as Qt's message handler in RunTourPass. Counts any message above info level that comes
// from a category starting with "qml", or whose text names a ".qml:" location or starts with
// "qrc:"; debug and info messages never count. Every message, counted or not, is still echoed to
// stderr.
void CountQmlProblems(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool fromQml = context.category && QByteArray(context.category).startsWith("qml");
    const bool looksLikeQml = message.contains(QLatin1String(".qml:")) || message.startsWith(QLatin1String("qrc:"));
    if (type != QtDebugMsg && type != QtInfoMsg && (fromQml || looksLikeQml))
        ++qmlProblems;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// A sample navigation text for each route.
QList<QPair<QString, QString>> SampleNavigations()
{
    using namespace Routes;
    // One entry per route, each opened with an id of "0", then two extra entries for query forms
    // the plain list does not reach: the record editor addressed by number, and the row detail
    // with a section and two numbers. The labels become screen names after "route-".
    QList<QPair<QString, QString>> texts;
    for (const QString& route : All())
        texts.append({route, RouteQuery(route, IdQueryKey, QStringLiteral("0"))});
    texts.append({RecordEditRoute + QStringLiteral("-by-number"),
                  RouteQuery(RecordEditRoute, IdQueryKey, FirstSectionARecordNumber()) + QueryPair(KeyKindQueryKey, ByNumberTextKind)});
    texts.append({RowDetailRoute + QStringLiteral("-with-values"),
                  RouteQuery(RowDetailRoute, IdQueryKey, QStringLiteral("7")) + QueryPair(SectionQueryKey, QStringLiteral("North"))
                      + QueryPair(Number1QueryKey, QStringLiteral("3")) + QueryPair(Number2QueryKey, QStringLiteral("4"))});
    return texts;
}

// Copies every file under `from`, hidden ones included, to the same relative place under `to`,
// creating folders as needed. An existing target is removed first because QFile::copy does not
// overwrite; a copy that fails is passed over silently.
void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        QFile::copy(file, target);
    }
}

int Fail(const char* what)
{
    std::fprintf(stderr, "tour: %s\n", what);
    return 1;
}

// Turns an exception that escaped the pass into exit code 1. A null pointer, as from terminate
// without an active exception, gets a generic message; DatabaseError is caught before
// std::exception so failures of the local store are named as such.
int ReportError(const std::exception_ptr& error)
{
    if (!error) {
        std::fprintf(stderr, "tour: the pass ended abnormally\n");
        return 1;
    }
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError& failure) {
        std::fprintf(stderr, "tour: the local store failed: %s\n", failure.what());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tour: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "tour: an unknown error ended the pass\n");
    }
    return 1;
}

// Looks the user up in freshly generated demo data at demo scale for today's date. An empty answer
// means no demo user has that name.
QString PasswordOf(const QString& user)
{
    for (const SampleUser& demo : SampleUsers(SampleData::Generate(SampleScale::Demo, 1, QDate::currentDate()))) {
        if (demo.name == user)
            return demo.password;
    }
    return {};
}

// Drives one pass in a fixed order: launch, log-in page, sign-in, full synchronisation, sections,
// sample routes, then the record, dashboard, amount and summary tours, the account actions or one
// data copy, and finally the sectioned pages.
int Tour(const TourPass& pass, const QString& out, const TourWatch* watch)
{
    const QString password = PasswordOf(pass.user);
    if (password.isEmpty())
        return Fail("the pass's user is no demo user of the sample server");
    // In a measuring run the watcher hears of the start before launch, nothing is written to disk,
    // and every later Step reaches it.
    if (watch) {
        watch->started();
        KeepOutputs(false);
        ObserveSteps(watch->step);
    }
    Step(QStringLiteral("launch"));
    AppDelegate delegate;
    native::Application application(*qGuiApp);
    // Window() stays null when launching loaded no root object, so both checks are needed before
    // anything can be found or resized.
    if (!delegate.FinishedLaunching(application, {}) || !Window())
        return Fail("the application did not start");
    Window()->resize(pass.window);
    if (!WaitFor([] { return Find(QStringLiteral("logInButton")) != nullptr; }, 10000))
        return Fail("the log-in page did not appear");
    Save(out, QStringLiteral("01-login"));

    // Signs in through the log-in page (saving its filled form on the first sign-in).
    auto signIn = [&](const QString& user, const QString& secret, bool save) {
        // A null Find result makes TypeInto answer false, so a missing entry and an entry left
        // holding other text both end here.
        if (!TypeInto(Find(QStringLiteral("userNameEntry")), user) || !TypeInto(Find(QStringLiteral("passwordEntry")), secret)) {
            Fail("typing into the log-in page's entries did not fill them");
            return false;
        }
        if (save)
            Save(out, QStringLiteral("02-login-filled"));
        ClickCenter(Find(QStringLiteral("logInButton")));
        if (!WaitFor([] { return Find(QStringLiteral("appShell")) != nullptr; }, 30000)) {
            Fail("signing in did not open the shell");
            return false;
        }
        return true;
    };
    if (!signIn(pass.user, password, true))
        return 1;
    Step(QStringLiteral("the full synchronisation"));
    // The full synchronisation runs on behind the shell; the last list it fills is the level-2 units.
    if (!WaitFor([] { return !LocalDatabase::Instance().GetLevel2Units().isEmpty(); }, 60000))
        return Fail("the full synchronisation did not finish");

    // `name` pads the counter to two digits and then increments it: with screen at 3, "section-x"
    // gives "03-section-x" and the next call gets 04. It is captured by reference and handed to
    // every sub-tour, so numbering runs on without gaps or repeats; 01 and 02 belong to the log-in
    // page.
    int screen = 3;
    auto name = [&](const QString& what) { return QStringLiteral("%1-%2").arg(screen++, 2, 10, QLatin1Char('0')).arg(what); };
    for (const QString& section : {AppShellRoutes::MonthSummarySectionRoute(), AppShellRoutes::RecordTabsSectionRoute(),
                                   AppShellRoutes::MenuSectionRoute()}) {
        if (!GoTo(QStringLiteral("//") + section))
            return Fail("a section failed to open");
        Save(out, name(QStringLiteral("section-") + section));
    }
    for (const auto& [label, text] : SampleNavigations()) {
        if (!GoTo(text))
            return Fail("a route failed to open");
        Save(out, name(QStringLiteral("route-") + label));
        // Going back after each route makes every route start from the same page; a failed back
        // ends the pass.
        if (!GoTo(QStringLiteral("..")))
            return Fail("going back failed");
    }

    // sync() writes pending settings to their file before the folder holding it is copied; in a
    // measuring run nothing is copied.
    auto copySettings = [&](const QString& folder) {
        if (!KeepsOutputs())
            return;
        QSettings settings;
        settings.sync();
        CopyFolder(QFileInfo(settings.fileName()).path(), QDir(out).filePath(folder));
    };
    // Copies the whole app data folder into out/folder with the settings in folder/settings. It is
    // passed to the record and account tours so that they can take these copies at their own
    // points.
    auto copyAppData = [&](const QString& folder) {
        if (!KeepsOutputs())
            return;
        // Everything written so far goes into the database file itself before it is copied.
        LocalDatabase::Instance().Connection().Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        CopyFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), QDir(out).filePath(folder));
        copySettings(folder + QStringLiteral("/settings"));
    };
    if (!TourRecords(out, name, pass.records, copyAppData))
        return Fail("the record pages' tour failed");
    if (!TourDashboards(out, name, pass.dashboards))
        return Fail("the dashboards' tour failed");
    if (!TourAmountDashboard(out, name, pass.amount))
        return Fail("the amount dashboard's tour failed");
    if (!TourSummary(out, name))
        return Fail("the summary's tour failed");

    // Only a full records scope tours the account page, and that tour ends signed in as the other
    // user: "zoë" goes to "alex", any other user to "zoë". Every other scope copies app data once
    // here instead.
    if (pass.records == RecordsTourScope::Full) {
        const QString next = pass.user == QStringLiteral("zoë") ? QStringLiteral("alex") : QStringLiteral("zoë");
        if (!TourAccountActions(out, name, copyAppData, next, PasswordOf(next)))
            return Fail("the account page's tour failed");
    } else {
        copyAppData(QStringLiteral("app-data"));
    }

    // Another user in the same app: sign out, then in again through the log-in page.
    auto signInAs = [&](const QString& user) {
        // Signs out, waits up to ten seconds for the log-in page, signs in without saving the
        // filled form, then lets the shell settle for 1.5 seconds. TourSections gets it for its
        // own user switches.
        Step(QStringLiteral("signing out"));
        App::Instance()->SignOut();
        return WaitFor([] { return Find(QStringLiteral("logInButton")) != nullptr; }, 10000)
            && signIn(user, PasswordOf(user), false) && Settled(1500);
    };
    // The account's tour ends signed in as the next user: the sectioned pages start as this pass's.
    if (pass.sections != SectionsTourScope::None && pass.records == RecordsTourScope::Full && !signInAs(pass.user))
        return Fail("signing in again as the pass's user failed");
    if (!TourSections(out, name, pass.sections, signInAs))
        return Fail("the sectioned pages' tour failed");
    // What the sectioned pages leave in the settings (remembered filters, report period).
    if (pass.sections != SectionsTourScope::None)
        copySettings(QStringLiteral("settings-after-sections"));
    // Checked only after every tour, so the screens are kept; this path answers 1 without telling
    // the watcher the pass ended.
    if (qmlProblems > 0) {
        std::fprintf(stderr, "tour: %d QML warnings or errors\n", qmlProblems);
        return 1;
    }
    if (watch)
        watch->ended();
    // Because `name` increments after use, screen - 1 is the last number handed out, which counts
    // the two log-in screens; after "39-…" screen is 40 and the line reads 39 screens.
    std::printf("pass %s complete: %d screens in %s\n", qPrintable(pass.folder), screen - 1, qPrintable(out));
    return 0;
}

} // namespace

// Order matters here: the platform variable must be set before QGuiApplication exists, and the
// handler goes in first so that warnings during start-up are counted too. The organisation and
// application names decide where QSettings and AppDataLocation point, which the copies in Tour
// read. A measuring run keeps the password in an in-memory store instead of the keychain.
int RunTourPass(char** argv, const TourPass& pass, const QString& folder, const TourWatch* watch)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(CountQmlProblems);
    // An error thrown inside an event handler cannot reach the catch below through the event
    // loop; it ends the pass here with the same report instead of an abort.
    std::set_terminate([] { std::_Exit(ReportError(std::current_exception())); });
    QDir().mkpath(folder);

    int qtArgc = 1; // the pass's own arguments are no Qt options
    QGuiApplication qt(qtArgc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvix"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvix"));
    if (watch)
        AppSettings::SetSecureStore(std::make_shared<InMemorySecureStore>());
    else
        AppSettings::SetSecureStore(std::make_shared<KeychainSecureStore>(QStringLiteral("Tarvix")));
    // Exceptions thrown directly out of Tour get the same report that the terminate handler gives
    // for those escaping event handlers.
    try {
        return Tour(pass, folder, watch);
    } catch (...) {
        return ReportError(std::current_exception());
    }
}
