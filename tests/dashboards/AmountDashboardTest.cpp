#include "DashboardsFixture.h"

#include "core/DashboardLevel.h"
#include "core/Localization.h"
#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/RoleScope.h"
#include "data/orm/Table.h"
#include "features/dashboards/AmountDashboardViewModel.h"
#include "features/dashboards/ReportFilterViewModel.h"
#include "platform/charts/DistributionChart.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PlatformInfo.h"
#include "platform/toolkit/PopupService.h"
#include "ui/shared/charts/ChartColors.h"
#include "ui/shared/charts/ChartTexts.h"
#include "ui/shared/charts/DashboardCharts.h"
#include "ui/shared/charts/SeriesChartBase.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

using VM = AmountDashboardViewModel;

class AmountDashboard : public DashboardsFixture
{
protected:
    void SetUp() override
    {
        DashboardsFixture::SetUp();
        PopupService::SetCurrent(&popups);
    }

    void TearDown() override
    {
        PopupService::SetCurrent(nullptr);
        DashboardsFixture::TearDown();
    }

    // Signed in with the unit lists stored, as after a full synchronisation.
    void SignIn(const QString& user)
    {
        StartSignedInAs(user);
        ASSERT_EQ(quicktest::Await(SyncService::DownloadLevel1Units()), 1);
        ASSERT_EQ(quicktest::Await(SyncService::DownloadLevel2Units()), 1);
        ASSERT_EQ(quicktest::Await(SyncService::DownloadUserAccounts()), 1);
        MarkLog();
    }

