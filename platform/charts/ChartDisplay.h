#pragma once

#include <optional>

// The main display as the charts see it. Charts lay out in its physical pixels; a chart view
// scales that space to its item by the density (physical pixels per item unit). Each value is
// the injected one, else the environment's (FC_DISPLAY_WIDTH, FC_DISPLAY_DENSITY), else the
// primary screen's.
namespace ChartDisplay {

double Width();
double Density();

// std::nullopt goes back to the environment and the screen.
void SetWidth(std::optional<double> width);
void SetDensity(std::optional<double> density);

} // namespace ChartDisplay
