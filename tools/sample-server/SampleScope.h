#pragma once

#include "SampleData.h"

#include <QHash>

// Where a row sits in the unit hierarchy: its level-1 unit, level-2 unit and account ids,
// 0 for the levels above the row (a level-1 total has only a level-1 unit).
struct SamplePlace
{
    qint32 level1 = 0;
    qint32 level2 = 0;
    qint32 account = 0;
};

// The rows a signed-in user may see, from one of the user's roles (folded role words): full
// scope everything, level-1 scope the rows under the user's level-1 unit, level-2 scope under
// the level-2 unit, anything else the user's own rows. A row is visible when its own unit
// lies inside the scope, so a level-2 user sees no level-1 totals.
struct SampleScope
{
    enum class Kind { All, Level1, Level2, Own };
    Kind kind = Kind::Own;
    qint32 id = 0; // the unit or account the scope is bound to

    static SampleScope ForRole(const QString& role, const UserAccount& account);
    bool Sees(const SamplePlace& place) const;
    QString Key() const; // names the scope in cache keys
};

// Looks up the place of every kind of row that carries per-user data.
class SampleHierarchy
{
public:
    explicit SampleHierarchy(const SampleData& data);

    SamplePlace OfAccount(qint32 accountId) const { return m_accounts.value(accountId); }
    SamplePlace OfAccountCode(const QString& code) const { return OfAccount(m_accountIds.value(code)); }
    SamplePlace OfLevel2Code(const QString& code) const { return m_level2.value(code); }
    SamplePlace OfLevel1Code(const QString& code) const { return {m_level1.value(code), 0, 0}; }

    SamplePlace Of(const Record& row) const { return OfAccount(row.UserId); }
    SamplePlace Of(const AmountTripleA& row) const { return OfLevel1Code(row.Text1); }
    SamplePlace Of(const AmountTripleB& row) const { return OfLevel2Code(row.Text2); }
    SamplePlace Of(const AmountTripleC& row) const { return OfAccountCode(row.Text2); }
    SamplePlace Of(const AmountPair& row) const { return OfAccountCode(row.Text1); }
    SamplePlace Of(const CountSummary& row) const { return OfAccount(row.Level3Id); }
    SamplePlace Of(const AmountBreakdown& row) const { return {row.Id2, row.Id3, row.Id4}; }

    // The scope's unit or account name ("All units" for everything).
    QString NameOf(const SampleScope& scope) const;

private:
    QHash<qint32, SamplePlace> m_accounts;
    QHash<QString, qint32> m_accountIds;
    QHash<QString, SamplePlace> m_level2;
    QHash<QString, qint32> m_level1;
    QHash<qint32, QString> m_level1Names, m_level2Names, m_accountNames;
};

template <class Kind, class Keep>
QList<Kind> VisibleRows(const QList<Kind>& rows, const SampleScope& scope, const SampleHierarchy& places, Keep keep)
{
    QList<Kind> visible;
    for (const Kind& row : rows) {
        if (keep(row) && scope.Sees(places.Of(row)))
            visible.append(row);
    }
    return visible;
}
