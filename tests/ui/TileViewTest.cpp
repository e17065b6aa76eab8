/*
 * Drives the QML TileView through a page with one tile that has a command, a parameter, a tapState
 * bound to the page, two labels placed by column, and its own TapHandler, plus a bare tile with
 * none of these. SetUp switches to the dark theme first, so the tile's resting card colour differs
 * from its flash colour. Tests click in scene coordinates and check the tile's color property,
 * rendered pixels, and the page's calls list and pageTaps counter.
 */
#include "UiTestSupport.h"

#include <QElapsedTimer>

namespace {

using quicktest::Scene;
using quicktest::WaitFor;

const QByteArray TilePage = R"(
    Rectangle {
        id: root
        property var calls: []
        property bool toggled: false
        property int pageTaps: 0
        color: Theme.PageBackgroundColor
        TileView {
            objectName: "tile"
            x: 20; y: 20; width: 240; height: 60
            color: ColorDictionary.Red
            tapState: root.toggled
            columns: 2
            padding: 10
            command: (parameter) => root.calls.push(parameter === undefined ? "none" : parameter)
            commandParameter: "row-7"
            Label { objectName: "first"; text: "Caption"; Layout.column: 0 }
            Label { objectName: "second"; text: "Value"; Layout.column: 1; Layout.fillWidth: true }
            TapHandler { onTapped: root.pageTaps++ }
        }
        TileView {
            objectName: "bare"
            x: 20; y: 100; width: 240; height: 40
        }
    })";

class SharedTileView : public uitest::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        uitest::ApplyTheme(true); // the dark card colour differs from white, so the end is visible
        scene = std::make_unique<Scene>(QSize(300, 160));
        ASSERT_TRUE(Load(*scene, TilePage));
        root = scene->RootObject();
        tile = scene->FindItem("tile");
        ASSERT_TRUE(tile);
    }
    QColor TileColor() const { return tile->property("color").value<QColor>(); }
    QStringList Calls() const { return root->property("calls").toStringList(); }

    std::unique_ptr<Scene> scene;
    QObject* root = nullptr;
    QQuickItem* tile = nullptr;
};

TEST_F(SharedTileView, ATapFlashesForAHundredMillisecondsAndRunsTheCommandOnce)
{
    const QColor card = Theme::Instance()->CardSurfaceColor();
    QElapsedTimer clock;
    clock.start();
    // 40,30 lies inside the tile, which spans x 20 to 260 and y 20 to 80.
    scene->Click(QPointF(40, 30));
    // The flash colour is set at once on the tap.
    EXPECT_EQ(TileColor(), QColor("#F6F7F8"));
    if (clock.elapsed() < 80) { // only while surely inside the flash
        // 30,75 is inside the tile, close to its bottom edge.
        EXPECT_TRUE(Near(scene->Pixel({30, 75}), QColor("#F6F7F8")));
    }
    EXPECT_EQ(Calls(), QStringList{"row-7"});
    EXPECT_EQ(root->property("pageTaps").toInt(), 1); // the page's own gesture runs alongside
    // A tap flips tapState from its bound false to true.
    EXPECT_TRUE(tile->property("tapState").toBool());

    ASSERT_TRUE(WaitFor([&] { return TileColor() == card; }, 2000));
    // The card colour must not return before about 95 ms; up to 2000 ms is allowed for it to
    // return.
    EXPECT_GE(clock.elapsed(), 95);
    EXPECT_TRUE(Near(scene->Pixel({30, 75}), card)); // not the page's red any more
    EXPECT_EQ(Calls().size(), 1);
}

// Two quick taps run the command twice and flip tapState back to false; after 250 ms no flash is
// left, and the tile rests in the card colour.
TEST_F(SharedTileView, OverlappingFlashesAllEndInTheCardColour)
{
    scene->Click(QPointF(40, 30));
    scene->Click(QPointF(40, 30));
    EXPECT_EQ(Calls().size(), 2);
    EXPECT_FALSE(tile->property("tapState").toBool());
    QTest::qWait(250);
    EXPECT_EQ(TileColor(), Theme::Instance()->CardSurfaceColor());
}

TEST_F(SharedTileView, OnlyARealChangeOfTheStateFlashes)
{
    root->setProperty("toggled", false);
    // Setting toggled to false, which it already is, leaves the tile's own red colour, with no
    // flash.
    EXPECT_EQ(TileColor(), QColor("#FF4A4A"));
    root->setProperty("toggled", true);
    EXPECT_EQ(TileColor(), QColor("#F6F7F8"));
    EXPECT_TRUE(Calls().isEmpty()); // a binding flashes but runs no command
}

TEST_F(SharedTileView, WithoutCommandOrParameter)
{
    QQuickItem* bare = scene->FindItem("bare");
    scene->Click(scene->CenterOf(bare));
    EXPECT_EQ(bare->property("color").value<QColor>(), QColor("#F6F7F8"));

    tile->setProperty("commandParameter", QVariant());
    scene->Click(QPointF(40, 30));
    // With commandParameter cleared, the command receives undefined, which the page records as
    // "none".
    EXPECT_EQ(Calls(), QStringList{"none"});
}

TEST_F(SharedTileView, ChildrenArePlacedInTheGridInsideThePadding)
{
    QQuickItem* first = scene->FindItem("first");
    QQuickItem* second = scene->FindItem("second");
    const QPointF a = first->mapToItem(tile, QPointF(0, 0));
    const QPointF b = second->mapToItem(tile, QPointF(0, 0));
    EXPECT_EQ(a.x(), 10);
    // The second label starts after the first plus 6 units of column spacing and, filling its
    // width, ends at 230, that is 240 minus the 10 padding.
    EXPECT_NEAR(b.x(), 10 + first->width() + 6, 0.5);
    EXPECT_NEAR(b.x() + second->width(), 230, 0.5);
}

} // namespace
