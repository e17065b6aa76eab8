/*
 * Resolves display width and density in a fixed order: the injected value, then a positive
 * environment variable, then the primary screen, then a fixed fallback. Injected values live in
 * file-level optionals that SetWidth and SetDensity set or clear.
 */
#include "ChartDisplay.h"

#include <QGuiApplication>
#include <QScreen>

namespace ChartDisplay {
namespace {

std::optional<double> g_width;
std::optional<double> g_density;

std::optional<double> FromEnvironment(const char* name)
{
    bool ok = false;
    const double value = qEnvironmentVariable(name).toDouble(&ok);
    // Unparsable, zero and negative values count as unset.
    return ok && value > 0 ? std::optional<double>(value) : std::nullopt;
}

QScreen* Screen()
{
    // Without a QGuiApplication no screen is consulted and the fallbacks apply.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

double Width()
{
    if (g_width)
        return *g_width;
    if (const auto value = FromEnvironment("FC_DISPLAY_WIDTH"))
        return *value;
    // Physical pixels are logical width times the pixel ratio: 390 × 3 = 1170.
    if (QScreen* screen = Screen())
        return screen->geometry().width() * screen->devicePixelRatio();
    return 1080; // no screen at all: a common phone width
}

double Density()
{
    if (g_density)
        return *g_density;
    if (const auto value = FromEnvironment("FC_DISPLAY_DENSITY"))
        return *value;
    if (QScreen* screen = Screen())
        return screen->devicePixelRatio();
    return 1;
}

void SetWidth(std::optional<double> width)
{
    // A zero or negative value clears the injection as nullopt does.
    g_width = width && *width > 0 ? width : std::nullopt;
}

void SetDensity(std::optional<double> density)
{
    g_density = density && *density > 0 ? density : std::nullopt;
}

} // namespace ChartDisplay
