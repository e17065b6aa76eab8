/*
 * Drives the shared BorderlessPicker and BorderlessEntryStyle controls through a scene and checks
 * what they show and report. The SharedPicker fixture loads two pickers bound to a root Rectangle.
 * One takes its selectedIndex from root.wanted and writes picks back through onActivated; the
 * other is preset to index 2. Tests read the picker's currentIndex and its inner field's text and
 * placeholder, and they swap the model and then let queued updates run. SharedEntry builds its own
 * scene to check the frameless entry's colours and its clear button.
 */
#include "UiTestSupport.h"

#include <QQmlProperty>

namespace {

using quicktest::Scene;
using quicktest::WaitFor;

class SharedPicker : public uitest::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = std::make_unique<Scene>(QSize(300, 200));
        ASSERT_TRUE(Load(*scene, R"(
            Rectangle {
                id: root
                property var choices: ["One", "Two", "Three"]
                property int wanted: -1
                property int picked: -1
                color: Theme.SurfaceColor
                BorderlessPicker {
                    objectName: "picker"
                    x: 10; y: 10; width: 200; height: 36
                    model: root.choices
                    title: "Choose a kind"
                    titleColor: ColorDictionary.Grey7
                    selectedIndex: root.wanted
                    onActivated: (index) => { root.picked = index; root.wanted = index }
                }
                BorderlessPicker {
                    objectName: "preset"
                    x: 10; y: 60; width: 200; height: 36
                    model: root.choices
                    selectedIndex: 2
                }
            })"));
        root = scene->RootObject();
        picker = scene->FindItem("picker");
        // The picker's contentItem is the text field that shows either the pick or the
        // placeholder, so the text and placeholder checks read this field, not the picker.
        field = picker->property("contentItem").value<QQuickItem*>();
        ASSERT_TRUE(field);
    }
    int Current() const { return picker->property("currentIndex").toInt(); }
    void Settle() { QTest::qWait(20); } // lets queued re-syncs run

    std::unique_ptr<Scene> scene;
    QObject* root = nullptr;
    QQuickItem* picker = nullptr;
    QQuickItem* field = nullptr;
};

TEST_F(SharedPicker, ShowsItsTitleUntilSomethingIsPicked)
{
    Settle();
    EXPECT_EQ(Current(), -1);
    EXPECT_EQ(field->property("text").toString(), "");
    EXPECT_EQ(field->property("placeholderText").toString(), "Choose a kind");
    EXPECT_EQ(field->property("placeholderTextColor").value<QColor>(), QColor("#606A7B"));
    EXPECT_EQ(scene->FindItem("preset")->property("displayText").toString(), "Three");

    // A new model makes the combo box pick its first item: the picker takes that back.
    root->setProperty("choices", QStringList{"Red", "Green"});
    Settle();
    EXPECT_EQ(Current(), -1);
    EXPECT_EQ(field->property("text").toString(), "");
    QQuickItem* preset = scene->FindItem("preset");
    EXPECT_EQ(preset->property("currentIndex").toInt(), -1); // 2 is out of range now
    root->setProperty("choices", QStringList{"A", "B", "C", "D"});
    Settle();
    // With four items, index 2 is in range again, so the preset's selectedIndex of 2 is applied
    // anew.
    EXPECT_EQ(preset->property("currentIndex").toInt(), 2);
}

TEST_F(SharedPicker, TheUsersPickIsReportedAndShown)
{
    // The popup is fetched before the click so that the wait can poll its opened property.
    QObject* popup = picker->property("popup").value<QObject*>();
    scene->Click(scene->CenterOf(picker));
    ASSERT_TRUE(WaitFor([&] { return popup->property("opened").toBool(); }));
    // The middle of the three rows.
    auto* list = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(scene->WaitRendered()); // lays the rows out
    // The centre of the three-row list is row index 1, "Two", which picked, currentIndex and the
    // field text must all show.
    scene->Click(list->mapToScene(QPointF(list->width() / 2, list->height() / 2)));
    Settle();
    EXPECT_EQ(root->property("picked").toInt(), 1);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(field->property("text").toString(), "Two");

    // The page's value keeps the pick across a model change.
    root->setProperty("choices", QStringList{"Uno", "Dos", "Tres"});
    Settle();
    // onActivated also wrote 1 into root.wanted, so the bound selectedIndex reapplies index 1 to
    // the new model and shows its item "Dos".
    EXPECT_EQ(field->property("text").toString(), "Dos");
}

