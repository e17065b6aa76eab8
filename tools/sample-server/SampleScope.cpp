/*
 * Maps an account's role to a scope (everything, one level-1 unit, one level-2 unit, or the
 * account itself) and tests whether a place lies in it. SampleHierarchy indexes the generated
 * units and accounts by code and by id, so places can be looked up and a scope named for display.
 */
#include "SampleScope.h"

#include "data/RoleScope.h"

SampleScope SampleScope::ForRole(const QString& role, const UserAccount& account)
{
    // Folded as the client folds; the dashboard words and the list words of one reach agree.
    const QString word = RoleScope::FoldRole(role);
    if (word == RoleWords::FullScopeA || word == RoleWords::FullScopeB || word == RoleWords::FullScopeC
        || word == RoleWords::ListFullScope)
        return {Kind::All, 0};
    if (word == RoleWords::Level1Scope || word == RoleWords::ListLevel1Scope)
        return {Kind::Level1, account.Level1Id};
    if (word == RoleWords::Level2Scope || word == RoleWords::ListLevel2Scope)
        return {Kind::Level2, account.Level2Id};
    // Any other word, an unknown or empty role included, limits the account to its own places.
    return {Kind::Own, account.Id};
}

bool SampleScope::Sees(const SamplePlace& place) const
{
    switch (kind) {
    case Kind::All:
        return true;
    case Kind::Level1:
        return place.level1 == id;
    case Kind::Level2:
        return place.level2 == id;
    case Kind::Own:
        return place.account == id;
    }
    return false;
}

QString SampleScope::Key() const
{
    // Indexed by int(kind), so this order must follow the Kind order; Level2 with id 7 gives
    // "level2:7".
    static const char* const names[] = {"all", "level1", "level2", "own"};
    return QStringLiteral("%1:%2").arg(QLatin1String(names[int(kind)])).arg(id);
}

SampleHierarchy::SampleHierarchy(const SampleData& data)
{
    for (const DualTextItem& unit : data.Level1Units) {
        m_level1.insert(unit.Code, unit.Id);
        m_level1Names.insert(unit.Id, unit.Name);
    }
    for (const LinkedItem& unit : data.Level2Units) {
        // A level-2 entry is a place with account 0, placed under its level-1 parent.
        m_level2.insert(unit.Code, {unit.ParentId, unit.Id, 0});
        m_level2Names.insert(unit.Id, unit.Name);
    }
    for (const UserAccount& account : data.Accounts) {
        m_accounts.insert(account.Id, {account.Level1Id, account.Level2Id, account.Id});
        m_accountIds.insert(account.Code, account.Id);
        m_accountNames.insert(account.Id, account.Text2);
    }
}

QString SampleHierarchy::NameOf(const SampleScope& scope) const
{
    switch (scope.kind) {
    case SampleScope::Kind::All:
        return QStringLiteral("All units");
    case SampleScope::Kind::Level1:
        // An id that is not in the map gives an empty name.
        return m_level1Names.value(scope.id);
    case SampleScope::Kind::Level2:
        return m_level2Names.value(scope.id);
    case SampleScope::Kind::Own:
        return m_accountNames.value(scope.id);
    }
    return {};
}
