/*
 * Tests QuickFormControls against a small scene: a two-item picker and a scroll view holding a
 * 1000-pixel section and a hidden 1000-pixel section below it. The fixture loads and renders the
 * scene, then finds the picker, the scroll view and its content item. Each test builds its own
 * controls on those items, and the last test destroys the scene while a scroll is still pending.
 */
#include "QuickTestSupport.h"

#include "features/records/FormControls.h"

#include <gtest/gtest.h>

namespace {

// A picker and a form whose last section opens just before the scroll, as on the record forms.
const QByteArray FormQml = R"(
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
Item {
    width: 300; height: 400
    ComboBox { objectName: "picker"; model: ["a", "b"]; currentIndex: 1 }
    ScrollView {
        objectName: "scroll"
        y: 50; width: 300; height: 350
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 0
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1000; color: "white" }
            Rectangle { objectName: "lastSection"; visible: false; Layout.fillWidth: true; Layout.preferredHeight: 1000; color: "grey" }
        }
    }
}
)";

class FormControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = std::make_unique<quicktest::Scene>();
        ASSERT_TRUE(scene->LoadData(FormQml)) << scene->Error().toStdString();
        ASSERT_TRUE(scene->WaitRendered());
        picker = scene->FindItem(QStringLiteral("picker"));
        scrollView = scene->FindItem(QStringLiteral("scroll"));
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(scrollView, nullptr);
        // Scroll positions are read from the ScrollView's contentItem, the flickable that holds
        // contentY, not from the ScrollView itself.
        flickable = scrollView->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(flickable, nullptr);
    }

    std::unique_ptr<quicktest::Scene> scene;
    QQuickItem* picker = nullptr;
    QQuickItem* scrollView = nullptr;
    QQuickItem* flickable = nullptr;
};

TEST_F(FormControlsTest, ClearingThePickerShowsNoSelection)
{
    QuickFormControls(picker, scrollView).ClearPicker();
    EXPECT_EQ(picker->property("currentIndex").toInt(), -1);
}

TEST_F(FormControlsTest, TheScrollMeasuresTheSectionThatHasJustOpenedAndStopsAtTheEnd)
{
    QuickFormControls controls(picker, scrollView);
    // Showing the last section grows the content from 1000 to 2000 pixels. A share of 0.5 lands on
    // 1000 only if the height is measured after the layout has taken the section in.
    scene->FindItem(QStringLiteral("lastSection"))->setVisible(true);
    quicktest::Await(controls.ScrollToShareAsync(0.5));
    EXPECT_DOUBLE_EQ(flickable->property("contentY").toDouble(), 1000.0); // half of 2000, not of 1000

    quicktest::Await(controls.ScrollToShareAsync(1.0));
    // A share of 1.0 stops at content height minus the 350-pixel view, 2000 - 350 = 1650, the
    // farthest contentY there is.
    EXPECT_DOUBLE_EQ(flickable->property("contentY").toDouble(), 2000.0 - 350.0);
}

TEST_F(FormControlsTest, APageClosedDuringTheScrollEndsIt)
{
    QuickFormControls controls(picker, scrollView);
    QCoro::Task<> scroll = controls.ScrollToShareAsync(0.5);
    // The items go away while the scroll is pending. Awaiting it afterwards must still return.
    scene.reset();
    quicktest::Await(std::move(scroll));
    controls.ClearPicker(); // its items are gone: nothing happens
}

} // namespace
