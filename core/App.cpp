#include "App.h"

#include "Localization.h"
#include "ThemeTable.h"
#include "data/AppSettings.h"
#include "data/LocalDatabase.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PlatformInfo.h"
#include "platform/toolkit/DialogService.h"
#include "server/SessionGeneration.h"
#include "server/SyncService.h"

#include <QCoreApplication>
#include <QTimer>

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QQmlEngine>

#include <memory>

QPointer<App> App::s_instance;

namespace {

// The shared dictionaries in merge order, by source path.
const char* const kDictionarySources[] = {
    "FieldClient/Shared/ColorDictionary.qml", "FieldClient/Shared/StringDictionary.qml",
    "FieldClient/Shared/LabelStyles.qml",     "FieldClient/Shared/SeparatorStyles.qml",
    "FieldClient/Shared/ButtonStyles.qml",    "FieldClient/Shared/EntryStyles.qml",
    "FieldClient/Shared/PickerStyles.qml",    "FieldClient/Shared/LabelTextStyles.qml",
    "FieldClient/Shared/SegmentedStyles.qml",
};
const QString kPaletteSourceMarker = QStringLiteral("ColorDictionary");

QObject* LoadDictionary(QQmlEngine& engine, const QString& source)
{
    // A dictionary of values is the module's singleton named after its file; a dictionary of
    // styles has no object of its own (its styles are components used by name).
    const QString name = source.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    const int typeId = qmlTypeId("FieldClient.Shared", 1, 0, name.toUtf8().constData());
    return typeId < 0 ? nullptr : engine.singletonInstance<QObject*>(typeId);
}

// A signed-in session needs its password: without one (or without a credential store) every
// download would fail, so the log-in page comes first.
bool HasSession()
{
    if (AppSettings::LoginRequired())
        return false;
    try {
        return !AppSettings::Password().isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

// Runs on the failing thread (the sync writer's too): the alert waits for the UI thread.
void PostStoreError(const DatabaseError& error)
{
    QCoreApplication* core = QCoreApplication::instance();
    if (!core)
        return;
    QMetaObject::invokeMethod(
        core,
        [error] {
            if (App* app = App::Instance())
                app->ReportStoreError(error);
        },
        Qt::QueuedConnection);
}

// The user's rows cleared on the writer; a failure is recorded and answered false.
QCoro::Task<bool> ClearUserDataRecordingFailure()
{
    try {
        co_await SyncService::ClearUserData();
        co_return true;
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
    }
    co_return false;
}

} // namespace

App::App(QQmlEngine& engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    CrashReporter::Instance().SetCollectionEnabled(true);
    InitializeComponent();
    PlatformInfo* platform = PlatformInfo::Instance();
    ThemeTable::Apply(platform->RequestedAppearance() == PlatformInfo::Dark, Palette());
    connect(platform, &PlatformInfo::AppearanceChanged, this, &App::AppearanceColorChanged);
    Localization::SetLanguage(platform->LanguageCode());
    if (!s_instance)
        s_instance = this;
    LocalDatabase::SetErrorHook(&PostStoreError);
    const bool signedIn = HasSession();
    m_clearBeforeShell = signedIn && AppSettings::StoreHoldsAnotherAccount();
    // Until that clear has ended no page shows: neither would be right before it.
    if (!m_clearBeforeShell)
        SetMainPage(signedIn ? AppShellUrl : LoginPageUrl);
}

void App::OnStart()
{
    // A damaged store shows at start, not at the first save; but the first frame does not wait
    // for the file and its tables.
    auto* engine = qobject_cast<QQmlApplicationEngine*>(&m_engine);
    auto* window = engine ? qobject_cast<QQuickWindow*>(engine->rootObjects().value(0)) : nullptr;
    if (!window) {
        QTimer::singleShot(0, this, &App::OpenStore);
        return;
    }
    // Queued: the frame may come from the render thread, and its swap is not held up.
    connect(window, &QQuickWindow::frameSwapped, this, &App::OpenStore,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

App::~App()
{
    if (s_instance != this)
        return;
    LocalDatabase::SetErrorHook(nullptr); // no alert may be posted to an app that is gone
    SyncService::CloseStore(); // the pages have gone before the app
}

App* App::Instance()
{
    return s_instance.data();
}

App* App::create(QQmlEngine*, QJSEngine*)
{
    App* app = Instance();
    if (app)
        QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    return app;
}

void App::InitializeComponent()
{
    // Importing the dictionaries' module once is what registers their types.
    QQmlComponent importer(&m_engine);
    importer.setData("import QtQml\nimport FieldClient.Shared\nQtObject {}", QUrl());
    std::unique_ptr<QObject> probe(importer.create());
    m_merged.clear();
    for (const char* source : kDictionarySources) {
        const QString path = QString::fromLatin1(source);
        m_merged.append({path, LoadDictionary(m_engine, path)});
    }
}

const QObject* App::Palette() const
{
    const auto palette = std::find_if(m_merged.cbegin(), m_merged.cend(), [](const MergedDictionary& d) {
        return d.source.contains(kPaletteSourceMarker);
    });
    return palette == m_merged.cend() ? nullptr : palette->dictionary;
}

void App::SetMainPage(const QUrl& page)
{
    if (m_mainPage == page) {
        // A new shell or log-in page replaces the current one even when it is the same kind.
        m_mainPage = QUrl();
        emit MainPageChanged();
    }
    m_mainPage = page;
    emit MainPageChanged();
}

QCoro::Task<> App::SignOut()
{
    SessionGeneration::Advance();
    DialogService::Current()->ShowLoading(Localization::Current()->LoadingText + Localization::LoadingSuffix,
                                          DialogService::DarkMask);
    StoreAlertHold storeAlerts; // the clear's own failure has its alert
    const QPointer<App> self(this);
    const bool cleared = co_await ClearUserDataRecordingFailure();
    if (!self)
        co_return; // the app ended meanwhile
    if (DialogService* dialogs = DialogService::Current())
        dialogs->HideLoading();
    // A failed clear: its alert tells of it, the store's own alert would be a second one.
    storeAlerts.Release(!cleared);
    if (!cleared) {
        DialogService::Current()->Alert(Localization::IsAlternate() ? SignOutFailedAlertAlternate : SignOutFailedAlert, Name);
        co_return;
    }
    // The data is gone: whatever fails from here on, the user ends signed out.
    const bool reset = ResetSessionSettings();
    AppSettings::ClearReportFilters();
    ShowLogin();
    if (!reset)
        DialogService::Current()->Alert(Localization::IsAlternate() ? SignOutIncompleteAlertAlternate : SignOutIncompleteAlert,
                                        Name);
}

bool App::ResetSessionSettings()
{
    try {
        AppSettings::ResetSession();
        return true;
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
        return false;
    }
}

void App::OpenStore()
{
    try {
        // Before anything counts pending rows: entries of a new form that never saved.
        SyncService::Database().DeleteOrphanedWaitingEntries();
    } catch (const std::exception&) {
        // Reported through the store's hook; pages and steps meet the error again.
    }
    if (m_clearBeforeShell)
        ClearBeforeShell();
}

QCoro::Task<> App::ClearBeforeShell()
{
    // The previous account's rows go as at sign-out, on the writer; they are never shown or
    // uploaded as this account's.
    const QPointer<App> self(this);
    const bool cleared = co_await ClearUserDataRecordingFailure();
    if (!self)
        co_return;
    m_clearBeforeShell = false;
    if (!cleared) {
        ShowLogin(); // the store's alert tells; the next start tries again
        co_return;
    }
    AppSettings::SetStoreAccountId(AppSettings::UserId());
    ShowShell();
}

App::StoreAlertHold::StoreAlertHold()
    : m_app(Instance())
{
    if (m_app)
        ++m_app->m_storeAlertHolds;
}

void App::StoreAlertHold::Release(bool told)
{
    App* app = std::exchange(m_app, nullptr);
    if (!app)
        return;
    --app->m_storeAlertHolds;
    if (told)
        app->m_storeErrorShown = true;
    if (app->m_storeAlertHolds > 0)
        return;
    const QString held = std::exchange(app->m_heldStoreAlert, {});
    if (!held.isEmpty() && !app->m_storeErrorShown) {
        app->m_storeErrorShown = true;
        DialogService::Current()->Alert(held, Name);
    }
}

void App::ReportStoreError(const DatabaseError& error)
{
    if (m_storeErrorShown || this != Instance())
        return;
    if (m_storeAlertHolds > 0) {
        if (m_heldStoreAlert.isEmpty())
            m_heldStoreAlert = StoreErrorText(error);
        return;
    }
    m_storeErrorShown = true;
    DialogService::Current()->Alert(StoreErrorText(error), Name);
}

namespace {

// Why the store failed, in the current language.
QString StoreCause(const DatabaseError& error)
{
    const LocalizedTexts& texts = *Localization::Current();
    switch (error.Kind()) {
    case DatabaseError::Cause::Damaged: return texts.StoreDamagedText;
    case DatabaseError::Cause::StorageFull: return texts.StoreFullText;
    case DatabaseError::Cause::ReadOnly: return texts.StoreReadOnlyText;
    case DatabaseError::Cause::InputOutput: return texts.StoreInputOutputText;
    case DatabaseError::Cause::NewerVersion: return texts.StoreNewerVersionText;
    case DatabaseError::Cause::Other: break;
    }
    return texts.StoreOtherText;
}

} // namespace

QString App::StoreErrorText(const DatabaseError& error)
{
    QString cause = StoreCause(error);
    // Only SQLite's own words follow, for support; the app's findings are the sentence itself.
    if (error.Code() != 0 && !error.Detail().isEmpty())
        cause += QStringLiteral(" (%1)").arg(error.Detail());
    return QStringLiteral("%1\n\n%2\n%3").arg(Localization::Current()->StoreAlertText, error.File(), cause);
}

QString App::StoreErrorSentence(const DatabaseError& error)
{
    return QStringLiteral("%1\n\n%2").arg(Localization::Current()->StoreAlertText, StoreCause(error));
}

QColor App::AppearanceColor() const
{
    const QObject* colors = Palette();
    const char* key = PlatformInfo::Instance()->DarkMode() ? "DarkGrey" : "Accent";
    return colors ? colors->property(key).value<QColor>() : QColor();
}
