/*
 * Tests the renderers that remove the native field's border and feed a picker's title into the
 * native placeholder. A RecordingTextField logs each call as a string such as "border None", so
 * the tests compare those logs after SetNativeControl and SetElement and after property changes on
 * the element. The native control is given before the element; without one, the picker renderer
 * stores no picker. A local BorderlessPicker QObject supplies a picker whose title can be null.
 * The last test installs the desktop renderers and follows a theme change through to the QML
 * field.
 */
#include "UiTestSupport.h"

#include "app/ios/DesktopRenderers.h"
#include "platform/ios/BorderlessEntryRenderer.h"
#include "platform/ios/BorderlessPickerRenderer.h"
#include "platform/ios/QuickTextField.h"
#include "platform/ios/RecordingTextField.h"
#include "ui/shared/RendererHost.h"

#include <QQmlProperty>

// A stand-in picker element whose title can be absent (a null text).
class BorderlessPicker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex MEMBER currentIndex NOTIFY changed)
    Q_PROPERTY(QString title MEMBER title NOTIFY changed)
    Q_PROPERTY(QColor titleColor MEMBER titleColor NOTIFY titleColorChanged)
public:
    // -1 means nothing is picked, the state in which the renderer shows the title as the
    // placeholder.
    int currentIndex = -1;
    // Default-constructed, so it is a null QString: the absent title that the test relies on.
    QString title;
    QColor titleColor = QColor("#606A7B");
signals:
    // currentIndex and title share this notify signal. titleColorChanged is separate because the
    // colour is what the renderer watches.
    void changed();
    void titleColorChanged();
};

namespace {

using quicktest::Scene;

// Fresh native fields have the rounded border of the toolkit's renderers.
struct Recorder
{
    // field is a raw pointer kept for reading Calls after owned has been handed to a renderer,
    // which then holds ownership.
    RecordingTextField* field = new RecordingTextField;
    std::unique_ptr<NativeTextField> owned{field};
};

// The fixture scene holds an entry and three picker variants: unselected with a title colour,
// preselected, and untitled. It also holds a plain ComboBox that has title and titleColor
// properties but is not a BorderlessPicker.
class SharedRenderers : public uitest::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        scene = std::make_unique<Scene>(QSize(300, 160));
        ASSERT_TRUE(Load(*scene, R"(
            Column {
                BorderlessEntry { objectName: "entry"; width: 200 }
                BorderlessPicker { objectName: "empty"; width: 200; model: ["a", "b"]; title: "Choose"
                                   titleColor: ColorDictionary.Grey7 }
                BorderlessPicker { objectName: "chosen"; width: 200; model: ["a", "b"]; title: "Choose"
                                   selectedIndex: 0 }
                BorderlessPicker { objectName: "untitled"; width: 200; model: ["a"] }
                ComboBox { objectName: "plain"; model: ["a"]; currentIndex: -1
                           property string title: "Plain"; property color titleColor: "red" }
            })"));
    }
    QQuickItem* Item(const char* name) const { return scene->FindItem(name); }

    std::unique_ptr<Scene> scene;
};

TEST_F(SharedRenderers, EntryRemovesTheBorderOnceItHasAField)
{
    Recorder native;
    BorderlessEntryRenderer renderer;
    renderer.SetNativeControl(std::move(native.owned));
    renderer.SetElement(Item("entry"));
    // Only the border is set; an entry gets no placeholder calls.
    EXPECT_EQ(native.field->Calls, QStringList{"border None"});
    EXPECT_EQ(native.field->GetBorderStyle(), NativeTextField::BorderStyle::None);

    BorderlessEntryRenderer bare; // no native field: nothing beyond the base behaviour
    bare.SetElement(Item("entry"));
    EXPECT_EQ(bare.Control(), nullptr);
}

