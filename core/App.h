#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

class DatabaseError;
class QQmlEngine;
class QJSEngine;

// The running application: its resources (the shared dictionaries, the theme colour keys),
// the language, and the main page, which is the log-in page or the navigation shell.
class App : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The page the window shows: the log-in page or the shell.
    Q_PROPERTY(QUrl MainPage READ MainPage NOTIFY MainPageChanged)
    // A colour that follows the platform's appearance while the app runs (accent when light).
    Q_PROPERTY(QColor AppearanceColor READ AppearanceColor NOTIFY AppearanceColorChanged)

public:
    // One merged resource dictionary: its source path and the loaded dictionary.
    struct MergedDictionary
    {
        QString source;
        QObject* dictionary = nullptr;
    };

    static inline const QString Name = QStringLiteral("Tarvix");
    static inline const QString Version = QStringLiteral("0.1");
    // The alert of a sign-out whose clearing of the local data failed (the user stays signed in).
    static inline const QString SignOutFailedAlert =
        QStringLiteral("Signing out failed: the local data could not be removed. Please try again.");
    static inline const QString SignOutFailedAlertAlternate =
        QStringLiteral("Abmelden fehlgeschlagen: Die lokalen Daten konnten nicht entfernt werden. Bitte erneut versuchen.");
    // The alert of a sign-out that removed the local data but not every stored sign-in detail.
    static inline const QString SignOutIncompleteAlert =
        QStringLiteral("You are signed out, but some stored sign-in details could not be removed.");
    static inline const QString SignOutIncompleteAlertAlternate =
        QStringLiteral("Sie sind abgemeldet, aber einige gespeicherte Anmeldedaten konnten nicht entfernt werden.");
    static inline const QUrl LoginPageUrl{QStringLiteral("qrc:/qt/qml/FieldClient/Core/LoginPage.qml")};
    static inline const QUrl AppShellUrl{QStringLiteral("qrc:/qt/qml/FieldClient/Core/AppShell.qml")};

    // Decides theme, language and first page; the first App becomes the instance.
    explicit App(QQmlEngine& engine, QObject* parent = nullptr);
    ~App() override;

    static App* Instance();
    static App* create(QQmlEngine*, QJSEngine*); // QML shares the instance

    // Loads the nine shared dictionaries in merge order.
    void InitializeComponent();
    const QList<MergedDictionary>& MergedDictionaries() const { return m_merged; }
    // The lifecycle hooks of the platform. Once the main window is loaded: opens the store
    // after its first frame.
    void OnStart();
    void OnSleep() {}
    void OnResume() {}

    QUrl MainPage() const { return m_mainPage; }
    void SetMainPage(const QUrl& page);
    void ShowShell() { SetMainPage(AppShellUrl); }
    void ShowLogin() { SetMainPage(LoginPageUrl); }
    // Stops what the session started from writing, clears the user's local data (one
    // transaction, on the store's writer, behind the loading indicator), settings and report
    // filters and shows the log-in page once the clear has ended. When the clear fails nothing
    // else changes and the user stays signed in, with one alert; a failure after it still
    // signs out, with one alert.
    QCoro::Task<> SignOut();
    // The settings back to signed out; a failure (of the credential store) is recorded and
    // answered false.
    static bool ResetSessionSettings();
    QColor AppearanceColor() const;
    // Tells the user once per start that the local store cannot be used (the store's error hook
    // calls this on the UI thread, whichever thread failed).
    void ReportStoreError(const DatabaseError& error);
    // That alert's text in the current language: the file's name, why it failed, and SQLite's
    // own message in brackets where there is one.
    static QString StoreErrorText(const DatabaseError& error);
    // The same without the file's name or SQLite's words: the answer of an action that the
    // store failed, for the user alone.
    static QString StoreErrorSentence(const DatabaseError& error);

    // While a hold lives, the store's alert waits: the action that holds it may tell of the
    // failure in its own alert. Released, the waiting alert shows, unless the holder told.
    class StoreAlertHold
    {
    public:
        StoreAlertHold();
        ~StoreAlertHold() { Release(false); }
        StoreAlertHold(const StoreAlertHold&) = delete;
        StoreAlertHold& operator=(const StoreAlertHold&) = delete;
        void Release(bool told);

    private:
        QPointer<App> m_app;
    };

signals:
    void MainPageChanged();
    void AppearanceColorChanged();

private:
    const QObject* Palette() const; // the first merged dictionary whose source names the palette
    void OpenStore();
    QCoro::Task<> ClearBeforeShell();

    bool m_storeErrorShown = false;
    int m_storeAlertHolds = 0;
    QString m_heldStoreAlert;
    // The settings name an account whose change ended before the previous one's rows were
    // cleared: the shell waits for that clear.
    bool m_clearBeforeShell = false;

    QQmlEngine& m_engine;
    QList<MergedDictionary> m_merged;
    QUrl m_mainPage;
    static QPointer<App> s_instance;
};
