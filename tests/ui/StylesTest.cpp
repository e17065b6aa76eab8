/*
 * Checks that the shared QML style components carry fixed colours, font sizes, families and
 * alignments, and that values set on an element override the style's while the rest of the style
 * stays. It also checks which colours follow a switch to the dark theme and which stay fixed. Make
 * wraps each QML body in a Rectangle with a palette background and loads it. Tests find elements
 * by objectName and compare properties or rendered pixels with palette hex values and Typography
 * accessors. UiTest resets to the light theme around each test, so ApplyTheme(true) affects only
 * the test that calls it.
 */
#include "UiTestSupport.h"

#include "ui/shared/Typography.h"

#include <QFont>

namespace {

using quicktest::Scene;

class SharedStyles : public uitest::UiTest
{
protected:
    QObject* Make(Scene& scene, const QByteArray& body)
    {
        // The body is put inside the Rectangle on its own lines; Load adds the common imports and
        // fails the test on an error, and the null return lets ASSERT_TRUE(Make(...)) stop the
        // test.
        if (!Load(scene, "Rectangle { color: ColorDictionary.Grey1\n" + body + "\n}"))
            return nullptr;
        return scene.RootObject();
    }
    // Reads "color" unless another property is named, such as textColor for buttons; it
    // dereferences the found object, so the name must exist.
    static QColor ColorOf(Scene& scene, const char* name, const char* property = "color")
    {
        return scene.FindObject(name)->property(property).value<QColor>();
    }
};

TEST_F(SharedStyles, LabelStylesCarryTheirValuesAndElementValuesWin)
{
    Scene scene(QSize(300, 200));
    ASSERT_TRUE(Make(scene, R"(
        ColumnLayout {
            width: 300
            CaptionLabelStyle { objectName: "caption"; text: "Number" }
            CaptionLabelStyle { objectName: "own"; text: "Own"; color: ColorDictionary.Red
                                font.family: Typography.FontFamilyC; Layout.alignment: Qt.AlignRight }
            HeadingLabelStyle { objectName: "heading"; text: "Heading" }
            DashboardCaptionLabelStyle { objectName: "dash"; text: "Totals"; color: ColorDictionary.Accent }
            ValueLabelStyle { objectName: "value"; text: "42" }
            ItemNoteTextStyle { objectName: "note"; Layout.preferredWidth: 60
                                text: "A note far too long for sixty units" }
            SmallMutedLabelStyle { objectName: "small"; text: "x" }
            RedLabelStyle { objectName: "red"; text: "!" }
        })"));
    QObject* caption = scene.FindObject("caption");
    EXPECT_EQ(caption->property("color").value<QColor>(), QColor("#333942"));
    const QFont font = caption->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.family(), Typography::FontFamilyA());
    EXPECT_EQ(caption->property("lineHeight").toReal(), Typography::LineHeight());
    // Captions are centred horizontally unless an element sets its own alignment.
    EXPECT_EQ(caption->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));

    QObject* own = scene.FindObject("own");
    EXPECT_EQ(own->property("color").value<QColor>(), QColor("#FF4A4A"));
    EXPECT_EQ(own->property("font").value<QFont>().pixelSize(), 14); // the rest of the style stays
    auto* ownItem = qobject_cast<QQuickItem*>(own);
    // The own element's Layout.alignment of Qt.AlignRight puts its right edge at the layout's
    // 300-unit width.
    EXPECT_NEAR(ownItem->x() + ownItem->width(), 300, 0.5);

