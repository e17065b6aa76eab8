/*
 * Exercises the QML SectionSelector through a host page that counts selectionChanged events, keeps
 * the last reported text and collects every text passed to the command. Each test gets a fresh
 * 360x80 scene from SetUp and feeds a string list through the root's sections property. Results
 * are read from properties and from rendered pixels of the bar under each section. The helpers
 * find generated children by the objectName patterns section_i, sectionLabel_i and sectionBar_i,
 * so the component must keep those names. Marked and Unmarked combine bar pixel and label colour
 * to tell whether an index carries the selection mark.
 */
#include "UiTestSupport.h"

#include <QJSValue>
#include <QQmlProperty>

namespace {

using quicktest::Scene;
using quicktest::WaitFor;

// sections starts as null, so the first list assigned is the selector's first; commandTexts is a
// JS array the command pushes into and is read back as a QStringList.
const QByteArray Page = R"(
    Rectangle {
        id: root
        property var sections: null
        property int events: 0
        property var lastText: "unset"
        property var commandTexts: []
        color: Theme.SurfaceColor
        SectionSelector {
            objectName: "selector"
            width: root.width
            items: root.sections
            textColor: Theme.LabelTextColor
            selectedTextColor: ColorDictionary.Primary
            selectedBarColor: ColorDictionary.Primary
            scrollToSelection: true
            command: (text) => root.commandTexts.push(text)
            onSelectionChanged: (text) => { root.events++; root.lastText = text }
        }
    })";

class SharedSectionSelector : public uitest::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = std::make_unique<Scene>(QSize(360, 80));
        // ASSERT_TRUE in SetUp ends the test on a load failure, before root and selector are used.
        ASSERT_TRUE(Load(*scene, Page));
        root = scene->RootObject();
        selector = scene->FindItem("selector");
        ASSERT_TRUE(selector);
    }

    void SetSections(const QStringList& texts) { root->setProperty("sections", texts); }
    int Events() const { return root->property("events").toInt(); }
    QVariant LastText() const { return root->property("lastText"); }
    QStringList CommandTexts() const { return root->property("commandTexts").toStringList(); }
    // Returns null for an index with no section; callers dereference it, so pass only indices that
    // exist.
    QQuickItem* Section(int i) const { return scene->FindItem(QStringLiteral("section_%1").arg(i)); }
    QColor LabelColor(int i) const
    {
        return scene->FindObject(QStringLiteral("sectionLabel_%1").arg(i))->property("color").value<QColor>();
    }
    // The bar under section i, as drawn.
    QColor BarPixel(int i)
    {
        QQuickItem* bar = scene->FindItem(QStringLiteral("sectionBar_%1").arg(i));
        // Samples the horizontal middle of the bar, one unit below its top, which lies inside the
        // 2-unit bar checked in FirstListSelectsItsFirstTextOnce.
        return scene->Pixel(bar->mapToScene(QPointF(bar->width() / 2, 1)));
    }
    // Both must hold: the bar pixel within Near's tolerance and the label colour exactly equal.
    bool Marked(int i) { return Near(BarPixel(i), QColor("#2196F3")) && LabelColor(i) == QColor("#2196F3"); }
    bool Unmarked(int i)
    {
        // An unmarked bar renders in the surface colour, the same as the page behind it.
        return Near(BarPixel(i), Theme::Instance()->SurfaceColor()) && LabelColor(i) == Theme::Instance()->LabelTextColor();
    }

    std::unique_ptr<Scene> scene;
    QObject* root = nullptr;
    QQuickItem* selector = nullptr;
};

// Assigning the first list selects its first entry with exactly one event and one command run.
TEST_F(SharedSectionSelector, FirstListSelectsItsFirstTextOnce)
{
    EXPECT_EQ(Events(), 0);
    SetSections({"Alpha", "Beta", "Gamma"});
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_EQ(Events(), 1);
    EXPECT_EQ(LastText().toString(), "Alpha");
    EXPECT_EQ(CommandTexts(), QStringList{"Alpha"});
    EXPECT_EQ(selector->property("selectedText").toString(), "Alpha");
    EXPECT_TRUE(Marked(0));
    EXPECT_TRUE(Unmarked(1));
    EXPECT_TRUE(Unmarked(2));
    // Items sit side by side, 10 apart, each over a 2-unit bar, the row over a thin rule.
    EXPECT_NEAR(Section(1)->x() - (Section(0)->x() + Section(0)->width()), 10, 0.5);
    EXPECT_EQ(scene->FindItem("sectionBar_0")->height(), 2);
    // The extra 0.5 above the section height is the rule under the row.
    EXPECT_NEAR(selector->implicitHeight(), Section(0)->height() + 0.5, 0.01);
}

TEST_F(SharedSectionSelector, TapsReportEveryTimeAndMoveTheMark)
{
    SetSections({"Alpha", "Beta", "Gamma"});
    ASSERT_TRUE(scene->WaitRendered());
    scene->Click(scene->CenterOf(Section(1)));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_EQ(Events(), 2);
    EXPECT_EQ(LastText().toString(), "Beta");
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(Unmarked(0));

    // The selected item again: reported and run again, though nothing changes.
    scene->Click(scene->CenterOf(Section(1)));
    // Event count and command texts update synchronously with the click, so no render wait is
    // needed here.
    EXPECT_EQ(Events(), 3);
    EXPECT_EQ(CommandTexts(), (QStringList{"Alpha", "Beta", "Beta"}));
    EXPECT_TRUE(Marked(1));
}

