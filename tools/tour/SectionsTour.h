#pragma once

#include <QString>

#include <functional>

// What the sectioned pages' part of a pass shows: nothing, the signed-in user's sectioned charts
// and breakdown list only, or everything (popup, both row details, a breakdown detail, the
// sectioned list) followed by the same screens of further users signed in in the same app.
enum class SectionsTourScope { None, Basic, Full };

// Drives the sectioned charts, the section filter, the row details, the breakdown list and its
// detail and the sectioned list as a user would, saving a screen after each step into `out`
// (names from `name`). `signInAs` signs out and in again as another demo user. False, with a
// message, when a step does not do what it should.
bool TourSections(const QString& out, const std::function<QString(const QString&)>& name, SectionsTourScope scope,
                  const std::function<bool(const QString& user)>& signInAs);
