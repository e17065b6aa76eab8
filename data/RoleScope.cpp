/*
 * Decides what a signed-in role may see. Roles are folded to upper case with the list-search
 * folding, then matched exactly against the RoleWords constants. Levels turns a board and role
 * into a run of dashboard levels, HasFullMenu gates the menu tiles, and ListScopeOf maps a second
 * role to a breakdown scope. The Scope functions filter lookup lists against a Viewer, which
 * Viewer::Current builds from AppSettings.
 */
#include "RoleScope.h"

#include "AppSettings.h"
#include "TextSearch.h"

#include <algorithm>

namespace RoleScope {

namespace {

// The comparison is exact, so callers pass a role that is already folded; three words count as
// full scope.
bool IsFullScope(const QString& role)
{
    return role == RoleWords::FullScopeA || role == RoleWords::FullScopeB || role == RoleWords::FullScopeC;
}

template <class Row, class Keep>
QList<Row> Kept(const QList<Row>& rows, Keep keep)
{
    QList<Row> kept;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept), keep);
    return kept;
}

} // namespace

QString FoldRole(const QString& role)
{
    return TextSearch::Fold(role);
}

QList<int> Levels(Board board, const QString& foldedRole)
{
    // The top and bottom level a role sees on a board; 0 for none.
    struct Span { int first, last; };
    // {0, 0} stands for no levels. For example, CountDashboard with Level2Scope gives {3, 3}, so
    // the result is [3]; full scope on AmountDashboard gives [1, 2, 3, 4].
    Span span{0, 0};
    const bool full = IsFullScope(foldedRole);
    switch (board) {
    case Board::AmountDashboard:
        span = full ? Span{1, 4}
             : foldedRole == RoleWords::Level1Scope ? Span{2, 4}
             : foldedRole == RoleWords::Level2Scope ? Span{3, 4}
             : foldedRole == RoleWords::OwnScope    ? Span{4, 4}
                                                    : Span{0, 0};
        break;
    case Board::CountDashboard:
        span = full ? Span{1, 3}
             : foldedRole == RoleWords::Level1Scope ? Span{2, 3}
             : foldedRole == RoleWords::Level2Scope ? Span{3, 3}
                                                    : Span{0, 0};
        break;
    case Board::SectionedCharts:
        span = full || foldedRole == RoleWords::Level1Scope ? Span{1, 2}
             : foldedRole == RoleWords::Level2Scope         ? Span{2, 2}
                                                            : Span{0, 0};
        break;
    }
    QList<int> levels;
    // The span.first > 0 test leaves the list empty for {0, 0}.
    for (int level = span.first; span.first > 0 && level <= span.last; ++level)
        levels.append(level);
    return levels;
}

bool HasFullMenu(const QString& foldedRole)
{
    return IsFullScope(foldedRole) || foldedRole == RoleWords::Level1Scope || foldedRole == RoleWords::Level2Scope;
}

ListScope ListScopeOf(const QString& secondRole)
{
    // Of the three full-scope words, only FullScopeA yields All here, along with ListFullScope;
    // FullScopeB and FullScopeC yield None.
    const QString role = FoldRole(secondRole);
    if (role == RoleWords::FullScopeA || role == RoleWords::ListFullScope)
        return ListScope::All;
    if (role == RoleWords::ListLevel1Scope)
        return ListScope::Level1;
    if (role == RoleWords::ListLevel2Scope)
        return ListScope::Level2;
    if (role == RoleWords::OwnScope)
        return ListScope::Own;
    return ListScope::None;
}

Viewer Viewer::Current()
{
    return {FoldRole(AppSettings::UserRole()), AppSettings::UserId(), AppSettings::UserLevel1Id(), AppSettings::UserLevel2Id()};
}

QList<DualTextItemRow> ScopeLevel1Units(const QList<DualTextItemRow>& units, const Viewer& viewer)
{
    // Only the Level1 role is narrowed, to the unit whose Id is its level-1 id; any other role
    // gets the list unchanged.
    if (viewer.foldedRole != RoleWords::Level1Scope)
        return units;
    return Kept(units, [&](const DualTextItemRow& unit) { return unit.Id == viewer.level1Id; });
}

QList<LinkedItemRow> ScopeLevel2Units(const QList<LinkedItemRow>& units, const Viewer& viewer)
{
    const QString& role = viewer.foldedRole;
    // A Level2 role keeps its own unit, a Level1 role keeps the units whose ParentId is its
    // level-1 id, a full-scope role keeps all, and any other role keeps none.
    return Kept(units, [&](const LinkedItemRow& unit) {
        if (role == RoleWords::Level2Scope)
            return unit.Id == viewer.level2Id;
        if (role == RoleWords::Level1Scope)
            return unit.ParentId == viewer.level1Id;
        return IsFullScope(role);
    });
}

QList<UserAccountRow> ScopeLevel3Units(QList<UserAccountRow> accounts, const Viewer& viewer)
{
    // The sort runs before filtering because Kept keeps the input order; being stable, it leaves
    // accounts with equal Text2 in their given order.
    std::stable_sort(accounts.begin(), accounts.end(),
                     [](const UserAccountRow& a, const UserAccountRow& b) { return a.Text2 < b.Text2; });
    const QString& role = viewer.foldedRole;
    return Kept(accounts, [&](const UserAccountRow& account) {
        if (role == RoleWords::OwnScope)
            return account.Id == viewer.userId;
        if (role == RoleWords::Level2Scope)
            return account.Level2Id == viewer.level2Id;
        if (role == RoleWords::Level1Scope)
            return account.Level1Id == viewer.level1Id;
        return IsFullScope(role);
    });
}

} // namespace RoleScope