    // Opens the page; answers once the role's last level (level 4) has loaded, or at once for a
    // role without levels.
    VM* Open()
    {
        GoTo(Routes::RouteQuery(Routes::AmountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0")));
        VM* vm = Top<VM>();
        if (vm && !RoleScope::Levels(RoleScope::Board::AmountDashboard, vm->Role()).isEmpty()) {
            EXPECT_TRUE(quicktest::WaitFor([&] { return !vm->Level4PeriodText().isEmpty(); }));
        }
        return vm;
    }

    void MarkLog() { m_logMark = server->RequestLog().size(); }

    // The amount requests since the mark: "level1", "level2:CODE", ... (codes decoded).
    QStringList AmountRequests()
    {
        QStringList requests;
        const QList<QJsonObject> log = server->RequestLog();
        for (qsizetype i = m_logMark; i < log.size(); ++i) {
            const QString path = log[i].value(QStringLiteral("path")).toString();
            const qsizetype at = path.indexOf(QStringLiteral("/reports/amounts/"));
            if (at < 0)
                continue;
            const QStringList parts = path.mid(at + 17).split(QLatin1Char('/'));
            requests << (parts.size() > 3 ? parts[0] + QLatin1Char(':') + parts.mid(3).join(QLatin1Char('/')) : parts[0]);
        }
        MarkLog();
        return requests;
    }

    // Waits until the requests since the mark reach `count`, then a little longer for strays.
    QStringList RequestsAfterSettling(int count)
    {
        quicktest::WaitFor([&] {
            int n = 0;
            const QList<QJsonObject> log = server->RequestLog();
            for (qsizetype i = m_logMark; i < log.size(); ++i)
                n += log[i].value(QStringLiteral("path")).toString().contains(QStringLiteral("/reports/amounts/"));
            return n >= count;
        });
        QTest::qWait(100);
        return AmountRequests();
    }

    static QString Codes() { return AppSettings::ReportFilterC() + '|' + AppSettings::ReportFilterB() + '|' + AppSettings::ReportFilterA(); }


    static Decimal Amount(const char* text) { return *Decimal::Parse(std::string_view(text)); }

    template <class Row>
    void Insert(Row row)
    {
        if (!row.SavedAt.isValid())
            row.SavedAt = Clock::Now();
        row.Year = AppSettings::ReportYear();
        row.Month = AppSettings::ReportMonth();
        orm::Insert(database->Connection(), row);
    }

    RecordingPopupService popups;
    qsizetype m_logMark = 0;
};

// Each role sees its levels, top first, and the first one's panel without a tap; a role that
// differs from a word by more than letter case sees nothing and loads nothing.
TEST_F(AmountDashboard, RolesOfferTheirLevelsAndShowTheFirst)
{
    struct Case { const char* user; const char* role; QList<int> levels; };
    const Case cases[] = {
        {"alex", nullptr, {1, 2, 3, 4}},        {"emery", nullptr, {1, 2, 3, 4}}, // "Management"
        {"blair", nullptr, {2, 3, 4}},          {"casey", nullptr, {3, 4}},
        {"drew", nullptr, {4}},                 {"alex", "ADMINISTRATOR ", {}},
        {"alex", "list all", {}},               {"alex", "janitor", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + (c.role ? c.role : ""));
        SignIn(QString::fromUtf8(c.user));
        if (c.role)
            AppSettings::SetUserText6(QString::fromUtf8(c.role));
        VM* vm = Open();
        ASSERT_TRUE(vm);
        QStringList sections;
        for (const int level : c.levels)
            sections << DashboardLevel::Text(level);
        EXPECT_EQ(vm->Sections(), sections);
        const int shown = c.levels.isEmpty() ? 0 : c.levels.first();
        const bool flags[] = {vm->ShowLevel1(), vm->ShowLevel2(), vm->ShowLevel3(), vm->ShowLevel4()};
        for (int level = 1; level <= 4; ++level) {
            EXPECT_EQ(flags[level - 1], level == shown) << level;
            const QQuickItem* panel = scene->FindItem(QStringLiteral("level%1Panel").arg(level));
            EXPECT_EQ(panel && panel->isVisible(), level == shown) << level;
        }
        if (c.levels.isEmpty()) {
            EXPECT_EQ(AmountRequests(), QStringList());
        }
        if (QString::fromUtf8(c.user) == QStringLiteral("alex") && !c.role) {
            EXPECT_FALSE(scene->SavePng(QStringLiteral("amount-level1")).isEmpty());
        }
    }
}

TEST_F(AmountDashboard, LookupsKeepOnlyUnitsInScope)
{
    SignIn(QStringLiteral("casey"));
    const SampleServer::User casey = DemoUser(QStringLiteral("casey"));
    // A code left by an earlier user, outside this user's scope, is replaced.
    AppSettings::SetReportFilterB(database->GetLevel2Units().last().Code);
    VM* vm = Open();
    ASSERT_TRUE(vm);
    ASSERT_EQ(vm->Level2UnitRows()->size(), 1);
    EXPECT_EQ(vm->Level2UnitRows()->first().Id, casey.account.Level2Id);
    EXPECT_EQ(AppSettings::ReportFilterB(), vm->Level2UnitRows()->first().Code);
    EXPECT_EQ(vm->Level2UnitText(), SharedTexts::Level2UnitCaptionText + vm->Level2UnitRows()->first().Name);
    // Accounts of that unit only, ascending by name; the first is chosen.
    const QList<UserAccountRow>& accounts = *vm->Level3UnitRows();
    ASSERT_FALSE(accounts.isEmpty());
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        EXPECT_EQ(accounts[i].Level2Id, casey.account.Level2Id);
        if (i > 0) {
            EXPECT_LE(accounts[i - 1].Text2, accounts[i].Text2);
        }
    }
    EXPECT_EQ(AppSettings::ReportFilterA(), accounts.first().Code);
    EXPECT_EQ(vm->AccountText(), SharedTexts::Level3UnitCaptionText + accounts.first().Text2);
    EXPECT_FALSE(vm->Level1UnitRows().has_value()); // this role loads no level-1 list
}

// Without units in the store nothing can be chosen: the narrowed levels load nothing and show
// zero totals.
TEST_F(AmountDashboard, EmptyLookupListsChooseNoUnitAndLoadNothing)
{
    SignIn(QStringLiteral("alex"));
    database->ClearTable<LinkedItemRow>();
    database->ClearTable<UserAccountRow>();
    VM* vm = Open();
    ASSERT_TRUE(vm);
    EXPECT_TRUE(AppSettings::ReportFilterB().isEmpty());
    EXPECT_TRUE(AppSettings::ReportFilterA().isEmpty());
    EXPECT_EQ(vm->Level2UnitText(), SharedTexts::Level2UnitCaptionText);
    EXPECT_EQ(vm->AccountText(), SharedTexts::Level3UnitCaptionText);
    EXPECT_EQ(RequestsAfterSettling(2), (QStringList{"level1", "level2:" + AppSettings::ReportFilterC()}));
    EXPECT_EQ(vm->Level3Rows()->Count(), 0);
    EXPECT_EQ(vm->Level3TotalsText(), VM::TotalsLead + "0" + VM::TotalsMiddle + "0");
    EXPECT_EQ(vm->Level4TotalsText(), VM::Level4TotalsLead + VM::ZeroText + VM::TotalsMiddle + VM::ZeroText);
    EXPECT_EQ(vm->Level4UpdatedText(), QString());
}

TEST(AmountDashboardStaleness, FromTwentyFourHoursOnByFractionalHours)
{
    const QDateTime now(QDate(2024, 5, 15), QTime(12, 0));
    struct Case { qint64 secondsAgo; bool stale; };
    const Case cases[] = {{24 * 3600, true}, {24 * 3600 - 60, false}, {24 * 3600 - 1, false}, {30 * 3600, true}, {-3600, false}};
    for (const Case& c : cases)
        EXPECT_EQ(DashboardCharts::IsStale(now.addSecs(-c.secondsAgo), now), c.stale) << c.secondsAgo;
}

// Which levels download on opening, by the age of the stored rows.
TEST_F(AmountDashboard, DownloadsMissingAndStaleLevelsOnly)
{
    SignIn(QStringLiteral("alex"));
    ASSERT_TRUE(Open());
    const QString l2 = "level2:" + AppSettings::ReportFilterC(), l3 = "level3:" + AppSettings::ReportFilterB(),
                  l4 = "level4:" + AppSettings::ReportFilterA();
    EXPECT_EQ(AmountRequests(), (QStringList{"level1", l2, l3, l4})); // the summary came with level 3
    struct Case { const char* name; qint64 minutesLater; QStringList requests; };
    const Case cases[] = {
        {"fresh", 0, {}},
        {"23 h 59 min", 24 * 60 - 1, {}},
        {"24 h", 24 * 60, {"level1", l2, l3, l4, l3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::SetFixedNow(Noon().addSecs(c.minutesLater * 60));
        GoTo(QStringLiteral(".."));
        ASSERT_TRUE(Open());
        EXPECT_EQ(RequestsAfterSettling(int(c.requests.size())), c.requests);
    }
}

// Level 1's staleness reads the newest row, its last update the first row.
TEST_F(AmountDashboard, NewestRowDecidesStalenessFirstRowTheUpdateTime)
{
    SignIn(QStringLiteral("alex"));
    AppSettings::EnsureReportPeriod();
    AmountTripleARow old, recent;
    old.Text1 = QStringLiteral("NORTH");
    old.SavedAt = Noon().addSecs(-30 * 3600);
    recent.Text1 = QStringLiteral("SOUTH");
    recent.SavedAt = Noon().addSecs(-3600);
    Insert(old);
    Insert(recent);
    VM* vm = Open();
    ASSERT_TRUE(vm);
    EXPECT_FALSE(AmountRequests().contains(QStringLiteral("level1")));
    EXPECT_EQ(vm->Level1UpdatedText(), SharedTexts::UpdateCaptionPrefix + Localization::GeneralDateTime(old.SavedAt));
}

// On an English system in German, levels 1 and 2 write their update time in German, as the
// count dashboard does.
TEST_F(AmountDashboard, UpdateTimesTakeTheAppLanguageNotTheSystems)
{
    ASSERT_EQ(QLocale().language(), QLocale::English);
    SignIn(QStringLiteral("alex"));
    Localization::SetLanguage(Localization::AlternateLanguage);
    VM* vm = Open();
    ASSERT_TRUE(vm);
    const QRegularExpression german(QStringLiteral(R"(^\d{2}\.\d{2}\.\d{4} \d{2}:\d{2}:\d{2}$)"));
    for (const QString& text : {vm->Level1UpdatedText(), vm->Level2UpdatedText()}) {
        ASSERT_TRUE(text.startsWith(SharedTexts::UpdateCaptionPrefix)) << text.toStdString();
        EXPECT_TRUE(german.match(text.mid(SharedTexts::UpdateCaptionPrefix.size())).hasMatch()) << text.toStdString();
    }
}

// The own-rows user's level 4 takes its totals from the level-3 row of its own account, which
// comes with its level-2 unit's download.
TEST_F(AmountDashboard, Level4DownloadsItsRowsAndItsSummaryApart)
{
    SignIn(QStringLiteral("drew"));
    VM* vm = Open();
    ASSERT_TRUE(vm);
    const SampleServer::User drew = DemoUser(QStringLiteral("drew"));
    const QString parent = database->GetLevel2UnitById(drew.account.Level2Id)->Code;
    const QString l4 = "level4:" + drew.account.Code, summary = "level3:" + parent;
    EXPECT_EQ(RequestsAfterSettling(2), (QStringList{l4, summary}));
    const auto row = database->GetLevel3AmountRow(AppSettings::ReportYear(), AppSettings::ReportMonth(), drew.account.Code);
    ASSERT_TRUE(row);
    EXPECT_EQ(vm->Level4TotalsText(), VM::Level4TotalsLead + Formats::FormatNumber(row->Amount2) + VM::TotalsMiddle
                                          + Formats::FormatNumber(row->Amount1));

    GoTo(QStringLiteral(".."));
    ASSERT_TRUE(Open());
    EXPECT_EQ(RequestsAfterSettling(0), QStringList()); // rows and summary fresh

    database->ClearLevel3Amounts(AppSettings::ReportYear(), AppSettings::ReportMonth(), parent);
    GoTo(QStringLiteral(".."));
    vm = Open();
    EXPECT_EQ(RequestsAfterSettling(1), QStringList{summary}); // fresh rows, no summary

    vm->RefreshCommand();
    EXPECT_EQ(RequestsAfterSettling(2), (QStringList{l4, summary}));
}

// The refresh reloads the selected level (full and level-2 scopes) or all of the role's levels.
TEST_F(AmountDashboard, RefreshReloadsPerRole)
{
    struct Case { const char* user; int selected; QList<int> reloaded; };
    const Case cases[] = {{"alex", 3, {3}}, {"alex", 1, {1}}, {"casey", 4, {4}}, {"blair", 2, {2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.selected));
        SignIn(QString::fromUtf8(c.user));
        VM* vm = Open();
        ASSERT_TRUE(vm);
        RequestsAfterSettling(0);
        vm->OnSectionChanged(DashboardLevel::Text(c.selected));
        vm->RefreshCommand();
        QStringList expected;
        for (const int level : c.reloaded) {
            const QString code = level == 2 ? AppSettings::ReportFilterC() : level == 3 ? AppSettings::ReportFilterB()
                                                                                      : AppSettings::ReportFilterA();
            expected << (level == 1 ? QStringLiteral("level1") : QStringLiteral("level%1:").arg(level) + code);
        }
        if (c.reloaded.contains(4)) {
            const auto account = database->GetUserAccountByCode(AppSettings::ReportFilterA());
            expected << "level3:" + database->GetLevel2UnitById(account->Level2Id)->Code;
        }
        EXPECT_EQ(RequestsAfterSettling(int(expected.size())), expected);
        EXPECT_TRUE(dialogs.CallsOf(RecordingDialogService::Kind::Alert).isEmpty());
    }
}

// Captions of a month with and without rows; the charts' worked examples.
TEST_F(AmountDashboard, CaptionsAndChartsFromTheStoredRows)
{
    SignIn(QStringLiteral("alex"));
    ASSERT_TRUE(Open());
    const QString level1 = AppSettings::ReportFilterC(), level2 = AppSettings::ReportFilterB(), account = AppSettings::ReportFilterA();
    GoTo(QStringLiteral(".."));
    // A month the server has no figures for: only what is stored shows.
    AppSettings::SetReportYear(2021);
    AppSettings::SetReportMonth(1);
    AmountTripleARow north, unknown;
    north.Text1 = QStringLiteral("North"); // matches its slice key once folded
    north.Text2 = QStringLiteral("North");
    north.Amount1 = Amount("1000");
    north.Amount2 = Amount("1");
    unknown.Text1 = QStringLiteral("XYZ");
    unknown.Amount1 = Amount("-500.5");
    unknown.Amount2 = Amount("2");
    Insert(north);
    Insert(unknown);
    AmountTripleCRow agent;
    agent.Text1 = level2;
    agent.Text2 = QStringLiteral("U0");
    agent.Text3 = QStringLiteral("An agent with a name that runs far too long");
    agent.Amount1 = Amount("2500");
    agent.Amount2 = Amount("750");
    Insert(agent);
    AmountPairRow item, zero;
    item.Text1 = zero.Text1 = account;
    item.Text3 = QStringLiteral("Pump");
    item.Amount1 = Amount("-20");
    zero.Amount1 = Amount("0");
    Insert(item);
    Insert(zero);

    VM* vm = Open();
    ASSERT_TRUE(vm);
    const QString period = QStringLiteral("January") + SharedTexts::MonthSeparatorText + "2021" + VM::PeriodTail;
    EXPECT_EQ(vm->Level1PeriodText(), VM::Level1PeriodLead + period);
    EXPECT_EQ(vm->Level1TotalsText(), VM::TotalsLead + "3" + VM::TotalsMiddle + "499.5");
    // Level 2 has no rows this month: zero totals, no update time.
    EXPECT_EQ(vm->Level2Rows()->Count(), 0);
    EXPECT_EQ(vm->Level2PeriodText(), VM::Level2PeriodLead + period);
    EXPECT_EQ(vm->Level2TotalsText(), VM::TotalsLead + "0" + VM::TotalsMiddle + "0");
    EXPECT_EQ(vm->Level2UpdatedText(), QString());
    EXPECT_EQ(vm->Level3UpdatedText(), SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(Noon()));
    // No summary row for the account this month: the zero text stands for both amounts.
    EXPECT_EQ(vm->Level4TotalsText(), VM::Level4TotalsLead + VM::ZeroText + VM::TotalsMiddle + VM::ZeroText);
    EXPECT_EQ(vm->Level4Rows()->Count(), 2);

    // Shares of the level-1 total, coloured by folded code; the default colour otherwise.
    const auto* distribution = qobject_cast<DistributionChart*>(vm->Level1Chart());
    ASSERT_TRUE(distribution);
    const ChartSeries& slices = distribution->Entries();
    ASSERT_EQ(slices.size(), 2);
    EXPECT_FLOAT_EQ(slices[0].Value, 100.0f / 3);
    EXPECT_EQ(slices[0].ValueLabel, QStringLiteral("33.33") + ChartTexts::PercentSuffixText);
    EXPECT_EQ(slices[0].Color, QColor(QStringLiteral("#4CAF50")).rgba());
    // Its value text in the slice's hue, dark enough to read on the page.
    EXPECT_EQ(QColor::fromRgba(slices[0].ValueLabelColor).hue(), QColor::fromRgba(slices[0].Color).hue());
    EXPECT_GE(ChartColors::Contrast(slices[0].ValueLabelColor, ChartColors::Background()), 4.5);
    EXPECT_EQ(slices[1].ValueLabel, QStringLiteral("66.67") + ChartTexts::PercentSuffixText);
    EXPECT_EQ(slices[1].Color, QColor(ChartTexts::ChartTextColorText).rgba());
    EXPECT_EQ(slices[1].Label, QString());
    EXPECT_EQ(distribution->LabelTextSize(), vm->ChartWidth() > 380 ? 28 : 25);

    // Level 3: the second amount first, both in thousands; the label cut for one row.
    const auto* bars = qobject_cast<SeriesChartBase*>(vm->Level3BarChart());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->Series().size(), 2);
    EXPECT_EQ(bars->Series()[0][0].Value, 750.0f);
    EXPECT_EQ(bars->Series()[0][0].ValueLabel, DashboardCharts::ChartValueLabelFormat(Amount("0.75")));
    EXPECT_EQ(bars->Series()[1][0].Value, 2500.0f);
    EXPECT_EQ(bars->Series()[1][0].ValueLabel, DashboardCharts::ChartValueLabelFormat(Amount("2.5")));
    EXPECT_EQ(bars->Series()[0][0].Label, agent.Text3.left(26));
    EXPECT_EQ(bars->Series()[1][0].Label, bars->Series()[0][0].Label);
    EXPECT_EQ(bars->Labels(), (QStringList{Localization::PrimaryTexts()->MonthAmount2Caption,
                                           Localization::PrimaryTexts()->MonthAmount1Caption}));
    // Each series in the colour of its amount's list column: the second amount orange, the first blue.
    EXPECT_EQ(bars->Series()[0][0].Color, QColor(QStringLiteral("#F95724")).rgba());
    EXPECT_EQ(bars->Series()[1][0].Color, QColor(QStringLiteral("#2196F3")).rgba());
    EXPECT_TRUE(bars->HideAxis());
    EXPECT_TRUE(qobject_cast<SeriesChartBase*>(vm->Level3AxisChart())->AxisOnly());
    // Level 4: one series; an empty level 2 still gets charts without entries.
    const auto* items = qobject_cast<SeriesChartBase*>(vm->Level4BarChart());
    ASSERT_EQ(items->Series().size(), 1);
    ASSERT_EQ(items->Series()[0].size(), 2);
    for (const ChartEntry& entry : items->Series()[0])
        EXPECT_EQ(entry.Value, entry.Label == item.Text3 ? -20.0f : 0.0f);
    // Level 4's one amount is the first: its name and its blue.
    EXPECT_EQ(items->Labels(), QStringList{Localization::PrimaryTexts()->MonthAmount1Caption});
    EXPECT_EQ(items->Series()[0][0].Color, QColor(QStringLiteral("#2196F3")).rgba());
    EXPECT_TRUE(qobject_cast<SeriesChartBase*>(vm->Level2BarChart())->Series()[0].isEmpty());

    // The rows as drawn: level 1 names from the second text, level 4 one amount per row.
    vm->OnSectionChanged(DashboardLevel::Level4);
    EXPECT_TRUE(quicktest::WaitFor([&] {
        const QQuickItem* panel = scene->FindItem(QStringLiteral("level4Panel"));
        return panel && panel->isVisible();
    }));
    const QQuickItem* second = scene->FindItem(QStringLiteral("amountRowAmount2"), scene->FindItem(QStringLiteral("level4Panel")));
    EXPECT_TRUE(!second || !second->isVisible());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("amount-level4-odd-rows")).isEmpty());
}

