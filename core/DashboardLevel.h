#pragma once

#include <QString>

// The four levels of the unit hierarchy, top first, named by fixed texts that no language
// changes: section names of the dashboards, modes of the filter popups, labels of their unit
// pickers. Levels are numbered 1 to 4 (as data/RoleScope.h answers them).
namespace DashboardLevel {

inline const QString Level1 = QStringLiteral("Region");
inline const QString Level2 = QStringLiteral("District");
inline const QString Level3 = QStringLiteral("Agent");
inline const QString Level4 = QStringLiteral("Customer");

// The text of level 1 to 4; none for any other number.
inline QString Text(int level)
{
    switch (level) {
    case 1:
        return Level1;
    case 2:
        return Level2;
    case 3:
        return Level3;
    case 4:
        return Level4;
    }
    return {};
}

// The number of a level text (exact comparison); 0 for any other text.
inline int Number(const QString& text)
{
    for (int level = 1; level <= 4; ++level) {
        if (text == Text(level))
            return level;
    }
    return 0;
}

} // namespace DashboardLevel
