#pragma once

#include <QString>

// Fixed texts the sectioned pages share among themselves; each must stay equal wherever it
// appears.
namespace SectionTexts {

// The sectioned charts' title, the breakdown list's title and the detail pages' total row.
inline const QString BreakdownTitle = QStringLiteral("Sales mix");
// The level-1 section's heading, also the section filter's caption in its level-2 mode.
inline const QString DistrictsHeading = QStringLiteral("Sales mix by district");
// The level-2 section's heading.
inline const QString AgentsHeading = QStringLiteral("Sales mix by agent");
// The section filter's caption in its level-1 mode.
inline const QString RegionFilterCaption = QStringLiteral("Choose a region");
// Leads the sum of a section's totals.
inline const QString TotalCaptionPrefix = QStringLiteral("Total: ");

} // namespace SectionTexts
