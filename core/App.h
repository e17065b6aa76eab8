#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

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
    // The lifecycle hooks of the platform; nothing to do.
    void OnStart() {}
    void OnSleep() {}
    void OnResume() {}

    QUrl MainPage() const { return m_mainPage; }
    void SetMainPage(const QUrl& page);
    void ShowShell() { SetMainPage(AppShellUrl); }
    void ShowLogin() { SetMainPage(LoginPageUrl); }
    QColor AppearanceColor() const;

signals:
    void MainPageChanged();
    void AppearanceColorChanged();

private:
    const QObject* Palette() const; // the first merged dictionary whose source names the palette

    QQmlEngine& m_engine;
    QList<MergedDictionary> m_merged;
    QUrl m_mainPage;
    static QPointer<App> s_instance;
};