TEST_F(SharedSectionSelector, ANewListKeepsTheSelectionSilently)
{
    SetSections({"Alpha", "Beta", "Gamma"});
    ASSERT_TRUE(scene->WaitRendered());
    scene->Click(scene->CenterOf(Section(2)));
    ASSERT_EQ(Events(), 2);
    // Gamma, selected by the tap, now sits at index 0, so index 0 is marked without a new event.
    SetSections({"Gamma", "Delta"});
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_EQ(Events(), 2);
    EXPECT_TRUE(Marked(0));
    EXPECT_TRUE(Unmarked(1));

    // A selection missing from the new list marks nothing but is kept.
    SetSections({"One", "Two"});
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_EQ(Events(), 2);
    // The kept selection is still reported through selectedText.
    EXPECT_EQ(selector->property("selectedText").toString(), "Gamma");
    EXPECT_TRUE(Unmarked(0));
    EXPECT_TRUE(Unmarked(1));
}

TEST_F(SharedSectionSelector, EqualTextsMarkTheFirstAndUnknownTextsMarkNothing)
{
    SetSections({"X", "Y", "X"});
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_TRUE(Marked(0));
    // select is called through the meta-object with a QVariant argument, as QML would pass it.
    QMetaObject::invokeMethod(selector, "select", Q_ARG(QVariant, QStringLiteral("Y")));
    QMetaObject::invokeMethod(selector, "select", Q_ARG(QVariant, QStringLiteral("X")));
    ASSERT_TRUE(scene->WaitRendered());
    // With X at indices 0 and 2, selecting X marks index 0 only.
    EXPECT_TRUE(Marked(0));
    EXPECT_TRUE(Unmarked(2));

    // An unknown text is still reported and passed to the command, but the mark does not move.
    QMetaObject::invokeMethod(selector, "select", Q_ARG(QVariant, QStringLiteral("Nowhere")));
    EXPECT_EQ(LastText().toString(), "Nowhere");
    EXPECT_EQ(CommandTexts().last(), "Nowhere");
    EXPECT_TRUE(Marked(0)); // the mark stays where it was
}

TEST_F(SharedSectionSelector, AnEmptyListSelectsNone)
{
    SetSections({});
    EXPECT_EQ(Events(), 1);
    // The empty list still fires one event; its null text may arrive as an empty QVariant or as
    // one holding std::nullptr_t, so both are accepted.
    EXPECT_TRUE(LastText().isNull() || LastText().metaType() == QMetaType::fromType<std::nullptr_t>());
}

TEST_F(SharedSectionSelector, ColourChangesWaitForTheNextSelection)
{
    SetSections({"Alpha", "Beta"});
    ASSERT_TRUE(scene->WaitRendered());
    selector->setProperty("textColor", QColor("#FF4A4A"));
    // A new textColor does not repaint the unselected label at once.
    EXPECT_EQ(LabelColor(1), Theme::Instance()->LabelTextColor());
    scene->Click(scene->CenterOf(Section(1)));
    EXPECT_EQ(LabelColor(0), QColor("#FF4A4A")); // the former selection is repainted with it
}

// Twelve sections overflow the 360-wide scene, so sectionScrollHost can scroll through contentX.
// With scrollToSelection off, selecting the last one leaves contentX at 0 even after 400 ms. With
// it on, contentX must move, section 10 must end up wholly inside the viewport (within 0.5), and
// contentX must not pass the end (contentWidth minus host width).
TEST_F(SharedSectionSelector, ScrollsTheSelectionIntoViewOnlyWhenAsked)
{
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("Section %1").arg(i);
    auto* host = qobject_cast<QQuickItem*>(scene->FindObject("sectionScrollHost"));
    ASSERT_TRUE(host);
    selector->setProperty("scrollToSelection", false);
    SetSections(many);
    ASSERT_TRUE(scene->WaitRendered());
    QMetaObject::invokeMethod(selector, "select", Q_ARG(QVariant, QStringLiteral("Section 11")));
    QTest::qWait(400);
    EXPECT_EQ(host->property("contentX").toReal(), 0);

    selector->setProperty("scrollToSelection", true);
    QMetaObject::invokeMethod(selector, "select", Q_ARG(QVariant, QStringLiteral("Section 10")));
    const qreal end = host->property("contentWidth").toReal() - host->width();
    EXPECT_TRUE(WaitFor([&] { return host->property("contentX").toReal() > 0; }));
    ASSERT_TRUE(WaitFor([&] {
        QQuickItem* item = Section(10);
        const qreal x = host->property("contentX").toReal();
        return item->x() >= x - 0.5 && item->x() + item->width() <= x + host->width() + 0.5;
    }));
    EXPECT_LE(host->property("contentX").toReal(), end + 0.5);
}

} // namespace
