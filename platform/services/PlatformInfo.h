#pragma once

#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

// What the app asks of the platform at start-up: its name, the requested appearance, the
// language of the current culture and the main display's size and density. Each value can be
// forced by an environment variable for tests and tours (FC_PLATFORM, FC_APPEARANCE,
// FC_LANGUAGE, FC_DISPLAY_WIDTH, FC_DISPLAY_HEIGHT, FC_DISPLAY_DENSITY). Qt 6.4 has no
// colour-scheme query, so the appearance is unspecified unless forced or set by a device head.
class PlatformInfo : public QObject
{
    Q_OBJECT
    // "ios", "android", "linux", "windows", "macos", ... (lower case, like Qt.platform.os).
    Q_PROPERTY(QString PlatformName READ PlatformName CONSTANT)
    // 0 unspecified, 1 light, 2 dark.
    Q_PROPERTY(int RequestedAppearance READ RequestedAppearance NOTIFY AppearanceChanged)
    // True while the requested appearance is dark; follows live changes.
    Q_PROPERTY(bool DarkMode READ DarkMode NOTIFY AppearanceChanged)
    // Two-letter code of the current culture's language ("en", "de").
    Q_PROPERTY(QString LanguageCode READ LanguageCode CONSTANT)
    // The main display in physical pixels, and physical pixels per logical pixel.
    Q_PROPERTY(int DisplayWidth READ DisplayWidth CONSTANT)
    Q_PROPERTY(int DisplayHeight READ DisplayHeight CONSTANT)
    Q_PROPERTY(double DisplayDensity READ DisplayDensity CONSTANT)

public:
    enum Appearance { Unspecified = 0, Light = 1, Dark = 2 };
    Q_ENUM(Appearance)

    static PlatformInfo* Instance();
    // QML shares the one instance; defined with the QML type in the toolkit (PlatformQml.cpp).
    static PlatformInfo* create(QQmlEngine*, QJSEngine*);

    QString PlatformName() const { return m_platform; }
    int RequestedAppearance() const { return m_appearance; }
    bool DarkMode() const { return m_appearance == Dark; }
    QString LanguageCode() const { return m_language; }
    int DisplayWidth() const { return m_width; }
    int DisplayHeight() const { return m_height; }
    double DisplayDensity() const { return m_density; }

    // A device head that learns of an appearance change reports it here.
    void SetRequestedAppearance(int appearance);
    // Reads the platform and the overrides again (tests change the environment).
    void Reload();

signals:
    void AppearanceChanged();

private:
    PlatformInfo();

    QString m_platform;
    int m_appearance = Unspecified;
    QString m_language;
    int m_width = 0;
    int m_height = 0;
    double m_density = 1.0;
};
