#pragma once

#include <QRgb>

// Colours of chart texts: each readable (4.5:1) against what it stands on, in either appearance.
namespace ChartColors {

// The WCAG contrast ratio of two opaque colours, 1 to 21.
double Contrast(QRgb a, QRgb b);

// What the charts stand on: the theme's surface colour.
QRgb Background();
// Legend, axis and item label texts on that background.
QRgb TextColor();
// Black or white, whichever reads better on a fill.
QRgb TextOn(QRgb fill);
// A colour of the same hue as `color`, darkened or lightened until it reads on `background`.
QRgb ReadableOn(QRgb color, QRgb background);

} // namespace ChartColors
