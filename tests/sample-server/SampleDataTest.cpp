/*
 * Checks the sample data generator: that SampleData::Generate gives the same lists for the same
 * seed, and that the demo scale yields the unit hierarchy, accounts, users, records, entries,
 * report amounts and breakdowns these tests expect. Each test builds data from a scale, a seed and
 * the fixed Today, then walks the lists to check cross-references (parents, owners, lookups) and
 * sums across levels. SampleUsers, SampleScope and SampleHierarchy are used to see the records as
 * a given demo user would be served them. Only Today is shared between the tests.
 */
#include "tools/sample-server/SampleData.h"
#include "tools/sample-server/SampleScope.h"

#include "core/SharedTexts.h"
#include "data/RoleScope.h"
#include "data/TextSearch.h"
#include "server/Json.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Fixed date given to every Generate call, so that date-dependent output is the same on each run;
// the breakdown test reads its year and month for the current month's count rows, and the totals
// test expects the first total in its year.
const QDate Today(2025, 3, 15);

TEST(SampleDataTest, SameSeedSameJsonOtherSeedOtherJson)
{
    // Two runs with seed 7 must serialize identically for every list compared, while seed 8 must
    // change the records and the level-4 amounts. Comparing JSON text catches a difference in any
    // member, not only in the members a test looks at.
    const SampleData a = SampleData::Generate(SampleScale::Demo, 7, Today);
    const SampleData b = SampleData::Generate(SampleScale::Demo, 7, Today);
    const SampleData c = SampleData::Generate(SampleScale::Demo, 8, Today);
    EXPECT_EQ(Json::WriteList(a.Records), Json::WriteList(b.Records));
    EXPECT_EQ(Json::WriteList(a.Entries), Json::WriteList(b.Entries));
    EXPECT_EQ(Json::WriteList(a.Level4Amounts), Json::WriteList(b.Level4Amounts));
    EXPECT_EQ(Json::WriteList(a.Breakdowns), Json::WriteList(b.Breakdowns));
    EXPECT_NE(Json::WriteList(a.Records), Json::WriteList(c.Records));
    EXPECT_NE(Json::WriteList(a.Level4Amounts), Json::WriteList(c.Level4Amounts));
}

TEST(SampleDataTest, HierarchyHasTheDemoShapeAndEveryRoleHasAUser)
{
    // Several seeds, because the shape rules must hold whatever the random draws are: three
    // level-1 units, eight level-2 units under the first and two or three under each other.
    for (quint64 seed : {1, 2, 3, 42}) {
        const SampleData data = SampleData::Generate(SampleScale::Demo, seed, Today);
        ASSERT_EQ(data.Level1Units.size(), 3);
        for (const DualTextItem& level1 : data.Level1Units) {
            int level2Count = 0;
            for (const LinkedItem& level2 : data.Level2Units) {
                if (level2.ParentId != level1.Id)
                    continue;
                ++level2Count;
                // An account counts only when both its Level2Id and its Level1Id point here, so an
                // account filed under a level-2 unit that belongs to another parent does not
                // count.
                const auto accounts = std::count_if(data.Accounts.begin(), data.Accounts.end(), [&](const UserAccount& a) {
                    return a.Level2Id == level2.Id && a.Level1Id == level1.Id;
                });
                // Comparing addresses picks the exact list element rather than an equal one; every
                // level-2 unit other than that one must hold two to four accounts.
                if (&level2 == &data.Level2Units.first()) {
                    EXPECT_GE(accounts, 10); // the crowded unit, first in store order
                } else {
                    EXPECT_GE(accounts, 2);
                    EXPECT_LE(accounts, 4);
                }
            }
            // The first unit's districts make a level of eight rows.
            if (&level1 == &data.Level1Units.first()) {
                EXPECT_EQ(level2Count, 8);
            } else {
                EXPECT_GE(level2Count, 2);
                EXPECT_LE(level2Count, 3);
            }
        }
        // Roles are folded before they go into the sets, so the sets compare folded text.
        // mixedCase becomes true once any stored first role differs from its folded form, so the
        // data must contain a role that only folding makes match.
        const QList<SampleUser> users = SampleUsers(data);
        QSet<QString> roles, secondRoles;
        bool mixedCase = false;
        for (const SampleUser& user : users) {
            roles.insert(RoleScope::FoldRole(user.account.Text6));
            secondRoles.insert(RoleScope::FoldRole(user.account.Text7));
            mixedCase = mixedCase || user.account.Text6 != RoleScope::FoldRole(user.account.Text6);
            EXPECT_TRUE(user.account.Flag);
            EXPECT_FALSE(user.password.isEmpty());
        }
        EXPECT_TRUE(mixedCase);
        EXPECT_TRUE(roles.contains(QStringLiteral("VISITOR"))); // matches no word
        // Both role columns must cover five role words each; the first roles are checked against
        // the scope words, the second roles (Text7) against the list-scope words.
        for (const QString& word : {RoleWords::FullScopeA, RoleWords::FullScopeB, RoleWords::Level1Scope,
                                    RoleWords::Level2Scope, RoleWords::OwnScope})
            EXPECT_TRUE(roles.contains(word)) << word.toStdString();
        for (const QString& word : {RoleWords::FullScopeA, RoleWords::ListFullScope, RoleWords::ListLevel1Scope,
                                    RoleWords::ListLevel2Scope, RoleWords::OwnScope})
            EXPECT_TRUE(secondRoles.contains(word)) << word.toStdString();
    }
}