TEST_F(SharedRenderers, PickerWithoutSelectionGetsItsTitleAsColouredPlaceholder)
{
    Recorder native;
    BorderlessPickerRenderer renderer;
    renderer.SetNativeControl(std::move(native.owned));
    renderer.SetElement(Item("empty"));
    // With nothing selected, SetElement logs the border, then the plain placeholder, then the
    // attributed one with its colour in #aarrggbb form: title colour #606A7B appears as #ff606a7b.
    EXPECT_EQ(native.field->Calls,
              (QStringList{"border None", "placeholder Choose", "attributedPlaceholder Choose #ff606a7b"}));
    EXPECT_EQ(renderer.Picker(), Item("empty"));
    EXPECT_EQ(native.field->AttributedPlaceholder(),
              (NativeTextField::AttributedString{"Choose", QColor("#606A7B")}));

    // The style's placeholder colour reaches the title colour, and the renderer follows it.
    native.field->Calls.clear();
    Item("empty")->setProperty("placeholderColor", QColor("#788396"));
    // The border is not set again; only the two placeholder calls repeat, now with the new colour.
    EXPECT_EQ(native.field->Calls, (QStringList{"placeholder Choose", "attributedPlaceholder Choose #ff788396"}));

    native.field->Calls.clear();
    Item("empty")->setProperty("placeholderText", QStringLiteral("ignored"));
    Item("empty")->setProperty("title", QStringLiteral("Other")); // not the watched property
    // Neither placeholderText nor title triggers an update, so a new title appears only after the
    // next colour change.
    EXPECT_TRUE(native.field->Calls.isEmpty());
}

TEST_F(SharedRenderers, PickerWithSelectionWaitsForTheWatchedProperty)
{
    Recorder native;
    BorderlessPickerRenderer renderer;
    renderer.SetNativeControl(std::move(native.owned));
    renderer.SetElement(Item("chosen"));
    // A preselected picker gets no placeholder at SetElement. The title only arrives once
    // titleColor changes.
    EXPECT_EQ(native.field->Calls, QStringList{"border None"});
    EXPECT_EQ(renderer.Picker(), Item("chosen"));

    Item("chosen")->setProperty("titleColor", QColor("#2196F3"));
    EXPECT_EQ(native.field->Calls,
              (QStringList{"border None", "placeholder Choose", "attributedPlaceholder Choose #ff2196f3"}));
}

TEST_F(SharedRenderers, AnythingButABorderlessPickerIsNotStored)
{
    Recorder native;
    BorderlessPickerRenderer renderer;
    renderer.SetNativeControl(std::move(native.owned));
    renderer.SetElement(Item("plain"));
    EXPECT_EQ(native.field->Calls, QStringList{"border None"});
    // The ComboBox is rejected even though it has matching properties, so no picker is stored.
    // Neither UpdatePlaceholder nor a colour change then reaches the field.
    EXPECT_EQ(renderer.Picker(), nullptr);
    renderer.UpdatePlaceholder();
    Item("plain")->setProperty("titleColor", QColor("blue"));
    EXPECT_EQ(native.field->Calls, QStringList{"border None"});
    EXPECT_TRUE(BorderlessPickerRenderer::IsBorderlessPicker(scene->FindObject("chosen")));
    EXPECT_FALSE(BorderlessPickerRenderer::IsBorderlessPicker(scene->FindObject("plain")));
}

TEST_F(SharedRenderers, WithoutTitleTheBasePlaceholderStays)
{
    BorderlessPicker element; // title absent
    Recorder native;
    native.field->SetPlaceholder("base");
    // Clears the log so that it holds only the renderer's own calls.
    native.field->Calls.clear();
    BorderlessPickerRenderer renderer;
    renderer.SetNativeControl(std::move(native.owned));
    renderer.SetElement(&element);
    EXPECT_EQ(native.field->Calls, QStringList{"border None"});
    // A null title leaves the placeholder the field already had.
    EXPECT_EQ(native.field->Placeholder(), "base");
    EXPECT_EQ(renderer.Picker(), &element);

    element.title = QStringLiteral("Now");
    element.titleColor = QColor("#FF4A4A");
    // The plain member writes above do nothing by themselves; the renderer reacts only once
    // titleColorChanged is emitted, and then uses the new title and colour.
    emit element.titleColorChanged();
    EXPECT_EQ(native.field->Calls.last(), "attributedPlaceholder Now #ffff4a4a");
}

