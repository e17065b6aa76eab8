/*
 * Checks RoleScope's role rules. They cover which dashboard levels each folded role word may see
 * on each board and whether it gets the full menu. They also cover how raw role text is folded and
 * mapped to a breakdown list scope, and how lookup lists of level-1 units, level-2 units and
 * accounts are narrowed to one viewer. The Units fixture builds a small two-level tree whose store
 * order differs from name order, so the level-3 expectations check the sort as well. The last test
 * writes the user settings and then reads a Viewer back, so it relies on AppSettings keeping those
 * values between the calls.
 */
#include "data/AppSettings.h"
#include "data/RoleScope.h"

#include <gtest/gtest.h>

namespace {

using RoleScope::Board;

// Each row gives the levels expected on the amount dashboard, the count dashboard and the
// sectioned charts, then the full-menu flag. An empty list means the board shows nothing for that
// role, as for the list-only roles, a null role and an unknown word.
TEST(RoleScopeTest, LevelsPerRoleAndBoard)
{
    struct Case { QString role; QList<int> amount, count, sectioned; bool fullMenu; };
    const Case cases[] = {
        {RoleWords::FullScopeA, {1, 2, 3, 4}, {1, 2, 3}, {1, 2}, true},
        {RoleWords::FullScopeB, {1, 2, 3, 4}, {1, 2, 3}, {1, 2}, true},
        {RoleWords::FullScopeC, {1, 2, 3, 4}, {1, 2, 3}, {1, 2}, true},
        {RoleWords::Level1Scope, {2, 3, 4}, {2, 3}, {1, 2}, true},
        {RoleWords::Level2Scope, {3, 4}, {3}, {2}, true},
        {RoleWords::OwnScope, {4}, {}, {}, false},
        {RoleWords::ListFullScope, {}, {}, {}, false},
        {RoleWords::ListLevel2Scope, {}, {}, {}, false},
        {QString(), {}, {}, {}, false},
        {QStringLiteral("GUEST"), {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the role in any failure, since all ten cases run inside one test.
        SCOPED_TRACE(c.role.toStdString());
        EXPECT_EQ(RoleScope::Levels(Board::AmountDashboard, c.role), c.amount);
        EXPECT_EQ(RoleScope::Levels(Board::CountDashboard, c.role), c.count);
        EXPECT_EQ(RoleScope::Levels(Board::SectionedCharts, c.role), c.sectioned);
        EXPECT_EQ(RoleScope::HasFullMenu(c.role), c.fullMenu);
    }
}

// FoldRole maps mixed-case display text to the role words, but Levels compares its argument
// exactly, so folding has to happen once before the rules are asked.
TEST(RoleScopeTest, RolesAreFoldedOnceAndThenComparedExactly)
{
    EXPECT_EQ(RoleScope::FoldRole(QStringLiteral("Administrator")), RoleWords::FullScopeA);
    EXPECT_EQ(RoleScope::FoldRole(QStringLiteral("district Manager")), RoleWords::Level2Scope);
    // A space around the word is not trimmed: it matches nothing.
    EXPECT_TRUE(RoleScope::Levels(Board::AmountDashboard, RoleScope::FoldRole(QStringLiteral("administrator "))).isEmpty());
    // Unfolded text is not folded again by the level rules.
    EXPECT_TRUE(RoleScope::Levels(Board::AmountDashboard, QStringLiteral("administrator")).isEmpty());
}

// ListScopeOf folds its argument itself, so raw text such as "List All" or "list region" maps
// straight to a scope. FullScopeB and the level-1 and level-2 role words get None, although they
// do see dashboard levels.
TEST(RoleScopeTest, BreakdownListScopeFoldsTheSecondRole)
{
    using RoleScope::ListScope;
    const std::pair<QString, ListScope> cases[] = {
        {QStringLiteral("administrator"), ListScope::All},
        {QStringLiteral("List All"), ListScope::All},
        {QStringLiteral("list region"), ListScope::Level1},
        {RoleWords::ListLevel2Scope, ListScope::Level2},
        {RoleWords::OwnScope, ListScope::Own},
        {RoleWords::FullScopeB, ListScope::None},
        {RoleWords::Level1Scope, ListScope::None},
        {RoleWords::Level2Scope, ListScope::None},
        {QString(), ListScope::None},
    };
    for (const auto& [role, scope] : cases)
        EXPECT_EQ(RoleScope::ListScopeOf(role), scope) << role.toStdString();
}

// Two level-1 units; level-2 units 11, 12 under 1 and 21 under 2; accounts under each.
struct Units
{
    QList<DualTextItemRow> level1;
    QList<LinkedItemRow> level2;
    QList<UserAccountRow> level3;

    // Each level-2 id encodes its parent as id / 10 (11 and 12 give 1, 21 gives 2), and each
    // account takes both of its unit ids from its level-2 id the same way.
    Units()
    {
        for (qint32 id : {1, 2}) {
            DualTextItemRow unit;
            unit.Id = id;
            unit.Code = QStringLiteral("L1-%1").arg(id);
            level1.append(unit);
        }
        for (qint32 id : {11, 12, 21}) {
            LinkedItemRow unit;
            unit.Id = id;
            unit.ParentId = id / 10;
            unit.Code = QStringLiteral("L2-%1").arg(id);
            level2.append(unit);
        }
        // Store order is not name order.
        const std::tuple<qint32, qint32, const char*> accounts[] = {{101, 11, "Zed"}, {102, 12, "Amy"}, {103, 11, "Bob"}, {104, 21, "Cat"}};
        for (const auto& [id, level2Id, name] : accounts) {
            UserAccountRow account;
            account.Id = id;
            account.Code = QStringLiteral("U%1").arg(id);
            account.Text2 = QString::fromUtf8(name);
            account.Level2Id = level2Id;
            account.Level1Id = level2Id / 10;
            level3.append(account);
        }
    }
};

// Projects rows to their Id fields in list order, so one comparison checks both which rows were
// kept and their order.
template <class Row>
QList<qint32> Ids(const QList<Row>& rows)
{
    QList<qint32> ids;
    for (const Row& row : rows)
        ids.append(row.Id);
    return ids;
}

// The level-2 role sees every level-1 unit but only its own level-2 unit 11 and the accounts under
// it. The level-1 role sees unit 1 and its children. The own role sees just account 103. Roles
// without dashboard levels get no level-2 or level-3 rows, while their level-1 list stays whole.
// Account lists come out in name order: Amy, Bob, Cat, Zed.
TEST(RoleScopeTest, LookupListsKeepTheUnitsInTheViewersScope)
{
    const Units units;
    struct Case { QString role; QList<qint32> level1, level2, level3; };
    // The viewer is account 103, under level-2 unit 11 and level-1 unit 1.
    const Case cases[] = {
        {RoleWords::FullScopeA, {1, 2}, {11, 12, 21}, {102, 103, 104, 101}},
        {RoleWords::FullScopeC, {1, 2}, {11, 12, 21}, {102, 103, 104, 101}},
        {RoleWords::Level1Scope, {1}, {11, 12}, {102, 103, 101}},
        {RoleWords::Level2Scope, {1, 2}, {11}, {103, 101}},
        {RoleWords::OwnScope, {1, 2}, {}, {103}},
        {RoleWords::ListFullScope, {1, 2}, {}, {}},
        {QString(), {1, 2}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role.toStdString());
        const RoleScope::Viewer viewer{c.role, 103, 1, 11};
        EXPECT_EQ(Ids(RoleScope::ScopeLevel1Units(units.level1, viewer)), c.level1);
        EXPECT_EQ(Ids(RoleScope::ScopeLevel2Units(units.level2, viewer)), c.level2);
        EXPECT_EQ(Ids(RoleScope::ScopeLevel3Units(units.level3, viewer)), c.level3);
    }
}

// With the level-1 role the scoped level-2 list is 11 then 12. A stored code outside it, in other
// letter case or null therefore falls back to the first row, L2-11, and an empty list yields
// nullptr.
TEST(RoleScopeTest, DefaultUnitKeepsAStoredCodeOnlyWhileItIsInTheList)
{
    const Units units;
    const auto level2 = RoleScope::ScopeLevel2Units(units.level2, {RoleWords::Level1Scope, 103, 1, 11});
    struct Case { QString stored; QString expected; };
    const Case cases[] = {
        {QStringLiteral("L2-12"), QStringLiteral("L2-12")},
        {QStringLiteral("L2-21"), QStringLiteral("L2-11")}, // another user's unit: outside the scope
        {QStringLiteral("l2-12"), QStringLiteral("L2-11")}, // codes compare exactly
        {QString(), QStringLiteral("L2-11")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoleScope::DefaultUnit(level2, c.stored)->Code, c.expected) << c.stored.toStdString();
    EXPECT_EQ(RoleScope::DefaultUnit(QList<LinkedItemRow>{}, QStringLiteral("L2-11")), nullptr);
}

// Viewer::Current reads the role text and the three ids from AppSettings and folds the role, so
// "Regional Manager" becomes the level-1 role word.
TEST(RoleScopeTest, ViewerComesFromTheSettingsWithTheRoleFolded)
{
    AppSettings::SetUserText6(QStringLiteral("Regional Manager"));
    AppSettings::SetUserId(103);
    AppSettings::SetUserLevel1Id(1);
    AppSettings::SetUserLevel2Id(11);
    const RoleScope::Viewer viewer = RoleScope::Viewer::Current();
    EXPECT_EQ(viewer.foldedRole, RoleWords::Level1Scope);
    EXPECT_EQ(std::tuple(viewer.userId, viewer.level1Id, viewer.level2Id), std::tuple(103, 1, 11));
}

} // namespace