// What the dashboards' pages need of the demo data: people's names and e-mails where the client
// reads them, a crowded unit with a long name, codes that navigation texts must encode and a
// level-1 code that only folding makes upper case.
TEST(SampleDataTest, UnitsAndAccountsCarryTheDashboardsOddCases)
{
    const SampleData data = SampleData::Generate(SampleScale::Demo, 42, Today);
    const LinkedItem& crowded = data.Level2Units.first();
    // The crowded unit needs a name longer than 30 characters and at least ten accounts with Flag
    // set.
    EXPECT_GT(crowded.Name.size(), 30);
    const auto flagged = std::count_if(data.Accounts.begin(), data.Accounts.end(),
                                       [&](const UserAccount& a) { return a.Level2Id == crowded.Id && a.Flag; });
    EXPECT_GE(flagged, 10);
    EXPECT_TRUE(std::any_of(data.Level2Units.begin(), data.Level2Units.end(), [](const LinkedItem& unit) {
        return unit.Code.contains(QLatin1Char('&')) && unit.Code.contains(QLatin1Char(' '));
    }));
    EXPECT_TRUE(std::any_of(data.Level1Units.begin(), data.Level1Units.end(), [](const DualTextItem& unit) {
        return unit.Code != RoleScope::FoldRole(unit.Code);
    }));
    // SampleUsers must list this person first; the name is in Text2 and the address in Text1.
    const SampleUser alex = SampleUsers(data).first();
    EXPECT_EQ(alex.account.Text2, QStringLiteral("Alex Morgan"));
    EXPECT_EQ(alex.account.Text1, QStringLiteral("alex.morgan@example.org"));
    for (const UserAccount& account : data.Accounts) {
        // Level1Id counts from 1: an account with Level1Id 2 reads Level1Units[1], and that unit's
        // Name must equal the account's Text4.
        EXPECT_EQ(account.Text4, data.Level1Units[account.Level1Id - 1].Name);
        EXPECT_TRUE(account.Text1.contains(QLatin1Char('@')));
    }
}

