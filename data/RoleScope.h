#pragma once

#include "data/records/Reference.h"
#include "data/records/UserAccount.h"

#include <QList>
#include <QString>

// The role words a user's role text is compared with, written in the folded letter case.
namespace RoleWords {

inline const QString FullScopeA = QStringLiteral("ADMINISTRATOR");
inline const QString FullScopeB = QStringLiteral("MANAGEMENT");
inline const QString FullScopeC = QStringLiteral("CONTROLLING");
inline const QString Level1Scope = QStringLiteral("REGIONAL MANAGER");
inline const QString Level2Scope = QStringLiteral("DISTRICT MANAGER");
inline const QString OwnScope = QStringLiteral("SALES REP");
// Known only to the breakdown list, which reads the second role.
inline const QString ListFullScope = QStringLiteral("LIST ALL");
inline const QString ListLevel1Scope = QStringLiteral("LIST REGION");
inline const QString ListLevel2Scope = QStringLiteral("LIST DISTRICT");

} // namespace RoleWords

// What a role may see of the unit hierarchy: the dashboard levels (1 to 4, top first), the
// menu's restricted tiles and the units of the lookup lists. Roles are folded once, by the
// caller, with FoldRole; every comparison after that is exact.
namespace RoleScope {

// The same folding as the list searches.
QString FoldRole(const QString& role);

enum class Board { AmountDashboard, CountDashboard, SectionedCharts };

// The levels a folded role is offered on a board, in hierarchy order; empty for none.
QList<int> Levels(Board board, const QString& foldedRole);
// Whether the menu shows its role-restricted tiles.
bool HasFullMenu(const QString& foldedRole);

// The rows of the breakdown list a second role sees; the role is folded here.
enum class ListScope { None, All, Level1, Level2, Own };
ListScope ListScopeOf(const QString& secondRole);

// The signed-in user as the unit scopes see it.
struct Viewer
{
    QString foldedRole;
    qint32 userId = 0;
    qint32 level1Id = 0;
    qint32 level2Id = 0;

    // From AppSettings, the role folded.
    static Viewer Current();
};

// The lookup lists: the rows the viewer may choose from, in the given order; level 3 sorted
// by name (Text2, ascending) first.
QList<DualTextItemRow> ScopeLevel1Units(const QList<DualTextItemRow>& units, const Viewer& viewer);
QList<LinkedItemRow> ScopeLevel2Units(const QList<LinkedItemRow>& units, const Viewer& viewer);
QList<UserAccountRow> ScopeLevel3Units(QList<UserAccountRow> accounts, const Viewer& viewer);

// A lookup list's default row: the first whose code equals the stored one (exactly), else the
// first row; null for an empty list.
template <class Row>
const Row* DefaultUnit(const QList<Row>& units, const QString& storedCode)
{
    if (units.isEmpty())
        return nullptr;
    if (!storedCode.isNull()) {
        for (const Row& unit : units) {
            if (unit.Code == storedCode)
                return &unit;
        }
    }
    return &units.first();
}

} // namespace RoleScope
