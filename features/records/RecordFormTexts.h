#pragma once

#include <QString>

// Fixed texts of the record forms, the same on every form and in every language.
namespace FormTexts {

// Title of every alert of the forms: the failed checks and the errors.
inline const QString AlertTitle = QStringLiteral("Record");
// Between day, month and year of the forms' date texts.
inline const QString DateTextSeparator = QStringLiteral(".");

// The question before the first Lookup5 choice is taken: text, the number text, text.
inline const QString ConfirmTextBefore = QStringLiteral("Set the result of record ");
inline const QString ConfirmTextAfter = QStringLiteral(" now? It is dated today.");
inline const QString ConfirmAcceptText = QStringLiteral("Set");
inline const QString ConfirmCancelText = QStringLiteral("Cancel");

// The save checks' messages, in the order the checks run.
inline const QString TextAMissing = QStringLiteral("Please enter the info.");
inline const QString TextBMissing = QStringLiteral("Please enter the contact.");
inline const QString Lookup0Missing = QStringLiteral("Please choose a category.");
inline const QString TextCOrDMissing = QStringLiteral("Please enter a phone number or an email address.");
inline const QString Lookup1Missing = QStringLiteral("Please choose a channel.");
inline const QString Lookup6Missing = QStringLiteral("Please choose the next step.");
inline const QString NumberBMissing = QStringLiteral("Please enter the result's number.");

// A key that names no record, and a save of a form that holds none.
inline const QString RecordNotFound = QStringLiteral("This record is not on this device.");
// A new form whose numbering could not be read or kept.
inline const QString FormNotReady = QStringLiteral("This form could not be prepared. Please open it again.");
// A record whose parent record is missing.
inline const QString ParentNotFound = QStringLiteral("The customer of this record is not on this device.");

// An error the form cannot name to the user (it is recorded), in the primary and the alternate
// language: never the error's own text, which may hold file paths.
inline const QString ErrorAlert = QStringLiteral("Something went wrong. Your input is still here; please try again.");
inline const QString ErrorAlertAlternate =
    QStringLiteral("Etwas ist schiefgegangen. Ihre Eingaben sind noch da; bitte versuchen Sie es erneut.");

} // namespace FormTexts
