#pragma once

#include "data/records/AmountBreakdown.h"
#include "data/records/Record.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"
#include "data/records/UserAccount.h"

#include <QDate>
#include <QList>

enum class SampleScale { Demo, Large };

// Every list the sample server serves, generated from a seed. The unit hierarchy: 3 level-1
// units, 2-3 level-2 units under each (8 under the first: its districts follow), 2-4 accounts
// under each level-2 unit (2 under a district). Reports cover
// the twelve months of the year of `today`. Each demo user owns the same set of 21 records
// (the first ones, at every scale; the other records belong to the other accounts) and two
// odd period records: one whose key needs percent-encoding, one without subtitle.
struct SampleData
{
    QList<Record> Records;
    QList<RecordEntry> Entries;
    QList<UserAccount> Accounts;
    QList<InfoRecord> InfoRecords;
    QList<LookupA> LookupsA;
    QList<LookupB> LookupsB;
    QList<LookupC> LookupsC;
    QList<LookupD> LookupsD;
    QList<LookupE> LookupsE;
    QList<LookupF> LookupsF;
    QList<LookupG> LookupsG;
    QList<LinkTriple> LinkTriples;
    QList<DualTextItem> Level1Units;
    QList<LinkedItem> Level2Units;
    QList<PeriodRecord> PeriodRecords;
    QList<qint32> PeriodRecordOwners; // account id of each period record, for role scopes
    QList<AmountBreakdown> Breakdowns;
    QList<MonthTotals> Totals;           // one per month, over every unit
    QList<AmountTripleA> Level1Amounts;  // per month and level-1 unit
    QList<AmountTripleB> Level2Amounts;  // per month and level-2 unit
    QList<AmountTripleC> Level3Amounts;  // per month and account
    QList<AmountPair> Level4Amounts;     // per month, account and item
    QList<CountSummary> CountSummaries;  // per month, account and kind

    static SampleData Generate(SampleScale scale, quint64 seed, QDate today);
};

// The demo users that can sign in: fixed names and passwords, each bound to one generated
// account (Text6 = role, Text7 = second role).
struct SampleUser
{
    QString name;
    QString password;
    UserAccount account;
};

// The demo users with their accounts as generated (the same five names for every seed and scale).
QList<SampleUser> SampleUsers(const SampleData& data);