// Six-digit amounts and a credit on level 3: the axis column widens to its widest value, whole.
TEST_F(AmountDashboard, AxisColumnHoldsSixDigitAmounts)
{
    SignIn(QStringLiteral("alex"));
    ASSERT_TRUE(Open());
    const QString level2 = AppSettings::ReportFilterB();
    GoTo(QStringLiteral(".."));
    AppSettings::SetReportYear(2021); // a month without the server's figures: the stored rows show
    AppSettings::SetReportMonth(1);
    for (const auto& [name, amount1, amount2] : {std::tuple{"North", "254300", "180000"}, {"South", "-120000", "90000"}}) {
        AmountTripleCRow agent;
        agent.Text1 = level2;
        agent.Text2 = agent.Text3 = QString::fromUtf8(name);
        agent.Amount1 = Amount(amount1);
        agent.Amount2 = Amount(amount2);
        Insert(agent);
    }

    VM* vm = Open();
    ASSERT_TRUE(vm);
    vm->OnSectionChanged(DashboardLevel::Level3);
    QQuickItem* panel = nullptr;
    ASSERT_TRUE(quicktest::WaitFor([&] { return (panel = scene->FindItem(QStringLiteral("level3Panel"))) && panel->isVisible(); }));
    ASSERT_TRUE(scene->WaitRendered());
    QQuickItem* axis = scene->FindItem(QStringLiteral("axisChartView"), panel);
    ASSERT_NE(axis, nullptr);
    EXPECT_GT(axis->width(), 40) << "wider than the least column for \"-120,000\"";
    EXPECT_EQ(quicktest::AxisColumnFault(scene->Grab(), axis, SeriesChartBase::AxisMarkLength), QString());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("amount-level3-six-digits")).isEmpty());
}