TEST_F(SharedPicker, PlaceholderColourGoesToTheTitleAndOnlyTheTitleIsDrawn)
{
    // Writing placeholderColor must carry over to titleColor, and from there to the field's
    // placeholder colour.
    picker->setProperty("placeholderColor", QColor("#FF4A4A"));
    EXPECT_EQ(picker->property("titleColor").value<QColor>(), QColor("#FF4A4A"));
    EXPECT_EQ(field->property("placeholderTextColor").value<QColor>(), QColor("#FF4A4A"));

    ASSERT_TRUE(scene->WaitRendered());
    const QImage before = scene->Grab();
    // placeholderText is not what the field draws, so changing it leaves the grab pixel-for-pixel
    // identical.
    picker->setProperty("placeholderText", QStringLiteral("Something else"));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_EQ(scene->Grab(), before);

    // The title is what stands in the empty field: without it the field is blank.
    picker->setProperty("title", QString());
    ASSERT_TRUE(scene->WaitRendered());
    const QImage after = scene->Grab();
    EXPECT_NE(after, before);
    // Clipped to the image so that a field reaching past the scene cannot be read outside the
    // grab.
    const QRect area = field->mapRectToScene(field->boundingRect()).toAlignedRect() & after.rect();
    ASSERT_FALSE(area.isEmpty());
    // Counts pixels that differ from the area's top-left pixel. Zero means one flat colour, so no
    // placeholder text is drawn once the title is empty.
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            drawn += after.pixel(x, y) != after.pixel(area.topLeft());
    }
    EXPECT_EQ(drawn, 0);
}

TEST(SharedEntry, NoFrameAndAClearButtonWhileEditing)
{
    // Sets the light theme, whose colours the edge-pixel and text-colour checks below expect.
    uitest::ApplyTheme(false);
    Scene scene(QSize(300, 80));
    ASSERT_TRUE(scene.LoadData(uitest::Imports + R"(
        Rectangle {
            id: root
            property string searchText: ""
            color: ColorDictionary.Grey2
            BorderlessEntryStyle {
                objectName: "entry"
                x: 20; y: 20; width: 200; height: 30
                placeholderText: "Search"
                onTextEdited: root.searchText = text
            }
        })")) << scene.Error().toStdString();
    QQuickItem* entry = scene.FindItem("entry");
    // Nothing of its own is drawn at its edges.
    for (QPointF p : {QPointF(20, 20), QPointF(219, 49), QPointF(120, 20), QPointF(20, 35)})
        EXPECT_TRUE(uitest::UiTest::Near(scene.Pixel(p), QColor("#EBECEF"))) << p.x() << "," << p.y();
    EXPECT_EQ(entry->property("placeholderTextColor").value<QColor>(), QColor("darkgray"));
    EXPECT_EQ(entry->property("color").value<QColor>(), QColor("#606A7B"));

    // TypeInto finds the item by objectName; onTextEdited then copies each edit into
    // root.searchText.
    ASSERT_TRUE(scene.TypeInto("entry", "abc"));
    EXPECT_EQ(scene.RootObject()->property("searchText").toString(), "abc");
    // The clear button sits at the end; tapping it empties the entry and tells the page.
    scene.Click(entry->mapToScene(QPointF(entry->width() - 8, entry->height() / 2)));
    EXPECT_EQ(entry->property("text").toString(), "");
    // onTextEdited is the page's only link to the entry, so this check passes only if the clear
    // button reports its edit and does not just set text silently.
    EXPECT_EQ(scene.RootObject()->property("searchText").toString(), "");
}

} // namespace
