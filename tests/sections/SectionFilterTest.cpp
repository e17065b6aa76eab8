/*
 * Checks how the section filter view model picks which unit picker to show, preselects from the
 * stored filter ids, and writes its choices back to the settings on Apply. The first two tests
 * build the view model directly and call its commands. The third shows it in the real popup and
 * answers through the popup service's async result. The fixture's unit lists are shared by all
 * three tests and shaped to hit the preselection edge cases.
 */
#include "SectionsFixture.h"

#include "SectionTexts.h"
#include "core/DashboardLevel.h"
#include "core/Theme.h"
#include "features/sections/charts/SectionFilterViewModel.h"
#include "platform/toolkit/PopupService.h"
#include "ui/shared/ColorDictionary.h"

#include <QTest>

namespace {

// Fixture holding two small unit lists, one per picker, that every test passes to the view model.
class SectionFilter : public SectionsFixture
{
protected:
    // Every level-2 unit gets parent id 1, so all of them sit under the first level-1 unit.
    static LinkedItemRow Level2(qint32 id, const QString& name)
    {
        LinkedItemRow row;
        row.Id = id;
        row.ParentId = 1;
        row.Name = name;
        return row;
    }
    static DualTextItemRow Level1(qint32 id, const QString& name)
    {
        DualTextItemRow row;
        row.Id = id;
        row.Name = name;
        return row;
    }
    // Id 12 appears twice, so preselection must pick the first match, index 1 "South", and not
    // index 2.
    const QList<LinkedItemRow> level2Units{Level2(11, QStringLiteral("North")), Level2(12, QStringLiteral("South")),
                                           Level2(12, QStringLiteral("South again"))};
    const QList<DualTextItemRow> level1Units{Level1(1, QStringLiteral("East")), Level1(2, QStringLiteral("West"))};
};

// Only the exact level-2 name shows the level-2 picker; the stored ids preselect (the first
// of equal ids), with no fallback to the first unit.
TEST_F(SectionFilter, ModeAndPreselection)
{
    // Id 12 exists among the level-2 units, while id 3 matches no level-1 unit, so the level-1
    // index must come back as -1.
    AppSettings::SetSectionFilterIdA(12);
    AppSettings::SetSectionFilterIdB(3);
    struct Case { QString mode; bool level2; };
    for (const Case& c : {Case{DashboardLevel::Level2, true}, Case{DashboardLevel::Level1, false},
                          Case{QStringLiteral("district"), false}, Case{QString(), false}}) {
        SCOPED_TRACE(c.mode.toStdString());
        SectionFilterViewModel vm(c.mode, level2Units, level1Units);
        EXPECT_EQ(vm.IsLevel2PickerVisible(), c.level2);
        EXPECT_EQ(vm.IsLevel1PickerVisible(), !c.level2);
        EXPECT_EQ(vm.Caption(), c.level2 ? SectionTexts::DistrictsHeading : SectionTexts::RegionFilterCaption);
        // Preselection does not depend on the mode: the hidden picker is preselected as well.
        EXPECT_EQ(vm.SelectedLevel2Index(), 1);
        EXPECT_EQ(vm.SelectedLevel1Index(), -1);
    }
}

// Apply stores both choices (the hidden picker's too) before it answers; none stores none and
// keeps the setting; a picker's "no selection" keeps the unit.
TEST_F(SectionFilter, ApplyStoresBothChoices)
{
    // Id 0 matches no level-1 unit, so the level-1 picker starts with no selection.
    AppSettings::SetSectionFilterIdA(11);
    AppSettings::SetSectionFilterIdB(0);
    SectionFilterViewModel vm(DashboardLevel::Level2, level2Units, level1Units);
    QList<bool> answers;
    QObject::connect(&vm, &SectionFilterViewModel::dismissRequested, [&](bool result) {
        answers.append(result);
        EXPECT_EQ(AppSettings::SectionFilterIdA(), 12) << "stored before the answer";
    });
    // Only index 1 is valid here: -1 and 7 are both ignored and leave the selection on "South".
    vm.SetSelectedLevel2Index(1);
    vm.SetSelectedLevel2Index(-1);
    vm.SetSelectedLevel2Index(7);
    EXPECT_EQ(vm.SelectedLevel2Index(), 1);
    vm.ApplyCommand();
    EXPECT_EQ(answers, QList<bool>{true});
    EXPECT_EQ(AppSettings::FilterSelectionB()->Name, QStringLiteral("South"));
    // The level-1 picker never had a selection, so Apply stores no level-1 unit and leaves its
    // stored id at 0.
    EXPECT_FALSE(AppSettings::FilterSelectionC().has_value());
    EXPECT_EQ(AppSettings::SectionFilterIdB(), 0);

    // With no unit lists at all the pickers have no names, and Apply clears the stored level-2
    // unit, yet the level-2 id 12 stored earlier stays.
    SectionFilterViewModel none(DashboardLevel::Level1, std::nullopt, std::nullopt);
    EXPECT_TRUE(none.Level1UnitNames().isEmpty());
    none.ApplyCommand();
    EXPECT_FALSE(AppSettings::FilterSelectionB().has_value());
    EXPECT_EQ(AppSettings::SectionFilterIdA(), 12);
}

// The real popup: Apply answers true; a tap outside answers false and stores nothing.
TEST_F(SectionFilter, PopupAnswersApplyAndTapOutside)
{
    StartSignedInAs(QStringLiteral("alex"));
    PopupService::SetCurrent(nullptr);
    const QUrl url(QStringLiteral("qrc:/qt/qml/FieldClient/Sections/charts/SectionFilterPopup.qml"));
    // Id 2 preselects "West" in the visible level-1 picker, which Apply should then store.
    AppSettings::SetSectionFilterIdB(2);

    SectionFilterViewModel applied(DashboardLevel::Level1, level2Units, level1Units);
    auto answer = PopupService::Current()->ShowAsync(url, {{QStringLiteral("vm"), QVariant::fromValue<QObject*>(&applied)}});
    ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("applyButton")) != nullptr; }));
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("section-filter-popup"));
    // In level-1 mode the level-2 row stays in the popup but is not visible.
    EXPECT_FALSE(scene->FindItem(QStringLiteral("level2Row"))->isVisible());
    // The report filter's look: its panel colour, accent pickers with white centred text, a
    // grey Apply.
    QObject* shown = QuickPopupService::Instance()->OpenPopup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("panelColor").value<QColor>(), Theme::Instance()->SecondarySurfaceColor());
    QQuickItem* picker = scene->FindItem(QStringLiteral("picker"), scene->FindItem(QStringLiteral("level1Row")));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("backgroundColor").value<QColor>(), ColorDictionary::Accent());
    EXPECT_EQ(picker->property("textColor").value<QColor>(), ColorDictionary::White());
    EXPECT_EQ(picker->property("horizontalTextAlignment").toInt(), int(Qt::AlignHCenter));
    EXPECT_EQ(scene->FindItem(QStringLiteral("applyButton"))->property("backgroundColor").value<QColor>(),
              ColorDictionary::Grey4());
    ASSERT_TRUE(scene->Click(QStringLiteral("applyButton")));
    EXPECT_TRUE(quicktest::Await(std::move(answer)));
    EXPECT_EQ(AppSettings::FilterSelectionC()->Name, QStringLiteral("West"));

    // Clears the stored level-1 unit first, so its absence after the tap outside shows that a
    // cancel stores nothing.
    AppSettings::SetFilterSelectionC(std::nullopt);
    SectionFilterViewModel cancelled(DashboardLevel::Level1, level2Units, level1Units);
    auto outside = PopupService::Current()->ShowAsync(url, {{QStringLiteral("vm"), QVariant::fromValue<QObject*>(&cancelled)}});
    ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("applyButton")) != nullptr; }));
    ASSERT_TRUE(scene->WaitRendered());
    // A point near the scene's corner, assumed to lie outside the popup panel, so the tap
    // dismisses the popup with a false answer.
    scene->Click(QPointF(5, 5));
    EXPECT_FALSE(quicktest::Await(std::move(outside)));
    EXPECT_FALSE(AppSettings::FilterSelectionC().has_value());
}

} // namespace