TEST_F(AmountDashboard, ZeroLevel1TotalGivesZeroShares)
{
    SignIn(QStringLiteral("alex"));
    AppSettings::SetReportYear(2021);
    AppSettings::SetReportMonth(3);
    AmountTripleARow a, b;
    a.Text1 = QStringLiteral("NORTH");
    b.Text1 = QStringLiteral("SOUTH");
    a.Amount2 = Amount("5");
    b.Amount2 = Amount("-5");
    Insert(a);
    Insert(b);
    VM* vm = Open();
    ASSERT_TRUE(vm);
    const ChartSeries& slices = vm->Level1Chart()->Entries();
    ASSERT_EQ(slices.size(), 2);
    for (const ChartEntry& slice : slices) {
        EXPECT_EQ(slice.Value, 0.0f);
        EXPECT_EQ(slice.ValueLabel, QStringLiteral("0") + ChartTexts::PercentSuffixText);
    }
}

// Sizes from the display: list height by its height, level-1 chart width by its width.
TEST_F(AmountDashboard, SizesFollowTheDisplay)
{
    SignIn(QStringLiteral("drew"));
    struct Case { int width, height; double density; int listHeight, chartWidth; };
    const Case cases[] = {{640, 1136, 2, 190, 320}, {750, 1717, 2, 190, 375}, {750, 1718, 2, 335, 375},
                          {1125, 2436, 3, 335, 375}, {1242, 2688, 3, 335, 414}};
    for (const Case& c : cases) {
        qputenv("FC_DISPLAY_WIDTH", QByteArray::number(c.width));
        qputenv("FC_DISPLAY_HEIGHT", QByteArray::number(c.height));
        qputenv("FC_DISPLAY_DENSITY", QByteArray::number(c.density));
        PlatformInfo::Instance()->Reload();
        VM vm;
        EXPECT_EQ(vm.ListHeight(), c.listHeight) << c.height;
        EXPECT_EQ(vm.ChartWidth(), c.chartWidth) << c.width;
    }
    qunsetenv("FC_DISPLAY_WIDTH");
    qunsetenv("FC_DISPLAY_HEIGHT");
    qunsetenv("FC_DISPLAY_DENSITY");
    PlatformInfo::Instance()->Reload();
}