TEST_F(SharedRenderers, WithoutNativeFieldNothingHappens)
{
    BorderlessPickerRenderer renderer;
    renderer.SetElement(Item("empty"));
    EXPECT_EQ(renderer.Picker(), nullptr);
    Item("empty")->setProperty("titleColor", QColor("blue"));
    EXPECT_EQ(renderer.Picker(), nullptr);
}

TEST(SharedDesktopRenderers, ActOnTheRunningQmlFields)
{
    uitest::ApplyTheme(false);
    // Installed before the scene loads, since the renderers are attached while the styled controls
    // are created.
    DesktopRenderers::Install();
    Scene scene(QSize(300, 120));
    const bool loaded = scene.LoadData(uitest::Imports + R"(
        Column {
            BorderlessEntryStyle { objectName: "entry"; width: 200; height: 30 }
            BorderlessPickerStyle { objectName: "picker"; width: 200; height: 30; model: ["a"]; title: "Kind" }
        })");
    // Clears the attacher right after loading, before the ASSERT can return early, so scenes built
    // later get no renderers.
    RendererHost::SetAttacher({});
    ASSERT_TRUE(loaded) << scene.Error().toStdString();

    QQuickItem* entry = scene.FindItem("entry");
    // Each renderer is found as a child object of the QML item it serves.
    auto* entryRenderer = entry->findChild<BorderlessEntryRenderer*>();
    ASSERT_TRUE(entryRenderer);
    EXPECT_EQ(entryRenderer->Control()->GetBorderStyle(), NativeTextField::BorderStyle::None);

    QQuickItem* picker = scene.FindItem("picker");
    auto* pickerRenderer = picker->findChild<BorderlessPickerRenderer*>();
    ASSERT_TRUE(pickerRenderer);
    auto* native = dynamic_cast<QuickTextField*>(pickerRenderer->Control());
    ASSERT_TRUE(native);
    QQuickItem* field = picker->property("contentItem").value<QQuickItem*>();
    // The desktop native control wraps the picker's own contentItem field, so placeholder writes
    // land on that QML field.
    EXPECT_EQ(native->Field(), field);
    EXPECT_EQ(field->property("placeholderText").toString(), "Kind");
    EXPECT_EQ(field->property("placeholderTextColor").value<QColor>(), QColor("#788396"));

    // A later theme write travels placeholder colour -> title colour -> renderer -> field.
    uitest::ApplyTheme(true);
    // The dark theme's colour reaches the native placeholder with no wait between the theme write
    // and this check.
    EXPECT_EQ(native->AttributedPlaceholder(), (NativeTextField::AttributedString{"Kind", QColor("#B2B8C2")}));

    // The desktop field shows the border styles it is given.
    auto* entryField = dynamic_cast<QuickTextField*>(entryRenderer->Control());
    ASSERT_TRUE(entryField);
    QObject* background = entry->property("background").value<QObject*>();
    entryField->SetBorderStyle(NativeTextField::BorderStyle::RoundedRect);
    // RoundedRect gives the background a 1-pixel border with radius 5; None sets the width back to
    // 0.
    EXPECT_EQ(QQmlProperty(background, "border.width").read().toInt(), 1);
    EXPECT_EQ(background->property("radius").toReal(), 5);
    entryField->SetBorderStyle(NativeTextField::BorderStyle::None);
    EXPECT_EQ(QQmlProperty(background, "border.width").read().toInt(), 0);
}

} // namespace

#include "RenderersTest.moc"