TEST(SampleDataTest, ReferencesAndReportTotalsAgree)
{
    const SampleData data = SampleData::Generate(SampleScale::Demo, 3, Today);
    // The id sets are gathered first so that each reference check below is a set lookup: info
    // records and accounts by Id, LookupsG items by Id, LinkTriples by Id1.
    QSet<qint32> infoIds, accountIds, codeItems, children;
    for (const InfoRecord& info : data.InfoRecords)
        infoIds.insert(info.Id);
    for (const UserAccount& account : data.Accounts)
        accountIds.insert(account.Id);
    for (const LookupG& item : data.LookupsG)
        codeItems.insert(item.Id);
    for (const LinkTriple& child : data.LinkTriples)
        children.insert(child.Id1);
    for (const InfoRecord& info : data.InfoRecords)
        EXPECT_TRUE(info.Code.isNull() || codeItems.contains(info.Code.toInt())) << info.Code.toStdString();
    const auto withoutCode = [](const InfoRecord& info) { return info.Code.isNull(); };
    EXPECT_EQ(std::count_if(data.InfoRecords.begin(), data.InfoRecords.end(), withoutCode), 1);
    for (const Record& record : data.Records) {
        // A ParentId of 0 is accepted only together with ChoiceA 0; any other ParentId must name
        // an info record.
        EXPECT_TRUE(infoIds.contains(record.ParentId) || (record.ParentId == 0 && record.ChoiceA == 0)); // unfiled
        EXPECT_TRUE(accountIds.contains(record.UserId));
        EXPECT_TRUE(children.contains(record.Lookup3Id));
        // RecordDate2 and Lookup5Id are either both set or both absent.
        EXPECT_EQ(record.RecordDate2.has_value(), record.Lookup5Id.has_value());
    }

    // Each level's amounts are the sums of the level below, per month.
    const SampleHierarchy places(data);
    // Each level-1 row is matched to the level-2 rows with the same Year, Month and Text1. The
    // default Decimal serves as the starting sum, and each total must keep two decimal places.
    for (const AmountTripleA& a : data.Level1Amounts) {
        Decimal sum;
        for (const AmountTripleB& b : data.Level2Amounts) {
            if (b.Year == a.Year && b.Month == a.Month && b.Text1 == a.Text1)
                sum += b.Amount1;
        }
        EXPECT_EQ(sum, a.Amount1) << a.Text1.toStdString() << " " << a.Month;
        EXPECT_EQ(a.Amount1.Scale(), 2);
    }
    // Level-3 rows match level-4 rows by c.Text2 against pair.Text1, and that code must resolve
    // through SampleHierarchy to a non-zero account.
    for (const AmountTripleC& c : data.Level3Amounts) {
        Decimal sum;
        for (const AmountPair& pair : data.Level4Amounts) {
            if (pair.Year == c.Year && pair.Month == c.Month && pair.Text1 == c.Text2)
                sum += pair.Amount1;
        }
        EXPECT_EQ(sum, c.Amount1);
        EXPECT_NE(places.OfAccountCode(c.Text2).account, 0);
    }
    // Twelve totals, the first of them in 2025, the year of Today.
    EXPECT_EQ(data.Totals.size(), 12);
    EXPECT_EQ(data.Totals.first().Year, 2025);
}

// What a demo user's record tabs show once the user's lists are downloaded (records and entries
// as the role scope serves them) and the client has marked the undated records with entries.
TEST(SampleDataTest, EveryDemoUserFillsEachRecordTabAndFindsTheOddPeriodRecords)
{
    for (quint64 seed : {1, 5}) {
        const SampleData data = SampleData::Generate(SampleScale::Demo, seed, Today);
        const SampleHierarchy places(data);
        // Demo data must hold a LookupsE item named SharedTexts::MarkingLookup5ItemName with Flag
        // set.
        const auto marking = std::find_if(data.LookupsE.begin(), data.LookupsE.end(), [](const LookupE& item) {
            return item.Text == SharedTexts::MarkingLookup5ItemName;
        });
        ASSERT_NE(marking, data.LookupsE.end());
        EXPECT_TRUE(marking->Flag);

        // The first five own the demo records; the others only sign in.
        const QList<SampleUser> users = SampleUsers(data).mid(0, 5);
        ASSERT_EQ(users.size(), 5);
        for (const SampleUser& user : users) {
            // A record counts as served when the user's role scope sees its place, which is how
            // the test models a download.
            const SampleScope scope = SampleScope::ForRole(user.account.Text6, user.account);
            QSet<QString> served;
            for (const Record& record : data.Records) {
                if (scope.Sees(places.Of(record)))
                    served.insert(record.Number);
            }
            QSet<QString> withEntries;
            for (const RecordEntry& entry : data.Entries) {
                if (served.contains(entry.RecordNumber))
                    withEntries.insert(entry.RecordNumber);
            }
            QSet<QString> tabs[3]; // kind one, kind two, undated: distinct texts
            int counts[3] = {};
            int marked = 0, unfiled = 0;
            // Only records the user both sees and owns count toward the tabs.
            for (const Record& record : data.Records) {
                if (!served.contains(record.Number) || record.UserId != user.account.Id)
                    continue;
                EXPECT_TRUE(Record::IsServerNumber(record.Number)) << record.Number.toStdString();
                if (record.ChoiceA == 0) { // dated and of no kind: on no tab, without parent
                    ++unfiled;
                    EXPECT_TRUE(record.RecordDate2 && record.ParentId == 0 && record.ChoiceB == 0);
                    continue;
                }
                // An undated record counts as marked when any of its served entries exist. Dated
                // or marked records go to tab ChoiceA - 1, undated unmarked ones to tab 2. For
                // example, ChoiceA 2 with a date lands on tab 1, while ChoiceA 1 with no date and
                // no entries lands on tab 2.
                const bool markedNow = !record.RecordDate2 && withEntries.contains(record.Number);
                marked += markedNow;
                const int tab = record.RecordDate2 || markedNow ? record.ChoiceA - 1 : 2;
                ASSERT_TRUE(tab >= 0 && tab <= 2) << record.ChoiceA;
                tabs[tab].insert(record.TextA);
                ++counts[tab];
            }
            // Each tab needs at least six records. The set size must equal the count, so no two of
            // the user's records on one tab share TextA.
            for (int tab = 0; tab < 3; ++tab) {
                EXPECT_GE(tabs[tab].size(), 6) << user.name.toStdString() << " tab " << tab;
                EXPECT_EQ(tabs[tab].size(), counts[tab]) << user.name.toStdString() << " tab " << tab;
            }
            // Every record owner needs exactly three marked records and one unfiled record.
            EXPECT_EQ(marked, 3) << user.name.toStdString();
            EXPECT_EQ(unfiled, 1) << user.name.toStdString();

            bool encodedKey = false;
            bool noSubtitle = false;
            // PeriodRecordOwners runs parallel to PeriodRecords, index for index. Among the period
            // records the user sees, one key must contain '&', '=', '#' and a space, and one
            // record must have a null Text9.
            for (qsizetype i = 0; i < data.PeriodRecords.size(); ++i) {
                if (!scope.Sees(places.OfAccount(data.PeriodRecordOwners[i])))
                    continue;
                const QString& key = data.PeriodRecords[i].Key;
                encodedKey |= key.contains('&') && key.contains('=') && key.contains('#') && key.contains(' ');
                noSubtitle |= data.PeriodRecords[i].Text9.isNull();
            }
            EXPECT_TRUE(encodedKey) << user.name.toStdString();
            EXPECT_TRUE(noSubtitle) << user.name.toStdString();
        }
    }
}