// A level's chart is as wide as its bars need, for 8 rows as for 9, and an emptied level's
// chart fills its view again.
TEST_F(AmountDashboard, ChartWidthFollowsTheRows)
{
    SignIn(QStringLiteral("alex"));
    ASSERT_TRUE(Open());
    const QString level2 = AppSettings::ReportFilterB();
    GoTo(QStringLiteral(".."));
    AppSettings::SetReportYear(2021);
    AppSettings::SetReportMonth(1);
    for (int rows = 0; rows < 9; ++rows) {
        AmountTripleCRow agent;
        agent.Text1 = level2;
        agent.Text2 = QStringLiteral("U%1").arg(rows);
        agent.Text3 = QStringLiteral("Agent %1").arg(rows);
        agent.Amount1 = Amount("1000");
        Insert(agent);
        if (rows == 7) {
            VM* vm = Open();
            EXPECT_EQ(vm->Level3ChartWidth(), DashboardCharts::ChartWidth(8));
            GoTo(QStringLiteral(".."));
        }
    }
    VM* vm = Open();
    ASSERT_TRUE(vm);
    EXPECT_EQ(vm->Level3ChartWidth(), DashboardCharts::ChartWidth(9));
    vm->OnSectionChanged(DashboardLevel::Level3);
    EXPECT_FALSE(scene->SavePng(QStringLiteral("amount-level3-widened")).isEmpty());
    database->ClearLevel3Amounts(2021, 1, level2);
    vm->RefreshCommand();
    EXPECT_TRUE(quicktest::WaitFor([&] { return vm->Level3Rows()->Count() == 0; }));
    EXPECT_TRUE(quicktest::WaitFor([&] { return vm->Level3ChartWidth() == 0; }));
}

