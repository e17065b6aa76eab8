#pragma once

#include <QString>

#include <functional>

// What the dashboards' part of a pass shows, by the signed-in user's scope.
enum class DashboardsTourScope { None, Full, Level1, Level2, Own, Essentials };

// Drives the menu, the count dashboard and its report filter as a user would, saving a screen
// after each step into `out` (names from `name`). False, with a message, when a step fails.
bool TourDashboards(const QString& out, const std::function<QString(const QString&)>& name, DashboardsTourScope scope);