// Returns the first item whose Text equals text, or nullptr when none does. The pointer aims into
// items, so it stays valid only while that list is unchanged.
template <class Kind>
const Kind* ItemWithText(const QList<Kind>& items, const QString& text)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const Kind& item) { return item.Text == text; });
    return found == items.end() ? nullptr : &*found;
}

// What the record forms need of the lists and of each demo user's records.
TEST(SampleDataTest, RecordFormsFindTheirSubsetsSectionItemsAndRecordsToOpen)
{
    for (quint64 seed : {1, 5}) {
        SCOPED_TRACE(seed);
        const SampleData data = SampleData::Generate(SampleScale::Demo, seed, Today);
        // The item text is folded with TextSearch::Fold before the search, and the marker is used
        // as given.
        const auto folded = [](const QString& text, const QString& marker) { return TextSearch::Fold(text).contains(marker); };
        QSet<qint32> markerItems, parents;
        int rest = 0, preferred = 0;
        for (const LinkTriple& child : data.LinkTriples)
            parents.insert(child.Id2);
        // Every LookupsC item must have at least one LinkTriples child. Items with the subset
        // marker are collected: three or four of them, exactly one with the preferred marker too,
        // and at least five items without the subset marker.
        for (const LookupC& item : data.LookupsC) {
            EXPECT_TRUE(parents.contains(item.Id)) << item.Text.toStdString() << " has no children";
            if (!folded(item.Text, SharedTexts::Lookup2SubsetMarker)) {
                ++rest;
                continue;
            }
            markerItems.insert(item.Id);
            preferred += folded(item.Text, SharedTexts::Lookup2PreferredMarker);
        }
        EXPECT_GE(markerItems.size(), 3);
        EXPECT_LE(markerItems.size(), 4);
        EXPECT_EQ(preferred, 1);
        EXPECT_GE(rest, 5);

        const LookupD* sectionA = ItemWithText(data.LookupsD, SharedTexts::FormSectionAText);
        const LookupE* sectionB = ItemWithText(data.LookupsE, SharedTexts::FormSectionBText);
        ASSERT_TRUE(sectionA && sectionB);
        EXPECT_TRUE(sectionA->Flag && sectionB->Flag); // neither is retired

        // Maps each parent Id2 to its child Id1, so that a record's Lookup3Id can be checked as a
        // child of its own Lookup2Id.
        QMultiHash<qint32, qint32> children;
        for (const LinkTriple& child : data.LinkTriples)
            children.insert(child.Id2, child.Id1);
        QSet<QString> withEntries;
        for (const RecordEntry& entry : data.Entries)
            withEntries.insert(entry.RecordNumber);
        for (const Record& record : data.Records) {
            // ChoiceB is 1 exactly when the record's Lookup2Id is one of the marker items.
            EXPECT_EQ(record.ChoiceB == 1, markerItems.contains(record.Lookup2Id)) << record.Number.toStdString();
            EXPECT_TRUE(children.contains(record.Lookup2Id, record.Lookup3Id)) << record.Number.toStdString();
        }

        for (const SampleUser& user : SampleUsers(data).mid(0, 5)) { // the record owners
            SCOPED_TRACE(user.name.toStdString());
            int toOpen = 0, withSectionB = 0;
            for (const Record& record : data.Records) {
                if (record.UserId != user.account.Id)
                    continue;
                // No entries: the record tabs' marking would date it.
                toOpen += !record.RecordDate2 && !record.Lookup5Id && record.Lookup4Id == sectionA->Id
                    && !record.NoteText.isEmpty() && record.ChoiceB == 1 && !record.Lookup6Id && !record.NumberB
                    && !withEntries.contains(record.Number);
                // value_or(0) makes an absent Lookup6Id or NumberB fail the positive check, just
                // as a zero would.
                if (record.RecordDate2 && record.Lookup5Id == sectionB->Id && record.Lookup6Id.value_or(0) > 0
                    && record.NumberB.value_or(0) > 0)
                    ++withSectionB;
            }
            // Each of the five owners needs at least three records to open and at least one dated
            // record in section B.
            EXPECT_GE(toOpen, 3);
            EXPECT_GE(withSectionB, 1);
        }
    }
}

