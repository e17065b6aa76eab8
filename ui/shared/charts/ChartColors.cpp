/*
 * Picks chart text colours by contrast of relative luminance. Channel linearises one sRGB channel,
 * Luminance weights the three, and Contrast divides the lighter plus 0.05 by the darker plus 0.05.
 */
#include "ChartColors.h"

#include "core/Theme.h"
#include "core/ThemeTable.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace ChartColors {
namespace {

constexpr double MinContrast = 4.5;

double Channel(int value)
{
    const double c = value / 255.0;
    // Worked: 255 gives c = 1 and a channel of 1, so white has luminance 1 and black 0, and their
    // contrast is 1.05 / 0.05 = 21.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb color)
{
    return 0.2126 * Channel(qRed(color)) + 0.7152 * Channel(qGreen(color)) + 0.0722 * Channel(qBlue(color));
}

} // namespace

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb Background()
{
    return Theme::Instance()->SurfaceColor().rgba();
}

QRgb TextColor()
{
    // The label colours of both appearances; the light one is too pale for small chart texts.
    static const QRgb light = QColor::fromString(QStringLiteral("#4A515E")).rgba();
    static const QRgb dark = QColor::fromString(ThemeTable::DarkLabelTextColor).rgba();
    const QRgb background = Background();
    // A tie goes to the light colour.
    return Contrast(light, background) >= Contrast(dark, background) ? light : dark;
}

QRgb TextOn(QRgb fill)
{
    return Contrast(qRgb(0, 0, 0), fill) >= Contrast(qRgb(255, 255, 255), fill) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

QRgb ReadableOn(QRgb color, QRgb background)
{
    QColor c = QColor::fromRgba(color);
    // A background with luminance over 0.18 makes the colour darker, else lighter, by 12 % a step.
    // The loop stops once 4.5:1 is reached or after 20 steps, whichever comes first.
    const bool darken = Luminance(background) > 0.18;
    for (int step = 0; step < 20 && Contrast(c.rgba(), background) < MinContrast; ++step)
        c = darken ? c.darker(112) : c.lighter(112);
    return c.rgba();
}

} // namespace ChartColors