    EXPECT_EQ(ColorOf(scene, "heading"), QColor("#333942"));
    EXPECT_EQ(ColorOf(scene, "dash"), QColor("#F95724")); // no colour of its own
    EXPECT_EQ(ColorOf(scene, "value"), QColor("#788396"));
    EXPECT_EQ(scene.FindObject("value")->property("font").value<QFont>().pixelSize(), 17);
    QObject* note = scene.FindObject("note");
    EXPECT_EQ(note->property("elide").toInt(), int(Qt::ElideRight));
    // A note squeezed to 60 units elides on the right and reports itself truncated.
    EXPECT_TRUE(note->property("truncated").toBool());
    EXPECT_EQ(scene.FindObject("small")->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_EQ(ColorOf(scene, "red"), QColor("#FF4A4A"));
    EXPECT_EQ(scene.FindObject("red")->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
}

// The title keeps following Theme's LabelTextColor across the switch, while the entry and glyph
// change to a second palette colour in the dark theme.
TEST_F(SharedStyles, ThemeColoursAreFollowedAfterTheStyleIsApplied)
{
    Scene scene(QSize(300, 120));
    ASSERT_TRUE(Make(scene, R"(
        Column {
            ItemTitleTextStyle { objectName: "title"; text: "Title" }
            ValueLabelStyleEntry { objectName: "entry"; width: 200; text: "7" }
            DetailLabelStyle { objectName: "glyph"; text: StringDictionary.TileArrowGlyph }
        })"));
    EXPECT_EQ(ColorOf(scene, "title"), Theme::Instance()->LabelTextColor());
    EXPECT_EQ(ColorOf(scene, "entry"), QColor("#788396"));
    EXPECT_EQ(scene.FindObject("entry")->property("font").value<QFont>().pixelSize(), 17);
    // Glyph text from StringDictionary needs the icon font family to render.
    EXPECT_EQ(scene.FindObject("glyph")->property("font").value<QFont>().family(), Typography::IconFontFamily());

    uitest::ApplyTheme(true);
    EXPECT_EQ(ColorOf(scene, "title"), Theme::Instance()->LabelTextColor());
    EXPECT_EQ(ColorOf(scene, "entry"), QColor("#B2B8C2"));
    EXPECT_EQ(ColorOf(scene, "glyph"), QColor("#B2B8C2"));
}

TEST_F(SharedStyles, ButtonStyles)
{
    Scene scene(QSize(300, 120));
    ASSERT_TRUE(Make(scene, R"(
        Row {
            x: 10; y: 10; spacing: 10
            IconButtonStyle { objectName: "icon"; text: StringDictionary.AddEntryGlyph }
            RoundedButtonStyle { objectName: "rounded"; width: 200; text: "Close" }
        })"));
    QQuickItem* icon = scene.FindItem("icon");
    EXPECT_EQ(icon->width(), 40);
    EXPECT_EQ(icon->height(), 40);
    EXPECT_EQ(ColorOf(scene, "icon", "textColor"), QColor("#788396"));
    // The Row starts at 10,10, so 13,13 lies inside the 40x40 icon button; seeing the page
    // background there means the button draws no fill.
    EXPECT_TRUE(Near(scene.Pixel({13, 13}), QColor("#F6F7F8"))); // transparent background
    QQuickItem* rounded = scene.FindItem("rounded");
    EXPECT_EQ(rounded->height(), 40);
    EXPECT_EQ(rounded->property("cornerRadius").toReal(), 20);
    EXPECT_EQ(rounded->property("borderWidth").toReal(), 0);
    EXPECT_EQ(ColorOf(scene, "rounded", "textColor"), QColor("#FFFFFF"));
    const QPointF origin = rounded->mapToScene(QPointF(0, 0));
    // 24 units in from the left and at half of the 40-unit height is filled but clear of the text;
    // 1,1 lies outside the 20-unit corner radius, so it shows the page.
    EXPECT_TRUE(Near(scene.Pixel(origin + QPointF(24, 20)), QColor("#2196F3"))); // left of the text
    EXPECT_TRUE(Near(scene.Pixel(origin + QPointF(1, 1)), QColor("#F6F7F8"))); // rounded corner

    rounded->setProperty("enabled", false); // faded: the primary colour at 20 %
    ASSERT_TRUE(scene.WaitRendered());
    const QColor faded = scene.Pixel(origin + QPointF(24, 20));
    // The expected colour takes, per channel, 0.2 of the first value of each pair plus 0.8 of the
    // second; a tolerance of 3 allows for rendering rounds, and a failure prints the actual
    // colour.
    EXPECT_TRUE(Near(faded, QColor::fromRgbF(0.2 * 0.129 + 0.8 * 0.965, 0.2 * 0.588 + 0.8 * 0.969,
                                             0.2 * 0.953 + 0.8 * 0.973), 3))
        << faded.name().toStdString();
}

TEST_F(SharedStyles, SeparatorsAndThePickerStyle)
{
    Scene scene(QSize(300, 120));
    ASSERT_TRUE(Make(scene, R"(
        ColumnLayout {
            width: 300; spacing: 0
            HorizontalSeparatorStyle { objectName: "line" }
            VerticalSeparatorStyle { objectName: "tick" }
            BorderlessPickerStyle { objectName: "picker"; model: ["a", "b"]; title: "Pick" }
        })"));
    QQuickItem* line = scene.FindItem("line");
    EXPECT_EQ(line->height(), 1);
    EXPECT_EQ(line->width(), 300);
    // The 1-unit line sits at the top of the column, so row 0 at mid-width is inside it.
    EXPECT_TRUE(Near(scene.Pixel({150, 0}), QColor("#EBECEF")));
    QQuickItem* tick = scene.FindItem("tick");
    EXPECT_EQ(tick->width(), 1);
    EXPECT_EQ(tick->height(), 12);
    EXPECT_EQ(tick->property("color").value<QColor>(), QColor("#606A7B"));

    QObject* picker = scene.FindObject("picker");
    EXPECT_EQ(picker->property("titleColor").value<QColor>(), QColor("#788396"));
    EXPECT_EQ(picker->property("textColor").value<QColor>(), QColor("#788396"));
    // The picker starts with nothing picked.
    EXPECT_EQ(picker->property("currentIndex").toInt(), -1);
    uitest::ApplyTheme(true);
    EXPECT_EQ(picker->property("titleColor").value<QColor>(), QColor("#B2B8C2"));
    EXPECT_EQ(line->property("color").value<QColor>(), QColor("#EBECEF")); // a palette colour: no theme
}

// The tint stays the same after the dark theme is applied, and the background is
// Typography::NamedColorA.
TEST_F(SharedStyles, SegmentedControlColoursAreFixed)
{
    Scene scene(QSize(300, 60));
    ASSERT_TRUE(Make(scene, R"(SegmentedControlStyle { objectName: "seg"; options: ["Yes", "No"] })"));
    QObject* seg = scene.FindObject("seg");
    const QColor tint = seg->property("tintColor").value<QColor>();
    EXPECT_EQ(tint, QColor("#2196F3"));
    EXPECT_EQ(seg->property("fontPixelSize").toInt(), 13);
    uitest::ApplyTheme(true);
    EXPECT_EQ(seg->property("tintColor").value<QColor>(), tint);
    EXPECT_EQ(seg->property("backgroundColor").value<QColor>(), Typography::NamedColorA());
}

} // namespace