TEST(SampleDataTest, LargeScaleHasHundredsOfThousandsOfRecordsAndEntries)
{
    // Large scale with seed 1: exactly 200,000 records and between 280,000 and 320,000 entries.
    const SampleData data = SampleData::Generate(SampleScale::Large, 1, Today);
    EXPECT_EQ(data.Records.size(), 200'000);
    EXPECT_GT(data.Entries.size(), 280'000);
    EXPECT_LT(data.Entries.size(), 320'000);
    EXPECT_EQ(data.Level1Units.size(), 3); // the hierarchy does not grow with the scale
    const SampleData demo = SampleData::Generate(SampleScale::Demo, 1, Today);
    // Accounts serialize identically at both scales with the same seed, so the scale leaves the
    // accounts unchanged.
    EXPECT_EQ(Json::WriteList(data.Accounts), Json::WriteList(demo.Accounts));
}

} // namespace

// What the sectioned pages need: the crowded unit's breakdowns for nine and more users, one
// named over 30 characters, a zero total and two equal totals; a unit without breakdowns; and
// this month an account with count rows of kinds 1, 2 and 3.
TEST(SampleDataTest, BreakdownsAndCountsCarryTheSectionedPagesOddCases)
{
    const SampleData data = SampleData::Generate(SampleScale::Demo, 42, Today);
    const qint32 crowded = data.Level2Units.first().Id;
    QSet<qint32> users;
    QList<Decimal> totals;
    bool longName = false;
    for (const AmountBreakdown& row : data.Breakdowns) {
        // No breakdown row may belong to the last level-2 unit, the unit without breakdowns.
        EXPECT_NE(row.Id3, data.Level2Units.last().Id);
        if (row.Id3 != crowded)
            continue;
        users.insert(row.Id4);
        totals.append(row.Amount7);
        longName = longName || row.Text4.size() > 30;
    }
    EXPECT_GE(users.size(), 9);
    EXPECT_TRUE(longName);
    // Decimal() stands for the zero total. After sorting, adjacent_find finds a pair of equal
    // neighbours only when some total occurs twice.
    EXPECT_TRUE(totals.contains(Decimal()));
    std::sort(totals.begin(), totals.end());
    EXPECT_NE(std::adjacent_find(totals.begin(), totals.end()), totals.end());

    QSet<qint32> kinds;
    for (const CountSummary& row : data.CountSummaries) {
        // Only rows for the first account in Today's year and month count, and their kinds must be
        // exactly 1, 2 and 3.
        if (row.Year == Today.year() && row.Month == Today.month() && row.Level3Id == data.Accounts.first().Id)
            kinds.insert(row.Kind);
    }
    EXPECT_EQ(kinds, (QSet<qint32>{1, 2, 3}));
}
