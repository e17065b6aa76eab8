#pragma once

#include <QString>

// Fixed texts that several pages show and that must stay equal wherever they appear. Constants
// only, so that the sample server can include this header without linking core.
namespace SharedTexts {

// Leads the time of the last download in the period list's and the dashboards' captions.
inline const QString UpdateCaptionPrefix = QStringLiteral("Updated: ");
// Between a month's name and a number: the monthly summary's day, the dashboards' year.
inline const QString MonthSeparator = QStringLiteral(" ");
// Leads the time of the last exchange with the server in the record tabs' caption.
inline const QString RecordTabsCaptionPrefix = QStringLiteral("Last sync: ");
// The title of the record forms' confirmation question and of the refused removal.
inline const QString ConfirmationTitle = QStringLiteral("Please confirm");
// The item of lookup list 5 that marks a record with entries; also the view page's row 2.
inline const QString MarkingLookup5ItemName = QStringLiteral("Follow-up");
// The record forms' rows of the second and third lookup selection; also the view page's rows 4 and 6.
inline const QString Lookup2RowCaption = QStringLiteral("Area");
inline const QString Lookup3RowCaption = QStringLiteral("Sub-area");
// The close buttons of the pages that close through their view model.
inline const QString CloseText = QStringLiteral("Close");
// The lookup-4 item that opens the record forms' note section (section A), and the lookup-5
// item that opens sections B; the sample server's lists hold both.
inline const QString FormSectionAText = QStringLiteral("Special request");
inline const QString FormSectionBText = QStringLiteral("Interested");
// Sought in the upper-case text of the lookup-2 items: the first choice of ChoiceB offers the
// items that contain the first marker, the others the rest; switching back to the first choice
// picks the first item that also contains the second marker.
inline const QString Lookup2SubsetMarker = QStringLiteral("SITE");
inline const QString Lookup2PreferredMarker = QStringLiteral("REMOTE");

} // namespace SharedTexts
