#pragma once

#include <QString>

#include <functional>

// What the amount dashboard's part of a pass shows: the page as it opens; every panel with the
// filter popup and a month without data; or level 1 and level 3 only.
enum class AmountTourScope { Opening, Full, Essentials };

// Opens the amount dashboard as the pass's user and saves its screens into `out` (names from
// `name`). False, with a message, when a step does not do what it should.
bool TourAmountDashboard(const QString& out, const std::function<QString(const QString&)>& name, AmountTourScope scope);
