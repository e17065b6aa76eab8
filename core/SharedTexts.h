#pragma once

#include <QString>

// Fixed texts that several pages show and that must stay equal wherever they appear. Constants
// only, so that the sample server can include this header without linking core.
namespace SharedTexts {

// Leads the time of the last download in the period list's and the dashboards' captions.
inline const QString UpdateCaptionPrefix = QStringLiteral("Updated: ");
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

// The count dashboard's title, also the record tabs' English title.
inline const QString CountDashboardTitle = QStringLiteral("Visits");
// The two kinds the count dashboard counts: its chart series and the sectioned list's sections.
inline const QString Kind1Text = QStringLiteral("Visits");
inline const QString Kind2Text = QStringLiteral("Calls");
// The amount dashboard's title, also the menu tile that opens it.
inline const QString AmountDashboardTitle = QStringLiteral("Revenue");
// The button that applies a filter popup (report filter and section filter).
inline const QString ApplyButtonText = QStringLiteral("Apply");
// Lead the name of the chosen level-1, level-2 and level-3 unit in the dashboards' captions.
inline const QString Level1UnitCaptionText = QStringLiteral("Region: ");
inline const QString Level2UnitCaptionText = QStringLiteral("District: ");
inline const QString Level3UnitCaptionText = QStringLiteral("Agent: ");
// Between a month name and a number: the dashboards' year, the monthly summary's day.
inline const QString MonthSeparatorText = QStringLiteral(" ");

} // namespace SharedTexts
