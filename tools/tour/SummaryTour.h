#pragma once

#include <QString>

#include <functional>

// The monthly summary after a pull and the account page opened from its toolbar icon, saving
// a screen after each step into `out` (names from `name`). False, with a message, when a step
// does not do what it should.
bool TourSummary(const QString& out, const std::function<QString(const QString&)>& name);

// The account page's actions: the re-download and the local-store action, then sign-out;
// `copyAppData(folder)` runs just before the sign-out ("app-data") and after it
// ("app-data-after-sign-out"). Then `nextUser` signs in through the log-in page and their
// summary is saved.
bool TourAccountActions(const QString& out, const std::function<QString(const QString&)>& name,
                        const std::function<void(const QString&)>& copyAppData, const QString& nextUser,
                        const QString& nextPassword);
