/*
 * Fills PlatformInfo's values from the running platform and lets an environment variable override
 * each one. The constructor calls Reload once. Reload takes the platform name and language, reads
 * the primary screen only when a GUI application exists, then applies the numeric overrides. The
 * appearance goes through SetRequestedAppearance, so listeners hear about a change.
 */
#include "PlatformInfo.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QtGlobal>

namespace {

// The name is fixed per build by compile-time macros. Android is tested before Linux because Qt
// also defines Q_OS_LINUX on Android.
QString DefaultPlatformName()
{
#if defined(Q_OS_IOS)
    return QStringLiteral("ios");
#elif defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QStringLiteral("unix");
#endif
}

// The C locale (LANG=C) has no real language; it reads as English.
QString SystemLanguageCode()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return QStringLiteral("en");
    // Any real language yields its ISO 639-1 two-letter code; German, for example, gives "de".
    return QLocale::languageToCode(system.language(), QLocale::ISO639Part1);
}

int ParseAppearance(const QString& text)
{
    // Matching ignores case and surrounding spaces, so " Dark " gives Dark and "1" gives Light.
    // Anything else, including empty text, is Unspecified.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("2") || t == QLatin1String("dark"))
        return PlatformInfo::Dark;
    if (t == QLatin1String("1") || t == QLatin1String("light"))
        return PlatformInfo::Light;
    return PlatformInfo::Unspecified;
}

// Returns the variable parsed as T when it parses and passes the range check, else fallback. Ints
// accept zero but doubles must be positive, so FC_DISPLAY_WIDTH=0 forces a width of 0 while
// FC_DISPLAY_DENSITY=0 keeps the screen's density. An unset variable or "abc" keeps the fallback.
template <class T>
T Override(const char* name, T fallback)
{
    bool ok = false;
    const QString text = qEnvironmentVariable(name);
    if constexpr (std::is_same_v<T, int>) {
        const int v = text.toInt(&ok);
        return ok && v >= 0 ? v : fallback;
    } else {
        const double v = text.toDouble(&ok);
        return ok && v > 0 ? v : fallback;
    }
}

} // namespace

PlatformInfo* PlatformInfo::Instance()
{
    static PlatformInfo* instance = new PlatformInfo; // lives for the process, like the app
    return instance;
}

PlatformInfo::PlatformInfo()
{
    Reload();
}

void PlatformInfo::SetRequestedAppearance(int appearance)
{
    // Any other number, such as 7, becomes Unspecified. Setting the value already held emits
    // nothing.
    const int value = (appearance == Light || appearance == Dark) ? appearance : Unspecified;
    if (value == m_appearance)
        return;
    m_appearance = value;
    emit AppearanceChanged();
}

void PlatformInfo::Reload()
{
    const QString platform = qEnvironmentVariable("FC_PLATFORM").trimmed().toLower();
    m_platform = platform.isEmpty() ? DefaultPlatformName() : platform;

    const QString language = qEnvironmentVariable("FC_LANGUAGE").trimmed();
    m_language = language.isEmpty() ? SystemLanguageCode() : language;

    double density = 1.0;
    int width = 0;
    int height = 0;
    // The qobject_cast checks that the application is a QGuiApplication. Under a plain
    // QCoreApplication there is no screen, so density stays 1.0 and both sizes stay 0 unless
    // overridden.
    if (const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen()
                                    : nullptr) {
        density = screen->devicePixelRatio();
        // Screen sizes are logical pixels, so multiplying by the density gives physical pixels:
        // 1440×900 at 2.0 becomes 2880×1800, rounded.
        width = qRound(screen->size().width() * density);
        height = qRound(screen->size().height() * density);
    }
    m_density = Override("FC_DISPLAY_DENSITY", density);
    m_width = Override("FC_DISPLAY_WIDTH", width);
    m_height = Override("FC_DISPLAY_HEIGHT", height);

    // This runs on every Reload, so unsetting FC_APPEARANCE returns a forced appearance to
    // Unspecified and emits the change.
    SetRequestedAppearance(ParseAppearance(qEnvironmentVariable("FC_APPEARANCE")));
}
