/*
 * Tests of the report filter popup opened from the count dashboard. They cover which parent row it
 * shows for each section, its month and year lists, what Apply writes to the settings, and that a
 * tap outside writes nothing. OpenDashboard stores the units, signs in, opens the count dashboard
 * with id 0, waits for it to load and then picks a section. OpenFilter clicks the toolbar button
 * and returns the popup's view model. Two tests drive a standalone ReportFilterViewModel through
 * Open with hand-made lists instead.
 */
#include "DashboardsFixture.h"

#include "core/DashboardLevel.h"
#include "core/SharedTexts.h"
#include "features/dashboards/CountDashboardViewModel.h"
#include "features/dashboards/ReportFilterViewModel.h"
#include "platform/toolkit/PopupService.h"

namespace {

class ReportFilter : public DashboardsFixture
{
protected:
    // The count dashboard for `user`, loaded, with `section` selected in its selector.
    CountDashboardViewModel* OpenDashboard(const QString& user, const QString& section)
    {
        StoreUnits();
        StartSignedInAs(user);
        GoTo(Routes::RouteQuery(Routes::CountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0")));
        auto* vm = Top<CountDashboardViewModel>();
        EXPECT_NE(vm, nullptr);
        if (!vm)
            return nullptr;
        // The dashboard must have loaded its level 3 before the section is changed.
        EXPECT_TRUE(quicktest::WaitFor([&] { return !vm->Level3PeriodText().isEmpty(); }));
        QQuickItem* selector = scene->FindItem(QStringLiteral("sectionSelector"), TopPage());
        // Calls the selector's QML "select" function directly; the check below expects
        // SelectedSection to follow at once.
        QMetaObject::invokeMethod(selector, "select", Q_ARG(QVariant, QVariant(section)));
        EXPECT_EQ(vm->SelectedSection(), section);
        return vm;
    }

    // Opens the filter through the toolbar's filter button; answers the popup's view model.
    ReportFilterViewModel* OpenFilter()
    {
        EXPECT_TRUE(scene->Click(QStringLiteral("filterButton")));
        // The popup opens asynchronously, so its presence is awaited before it is read.
        EXPECT_TRUE(quicktest::WaitFor([&] { return QuickPopupService::Instance()->OpenPopup() != nullptr; }));
        QObject* popup = QuickPopupService::Instance()->OpenPopup();
        // Answers null when no popup is open or its "vm" is not a ReportFilterViewModel.
        return popup ? qobject_cast<ReportFilterViewModel*>(popup->property("vm").value<QObject*>()) : nullptr;
    }

    bool RowShown(const char* name) const
    {
        QQuickItem* row = scene->FindItem(QString::fromLatin1(name));
        // A row absent from the scene counts as not shown.
        return row && row->isVisible();
    }
};

TEST_F(ReportFilter, EachSectionShowsItsParentRowAndPreselectsTheStoredChoice)
{
    struct Case { const QString section; const char* row; QString heading; };
    const Case cases[] = {
        {DashboardLevel::Level1, nullptr, ReportFilterViewModel::PeriodHeading},
        {DashboardLevel::Level2, "level1Row", ReportFilterViewModel::Level2Heading},
        {DashboardLevel::Level3, "level2Row", ReportFilterViewModel::Level3Heading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        CountDashboardViewModel* dashboard = OpenDashboard(QStringLiteral("alex"), c.section);
        ASSERT_NE(dashboard, nullptr);
        ReportFilterViewModel* vm = OpenFilter();
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->Caption(), c.heading);
        for (const char* row : {"level3Row", "level2Row", "level1Row"})
            EXPECT_EQ(RowShown(row), c.row && qstrcmp(row, c.row) == 0) << row;
        // The years run from 2021 up to the year of the fixture's pinned day, 2024, with 2024 and
        // month 5 preselected.
        EXPECT_EQ(vm->Years(), (QVariantList{2021, 2022, 2023, 2024}));
        EXPECT_EQ(vm->SelectedYear(), 2024);
        EXPECT_EQ(vm->SelectedMonth(), 5);
        // The lists the dashboard chose from, preselected at the stored codes.
        EXPECT_EQ(vm->Level1UnitNames().size(), dashboard->Level1UnitRows()->size());
        // The dashboard caption is the caption prefix plus the unit name, so cutting off the
        // prefix's length leaves the name the preselected index must point at.
        EXPECT_EQ(vm->Level2UnitNames().value(vm->SelectedLevel2Index()),
                  dashboard->Level2UnitText().mid(SharedTexts::Level2UnitCaptionText.size()));
        scene->SavePng(QStringLiteral("report-filter-%1").arg(c.section.toLower()));
    }
}

TEST_F(ReportFilter, MonthsFollowTheLanguageAndYearsEndThisYear)
{
    for (const auto& [language, first, last] : {std::tuple{Localization::DefaultLanguage, "January", "December"},
                                                std::tuple{QStringLiteral("de"), "Januar", "Dezember"}}) {
        Localization::SetLanguage(language);
        // A static list, so it follows the current language without any Open.
        const QStringList months = ReportFilterViewModel::Months();
        ASSERT_EQ(months.size(), 12);
        EXPECT_EQ(months.first(), QString::fromUtf8(first));
        EXPECT_EQ(months.last(), QString::fromUtf8(last));
    }
    // Restored so that later steps and tests see the default names.
    Localization::SetLanguage(Localization::DefaultLanguage);
    // With the clock in 2021 the list is just 2021; in 2020 it is empty, since the list starts at
    // 2021 and ends at the current year.
    Clock::SetFixedNow(QDateTime(QDate(2021, 3, 1), QTime(9, 0)));
    ReportFilterViewModel vm;
    vm.Open(DashboardLevel::Level1, {}, {}, {});
    EXPECT_EQ(vm.Years(), QVariantList{2021});
    Clock::SetFixedNow(QDateTime(QDate(2020, 3, 1), QTime(9, 0)));
    vm.Open(DashboardLevel::Level1, {}, {}, {});
    EXPECT_TRUE(vm.Years().isEmpty());
}

// No fallback: a stored code outside the list selects nothing; Apply then keeps the code, sets
// the selection to none, and still writes the hidden rows' preselections.
TEST_F(ReportFilter, ApplyWritesPeriodCodesAndSelectionsOfHiddenRowsToo)
{
    // Only the second level-2 row has a name, so the written selection's Name shows which row was
    // taken.
    QList<LinkedItemRow> level2(2);
    level2[0].Code = QStringLiteral("D1");
    level2[1].Code = QStringLiteral("D2");
    level2[1].Name = QStringLiteral("Second");
    QList<DualTextItemRow> level1(1);
    level1[0].Code = QStringLiteral("R1");
    // 2019 is before 2021 and 13 is no month, so both preselect to 0.
    AppSettings::SetReportYear(2019); // before the first year: nothing preselected
    AppSettings::SetReportMonth(13);
    AppSettings::SetReportFilterA(QStringLiteral("GONE"));
    AppSettings::SetReportFilterB(QStringLiteral("D2"));
    AppSettings::SetReportFilterC(QStringLiteral("R9"));

    ReportFilterViewModel vm;
    QSignalSpy applied(&vm, &ReportFilterViewModel::applied);
    vm.Open(DashboardLevel::Level2, QVariant::fromValue(QList<UserAccountRow>{}), QVariant::fromValue(level2),
            QVariant::fromValue(level1));
    EXPECT_EQ(vm.SelectedYear(), 0);
    EXPECT_EQ(vm.SelectedMonth(), 0);
    // "D2" is the second level-2 row, while "R9" is not among the level-1 codes, which hold only
    // "R1".
    EXPECT_EQ(vm.SelectedLevel2Index(), 1);
    EXPECT_EQ(vm.SelectedLevel1Index(), -1);
    // Setting -1 is ignored, so the preselection stays at index 1.
    vm.SetSelectedLevel1Index(-1); // a picker losing its model
    vm.SetSelectedLevel2Index(-1);
    EXPECT_EQ(vm.SelectedLevel2Index(), 1);

    vm.ApplyCommand();
    EXPECT_EQ(applied.count(), 1);
    // The year and month written are the 0 selections. The stored codes are kept where no row
    // matched, and the level-2 selection is written even though this section shows the level-1 row
    // instead.
    EXPECT_EQ(AppSettings::ReportYear(), 0);
    EXPECT_EQ(AppSettings::ReportMonth(), 0);
    EXPECT_FALSE(AppSettings::FilterSelectionA());
    EXPECT_EQ(AppSettings::ReportFilterA(), QStringLiteral("GONE"));
    ASSERT_TRUE(AppSettings::FilterSelectionB()); // the hidden level-2 row's preselection
    EXPECT_EQ(AppSettings::FilterSelectionB()->Name, QStringLiteral("Second"));
    EXPECT_EQ(AppSettings::ReportFilterB(), QStringLiteral("D2"));
    EXPECT_FALSE(AppSettings::FilterSelectionC());
    EXPECT_EQ(AppSettings::ReportFilterC(), QStringLiteral("R9"));
}

TEST_F(ReportFilter, ATapOutsideAnswersFalseAndWritesNothing)
{
    CountDashboardViewModel* dashboard = OpenDashboard(QStringLiteral("alex"), DashboardLevel::Level3);
    ASSERT_NE(dashboard, nullptr);
    // An empty tail matches every path, so this counts all requests so far.
    const QString code = AppSettings::ReportFilterB();
    const int requests = RequestsEndingWith(QString());
    ReportFilterViewModel* vm = OpenFilter();
    ASSERT_NE(vm, nullptr);
    vm->SetSelectedMonth(2);
    vm->SetSelectedLevel2Index(vm->Level2UnitNames().size() - 1);
    // A click at (5,5) lands outside the popup and closes it.
    scene->Click(QPointF(5, 5));
    ASSERT_TRUE(quicktest::WaitFor([&] { return QuickPopupService::Instance()->OpenPopup() == nullptr; }));
    // The picked month 2 and unit were dropped, so the stored month stays at the day's 5.
    EXPECT_EQ(AppSettings::ReportMonth(), 5);
    EXPECT_EQ(AppSettings::ReportFilterB(), code);
    EXPECT_FALSE(AppSettings::FilterSelectionB());
    // An idle wait, so a late reload would show up in the request count.
    quicktest::WaitFor([] { return false; }, 200);
    EXPECT_EQ(RequestsEndingWith(QString()), requests);
}

// Applied on level 3 with another month and level-2 unit: the captions name the unit and the
// level reloads with a download of that unit's month.
TEST_F(ReportFilter, AnAppliedChoiceReloadsTheSelectedLevel)
{
    CountDashboardViewModel* dashboard = OpenDashboard(QStringLiteral("alex"), DashboardLevel::Level3);
    ASSERT_NE(dashboard, nullptr);
    ReportFilterViewModel* vm = OpenFilter();
    ASSERT_NE(vm, nullptr);
    // The same index is used in the dashboard's own rows, so the test relies on both lists sharing
    // their order.
    const int last = vm->Level2UnitNames().size() - 1;
    const LinkedItemRow unit = dashboard->Level2UnitRows()->at(last);
    vm->SetSelectedMonth(3);
    vm->SetSelectedLevel2Index(last);
    scene->SavePng(QStringLiteral("report-filter-picked"));
    ASSERT_TRUE(scene->Click(QStringLiteral("applyButton")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return dashboard->Level3PeriodText().contains(Localization::GetMonthName(3)); }));
    EXPECT_EQ(AppSettings::ReportFilterB(), unit.Code);
    EXPECT_EQ(dashboard->Level2UnitText(), SharedTexts::Level2UnitCaptionText + unit.Name);
    // The unit's month was downloaded exactly once, under a path ending in year, month and unit
    // code.
    EXPECT_EQ(RequestsEndingWith(QStringLiteral("level2/2024/3/") + unit.Code), 1);
    // Every level-3 row must belong to the chosen unit.
    for (const CountSummaryRow& row : dashboard->RowsOf(3))
        EXPECT_EQ(row.Level2Code, unit.Code);
    scene->SavePng(QStringLiteral("count-dashboard-filtered"));
}

} // namespace