// The filter popup: dismissed it changes nothing; applied, its choices caption the panels and
// only the selected level reloads, for the new month.
TEST_F(AmountDashboard, FilterPopupAppliedOrDismissed)
{
    SignIn(QStringLiteral("alex"));
    VM* vm = Open();
    ASSERT_TRUE(vm);
    RequestsAfterSettling(4);
    vm->OnSectionChanged(DashboardLevel::Level2);
    const QString caption = vm->Level1UnitText();
    popups.answers = {false};
    ASSERT_TRUE(scene->Click(QStringLiteral("filterButton")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return popups.shown.size() == 1; }));
    EXPECT_EQ(popups.shown[0].popup, ReportFilterViewModel::PopupUrl());
    EXPECT_EQ(popups.shown[0].properties.value(QStringLiteral("mode")).toString(), DashboardLevel::Level2);
    EXPECT_EQ(popups.shown[0].properties.value(QStringLiteral("level1Units")).value<QList<DualTextItemRow>>().size(), vm->Level1UnitRows()->size());
    EXPECT_EQ(RequestsAfterSettling(0), QStringList());
    EXPECT_EQ(vm->Level1UnitText(), caption);

    // What the popup's apply leaves behind: April and another level-1 unit.
    const DualTextItemRow other = vm->Level1UnitRows()->last();
    AppSettings::SetReportMonth(4);
    AppSettings::SetFilterSelectionC(other);
    AppSettings::SetReportFilterC(other.Code);
    const QString level1Period = vm->Level1PeriodText();
    popups.answers = {true};
    vm->FilterCommand();
    EXPECT_EQ(RequestsAfterSettling(1), QStringList{"level2:" + other.Code});
    EXPECT_EQ(vm->Level1UnitText(), SharedTexts::Level1UnitCaptionText + other.Name);
    EXPECT_TRUE(vm->Level2PeriodText().startsWith(VM::Level2PeriodLead + Localization::GetMonthName(4)));
    EXPECT_EQ(vm->Level1PeriodText(), level1Period);
}

