#include "ToolkitTestSupport.h"

#include "platform/services/PlatformInfo.h"

#include <QTest>

#include <gtest/gtest.h>

// The segmented control's two-way index and the refresh list's busy-flag contract.
namespace {

using toolkittest::QmlFile;

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        toolkittest::RegisterTypes();
        ASSERT_TRUE(scene.Load(QmlFile("ControlsScene.qml"))) << scene.Error().toStdString();
        vm = qobject_cast<RecordingViewModel*>(scene.RootObject()->property("vm").value<QObject*>());
        listVm = qobject_cast<RecordingViewModel*>(scene.RootObject()->property("listVm").value<QObject*>());
        ASSERT_TRUE(vm && listVm);
    }

    int Selected(const char* name) { return scene.FindObject(QString::fromLatin1(name))->property("selectedIndex").toInt(); }
    QPointF SegmentCenter(const char* control, int index)
    {
        QQuickItem* segment = scene.FindItem(QStringLiteral("segment_%1").arg(index),
                                             scene.FindItem(QString::fromLatin1(control)));
        EXPECT_TRUE(segment) << control << index;
        return segment ? scene.CenterOf(segment) : QPointF();
    }

    quicktest::Scene scene{QSize(390, 640)};
    RecordingViewModel* vm = nullptr;
    RecordingViewModel* listVm = nullptr;
};

TEST_F(ControlsTest, SegmentedIndexIsTwoWayAndNeverPicksByItself)
{
    EXPECT_EQ(Selected("choice"), 0);
    EXPECT_EQ(Selected("unselected"), -1);
    ASSERT_TRUE(scene.WaitRendered());
    EXPECT_FALSE(scene.SavePng(QStringLiteral("toolkit-segmented")).isEmpty());
    // Nothing selected: no segment is filled with the tint colour.
    const QPointF yes = SegmentCenter("unselected", 0);
    EXPECT_NE(scene.Pixel(yes + QPointF(-30, 0)), QColor("#2196F3"));

    vm->log.clear();
    scene.Click(SegmentCenter("choice", 2));
    EXPECT_EQ(vm->Number(), 2);
    EXPECT_EQ(vm->log, QStringList({"Number=2"}));
    ASSERT_TRUE(scene.WaitRendered());
    EXPECT_EQ(scene.Pixel(SegmentCenter("choice", 2) + QPointF(-30, 0)), QColor("#2196F3"));

    // The view model's value still reaches the control: the tap kept the binding.
    for (int value : {0, 1, -1, 5}) {
        vm->SetNumber(value);
        EXPECT_EQ(Selected("choice"), value);
    }
    scene.Click(SegmentCenter("unselected", 1));
    EXPECT_EQ(Selected("unselected"), 1);
}

TEST_F(ControlsTest, PullSetsBusyAndEveryTurnOnRunsTheRefresh)
{
    QQuickItem* list = scene.FindItem(QStringLiteral("refreshList"));
    const QPointF top = list->mapToScene(QPointF(list->width() / 2, 20));
    auto settle = [&] { return quicktest::WaitFor([&] { return !list->property("moving").toBool(); }); };
    scene.Drag(top, top + QPointF(0, 220), 20, 16);
    ASSERT_TRUE(quicktest::WaitFor([&] { return listVm->IsBusy() && listVm->Refreshes() == 1; }));
    EXPECT_TRUE(list->property("refreshing").toBool());
    ASSERT_TRUE(scene.WaitRendered());
    EXPECT_FALSE(scene.SavePng(QStringLiteral("toolkit-refresh")).isEmpty());

    ASSERT_TRUE(settle());
    scene.Drag(top, top + QPointF(0, 220), 20, 16); // a pull while busy starts nothing more
    EXPECT_EQ(listVm->Refreshes(), 1);

    listVm->SetIsBusy(false);
    EXPECT_FALSE(list->property("refreshing").toBool());
    listVm->SetIsBusy(true); // the view model turns it on: the refresh runs again, once its
    EXPECT_EQ(listVm->Refreshes(), 1); // bindings have settled
    EXPECT_TRUE(quicktest::WaitFor([&] { return listVm->Refreshes() == 2; }));
    listVm->SetIsBusy(false);

    // A refresh that clears the flag at once is no binding loop, and a flag turned off again
    // before the refresh ran starts none.
    listVm->SetIsBusy(true);
    listVm->SetIsBusy(false);
    QTest::qWait(50);
    EXPECT_EQ(listVm->Refreshes(), 2);

    ASSERT_TRUE(settle());
    scene.Drag(top, top + QPointF(0, 30), 5, 16); // too short to count as a pull
    EXPECT_FALSE(listVm->IsBusy());
    EXPECT_EQ(listVm->Refreshes(), 2);
}

} // namespace

namespace {

TEST(ToolkitSingletons, QmlSeesPlatformNavigationAndDialogsAsTheCppInstances)
{
    qputenv("FC_APPEARANCE", "dark");
    PlatformInfo::Instance()->Reload();
    quicktest::Scene scene(QSize(100, 100));
    ASSERT_TRUE(scene.LoadData(R"(
        import QtQuick
        import FieldClient.Toolkit
        Item {
            property bool dark: Platform.DarkMode
            property string platform: Platform.PlatformName
            property string query: Navigation.buildQuery("Route", ["id", "a&b", "n", 2])
            property bool sameDialogs: Dialogs !== null
        })"))
        << scene.Error().toStdString();
    QObject* root = scene.RootObject();
    EXPECT_TRUE(root->property("dark").toBool());
    EXPECT_EQ(root->property("platform").toString(), PlatformInfo::Instance()->PlatformName());
    EXPECT_EQ(root->property("query").toString(), "Route?id=a%26b&n=2");
    EXPECT_TRUE(root->property("sameDialogs").toBool());

    PlatformInfo::Instance()->SetRequestedAppearance(PlatformInfo::Light); // followed live
    EXPECT_FALSE(root->property("dark").toBool());
    qunsetenv("FC_APPEARANCE");
    PlatformInfo::Instance()->Reload();
}

} // namespace
