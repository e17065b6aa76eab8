#pragma once

#include <QString>

#include <functional>

// What the record pages' part of a pass shows: everything, or the few screens a pass in
// another appearance and language needs.
enum class RecordsTourScope { None, Essentials, Full };

// Drives the record tabs, the entries page, the upload, the period list and view page and the
// two pick lists as a user would, saving a screen after each step into `out` (names from
// `name`). The full scope also has `copyAppData(folder)` copy the app's data right after the
// upload and a removal ("app-data-after-upload") and after an edit-form save that follows
// them ("app-data-after-edit-save", its row waiting for the next upload). False, with a
// message, when a step does not do what it should.
bool TourRecords(const QString& out, const std::function<QString(const QString&)>& name, RecordsTourScope scope,
                 const std::function<void(const QString&)>& copyAppData);

// The number of the signed-in user's first undated record with the section-A item of Lookup4.
QString FirstSectionARecordNumber();