// A selection that names no level switches nothing, and later reloads load nothing.
TEST_F(AmountDashboard, UnknownSectionChangesNoFlagAndReloadsNothing)
{
    SignIn(QStringLiteral("alex"));
    VM* vm = Open();
    ASSERT_TRUE(vm);
    RequestsAfterSettling(4);
    vm->OnSectionChanged(QStringLiteral("Elsewhere"));
    EXPECT_EQ(vm->SelectedSection(), QStringLiteral("Elsewhere"));
    EXPECT_TRUE(vm->ShowLevel1());
    vm->RefreshCommand();
    popups.answers = {true};
    vm->FilterCommand();
    EXPECT_EQ(RequestsAfterSettling(0), QStringList());
}

// Bad data and failures: the page stays, nothing is shown to the user.
TEST_F(AmountDashboard, FailuresEndQuietly)
{
    SignIn(QStringLiteral("alex"));
    ASSERT_TRUE(Open());
    GoTo(QStringLiteral(".."));
    const int level1Rows = int(database->GetLevel1Amounts(2024, 5).size());

    // A failed download of stale rows keeps them.
    Clock::SetFixedNow(Noon().addDays(2));
    server->InjectFault(QStringLiteral("/api"), SampleServer::Fault::ErrorStatus);
    VM* vm = Open();
    ASSERT_TRUE(vm);
    EXPECT_EQ(vm->Level1Rows()->Count(), level1Rows);
    EXPECT_TRUE(dialogs.CallsOf(RecordingDialogService::Kind::Alert).isEmpty());
    server->ClearFaults();
    GoTo(QStringLiteral(".."));

    // A store error in one level's amounts: that level fails, the later ones load.
    database->Connection().Exec("DROP TABLE AmountTripleBRow");
    vm = Open();
    ASSERT_TRUE(vm);
    EXPECT_EQ(vm->Level2Rows()->Count(), 0);
    EXPECT_GT(vm->Level3Rows()->Count(), 0);
    GoTo(QStringLiteral(".."));

    // A store error in a lookup ends the flow there: later levels stay unloaded; recorded. (The
    // store's own failure alert is the application's, not the page's.)
    const int crashes = CrashRecords();
    database->Connection().Exec("DROP TABLE UserAccountRow");
    GoTo(Routes::RouteQuery(Routes::AmountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0")));
    vm = Top<VM>();
    ASSERT_TRUE(vm);
    EXPECT_TRUE(quicktest::WaitFor([&] { return CrashRecords() > crashes; }));
    EXPECT_TRUE(vm->Level3PeriodText().isEmpty());
    EXPECT_FALSE(vm->Level1PeriodText().isEmpty());
    EXPECT_EQ(dialogs.CallsOf(RecordingDialogService::Kind::ShowLoading).size(),
              dialogs.CallsOf(RecordingDialogService::Kind::HideLoading).size())
        << "the loading indicator is hidden";
    EXPECT_EQ(TopPage()->property("vm").value<QObject*>(), vm) << "the page stays";

    // A store error in level 1's own list ends the flow before level 1 shows, though its rows'
    // read runs ahead of the list's.
    GoTo(QStringLiteral(".."));
    const int crashesBefore = CrashRecords();
    database->Connection().Exec("DROP TABLE DualTextItemRow");
    GoTo(Routes::RouteQuery(Routes::AmountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0")));
    vm = Top<VM>();
    ASSERT_TRUE(vm);
    EXPECT_TRUE(quicktest::WaitFor([&] { return CrashRecords() > crashesBefore; }));
    QTest::qWait(100); // the rows' read, queued behind the list's, has come back
    EXPECT_EQ(vm->Level1Rows()->Count(), 0);
    EXPECT_TRUE(vm->Level1PeriodText().isEmpty());
    EXPECT_EQ(vm->Level1Chart(), nullptr);
    EXPECT_EQ(dialogs.CallsOf(RecordingDialogService::Kind::ShowLoading).size(),
              dialogs.CallsOf(RecordingDialogService::Kind::HideLoading).size());
}

TEST_F(AmountDashboard, Level1OverflowEndsTheFlow)
{
    SignIn(QStringLiteral("alex"));
    AppSettings::SetReportYear(2021);
    AppSettings::SetReportMonth(5);
    AmountTripleARow a;
    a.Text1 = QStringLiteral("NORTH");
    a.Amount2 = Decimal::FromParts((static_cast<unsigned __int128>(1) << 96) - 1, false, 0);
    Insert(a);
    Insert(a);
    const int crashes = CrashRecords();
    GoTo(Routes::RouteQuery(Routes::AmountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0")));
    VM* vm = Top<VM>();
    ASSERT_TRUE(vm);
    EXPECT_TRUE(quicktest::WaitFor([&] { return CrashRecords() > crashes; }));
    EXPECT_EQ(vm->Level1Chart(), nullptr);
    EXPECT_TRUE(vm->Level2PeriodText().isEmpty());
    EXPECT_TRUE(dialogs.CallsOf(RecordingDialogService::Kind::Alert).isEmpty());
}

// Closing the page or signing out while a download waits: nothing writes afterwards.
TEST_F(AmountDashboard, PageClosedOrSignedOutMidDownload)
{
    for (const bool signOut : {false, true}) {
        SCOPED_TRACE(signOut ? "sign-out" : "closed");
        SignIn(QStringLiteral("alex"));
        server->InjectFault(QStringLiteral("/api"), SampleServer::Fault::Delay, 1500);
        GoTo(Routes::RouteQuery(Routes::AmountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0")));
        QPointer<VM> vm = Top<VM>();
        ASSERT_TRUE(vm);
        if (signOut) {
            quicktest::Await(app->SignOut());
        } else {
            GoTo(QStringLiteral(".."));
            EXPECT_TRUE(quicktest::WaitFor([&] { return vm.isNull(); }, 1200));
        }
        QTest::qWait(2000);
        server->ClearFaults();
        EXPECT_EQ(AmountRequests().size(), 1); // the first download (of a level not stored yet), no more
    }
}

// One process, two users: the second sees only its own units and figures, whatever codes the
// first left behind, also when they are set again by hand.
TEST_F(AmountDashboard, NextUserSeesOnlyItsOwnScope)
{
    SignIn(QStringLiteral("alex"));
    VM* vm = Open();
    ASSERT_TRUE(vm);
    RequestsAfterSettling(4);
    const DualTextItemRow other = vm->Level1UnitRows()->last();
    AppSettings::SetFilterSelectionC(other);
    AppSettings::SetReportFilterC(other.Code);
    vm->OnSectionChanged(DashboardLevel::Level2);
    popups.answers = {true};
    vm->FilterCommand();
    RequestsAfterSettling(1);
    const QString alexCodes = Codes();
    quicktest::Await(app->SignOut());

    for (const bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "codes set by hand" : "codes left");
        if (byHand) {
            const QStringList codes = alexCodes.split('|');
            AppSettings::SetReportFilterC(codes[0]);
            AppSettings::SetReportFilterB(codes[1]);
            AppSettings::SetReportFilterA(codes[2]);
        }
        SignIn(QStringLiteral("blair"));
        const SampleServer::User blair = DemoUser(QStringLiteral("blair"));
        vm = Open();
        ASSERT_TRUE(vm);
        ASSERT_EQ(vm->Level1UnitRows()->size(), 1);
        EXPECT_EQ(vm->Level1UnitRows()->first().Id, blair.account.Level1Id);
        QSet<QString> allowed;
        for (const LinkedItemRow& unit : *vm->Level2UnitRows()) {
            EXPECT_EQ(unit.ParentId, blair.account.Level1Id);
            allowed << "level3:" + unit.Code;
        }
        for (const UserAccountRow& account : *vm->Level3UnitRows())
            allowed << "level4:" + account.Code;
        allowed << "level2:" + vm->Level1UnitRows()->first().Code;
        for (const QString& request : RequestsAfterSettling(4))
            EXPECT_TRUE(allowed.contains(request)) << request.toStdString();
        for (const AmountTripleBRow& row : database->GetLevel2Amounts(AppSettings::ReportYear(), AppSettings::ReportMonth(), AppSettings::ReportFilterC()))
            EXPECT_EQ(row.Text1, vm->Level1UnitRows()->first().Code);
        EXPECT_TRUE(database->GetLevel1Amounts(AppSettings::ReportYear(), AppSettings::ReportMonth()).isEmpty());
        quicktest::Await(app->SignOut());
    }
}

} // namespace
