/*
 * Checks that names used by page layouts, and names read by the built-in QML, resolve to real keys
 * of the shared module. The Keys table maps each page area's own name to a key of a given Kind.
 * The first test dispatches on that Kind: palette and glyph keys are looked up in the
 * dictionaries, theme and named keys as meta-object properties, converters and styles through
 * small QML snippets, and members as properties or signals of an instantiated control. Where a row
 * states a colour, the colour read from the palette or from the style's color property must equal
 * it. The second test scans every .qml file under the FieldClient resource folder and checks each
 * singleton read against that singleton's meta-object.
 */
#include "UiTestSupport.h"

#include "core/Theme.h"
#include "ui/shared/ColorDictionary.h"
#include "ui/shared/StringDictionary.h"
#include "ui/shared/Typography.h"

#include <QDirIterator>
#include <QFile>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>

namespace {

// Selects how the first test resolves a row's key. Palette and Glyph go through the dictionaries'
// Contains, and Theme and Named are looked up as properties of Theme or Typography. Converter is
// checked by evaluating Convert and ConvertBack in QML, Style by instantiating the type, and
// Member as Type.member on an instantiated control.
enum class Kind { Palette, Theme, Glyph, Style, Named, Member, Converter };

// A name that a page layout uses, and what it is here. Page areas name several things in
// their own words; each maps by meaning and value to one key of this module.
struct Key
{
    // Page area label; it appears only in the failure message.
    const char* area;
    Kind kind;
    // The page's own name for the key, also used only in the failure message, so it can be free
    // text such as a hex colour or a note in brackets.
    const char* pageName;
    const char* ours;             // palette/glyph/style key, Theme or Typography property, "Type.member"
    const char* expected = nullptr; // a stated colour (#RRGGBB) where the page gives one
};

// The same ours key can appear in several rows (Primary is named in five areas) because each row
// records one page's naming, and every row is checked again. Only Palette and Style rows set the
// compared value, so only those rows may carry an expected colour. On any other kind the value
// stays an invalid QColor and the comparison cannot match.
const Key Keys[] = {
    // Record lists, pick lists and the entries page.
    {"lists", Kind::Palette, "AccentColor", "Primary", "#2196F3"},
    {"lists", Kind::Palette, "HighlightColor", "Accent", "#F95724"},
    {"lists", Kind::Palette, "PaleSurfaceColor", "Grey1", "#F6F7F8"},
    {"lists", Kind::Palette, "ButtonTextColor", "White2", "#FFFFFF"},
    {"lists", Kind::Palette, "SubduedTextColor", "Grey7", "#606A7B"},
    {"lists", Kind::Palette, "FrameBorderColor", "Grey5", "#959EAC"},
    {"lists", Kind::Palette, "MutedTextColor", "Grey6", "#788396"},
    {"lists", Kind::Theme, "SurfaceColor", "SurfaceColor"},
    {"lists", Kind::Theme, "SecondarySurfaceColor", "SecondarySurfaceColor"},
    {"lists", Kind::Theme, "CardSurfaceColor", "CardSurfaceColor"},
    {"lists", Kind::Theme, "LabelTextColor", "LabelTextColor"},
    {"lists", Kind::Theme, "SecondaryTextColor", "SecondaryTextColor"},
    {"lists", Kind::Style, "CaptionLabelStyle", "HeadingLabelStyle", "#333942"},
    {"lists", Kind::Style, "SearchEntryStyle", "BorderlessEntryStyle"},
    {"lists", Kind::Style, "ItemTitleStyle", "ItemTitleTextStyle"},
    {"lists", Kind::Style, "ItemDetailStyle", "ItemNoteTextStyle"},
    {"lists", Kind::Style, "ItemSubtitleStyle", "ItemDetailTextStyle", "#788396"},
    {"lists", Kind::Style, "HorizontalSeparatorStyle", "HorizontalSeparatorStyle", "#EBECEF"},
    {"lists", Kind::Style, "FieldCaptionStyle", "CaptionLabelStyle"},
    {"lists", Kind::Style, "FieldValueStyle", "ValueLabelStyle"},
    {"lists", Kind::Style, "TextButtonStyle", "RoundedButtonStyle"},
    {"lists", Kind::Style, "SquareButtonStyle", "IconButtonStyle"},
    {"lists", Kind::Glyph, "AddEntryButtonText", "AddEntryGlyph"},
    {"lists", Kind::Converter, "DecimalTextConverter", "FloatTextConverter"},
    {"lists", Kind::Member, "TileView", "TileView.command"},
    {"lists", Kind::Member, "BorderlessEntry", "BorderlessEntry.text"},

    // Record forms.
    {"forms", Kind::Converter, "HeadingTextConverter", "CaseFoldConverter"},
    {"forms", Kind::Style, "CaptionLabelStyle", "CaptionLabelStyle", "#333942"},
    {"forms", Kind::Style, "ValueTextStyle", "ValueLabelStyle", "#788396"},
    {"forms", Kind::Style, "ValueTextStyle (on entries)", "ValueLabelStyleEntry", "#788396"},
    {"forms", Kind::Style, "HorizontalSeparatorStyle", "HorizontalSeparatorStyle", "#EBECEF"},
    {"forms", Kind::Style, "BorderlessPickerStyle", "BorderlessPickerStyle"},
    {"forms", Kind::Style, "SegmentedControlStyle", "SegmentedControlStyle"},
    {"forms", Kind::Style, "RoundButtonStyle", "IconButtonStyle"},
    {"forms", Kind::Style, "GlyphLabelStyle", "DetailLabelStyle", "#788396"},
    {"forms", Kind::Theme, "PageBackgroundColor", "PageBackgroundColor"},
    {"forms", Kind::Theme, "PrimaryTextColor", "PrimaryTextColor"},
    {"forms", Kind::Theme, "TertiaryTextColor", "TertiaryTextColor"},
    {"forms", Kind::Palette, "CardSurfaceLightColor", "White3", "#FFFFFF"},
    {"forms", Kind::Palette, "AccentColor", "Primary", "#2196F3"},
    {"forms", Kind::Palette, "ButtonTextColor", "White2", "#FFFFFF"},
    {"forms", Kind::Palette, "PaleGrayColor", "Grey2", "#EBECEF"},
    {"forms", Kind::Palette, "transparent entry", "Transparent"},
    {"forms", Kind::Glyph, "LookupButtonText", "LookupButtonGlyph"},
    {"forms", Kind::Glyph, "ParentButtonText", "RowIconGlyphA"},
    {"forms", Kind::Glyph, "TileTrailingGlyph", "TileArrowGlyph"},
    {"forms", Kind::Member, "BorderlessPicker.Placeholder", "BorderlessPicker.title"},
    {"forms", Kind::Member, "BorderlessPicker.PlaceholderColor", "BorderlessPicker.placeholderColor"},
    {"forms", Kind::Member, "SeparatorView", "SeparatorView.color"},
    {"forms", Kind::Member, "TileView.TileCommand", "TileView.command"},
    {"forms", Kind::Member, "TileView.TileCommandParameter", "TileView.commandParameter"},
    {"forms", Kind::Member, "TileView.IsToggled", "TileView.tapState"},

    // Record detail form, monthly summary and account page.
    {"detail", Kind::Palette, "SeparatorLineColor", "Grey2", "#EBECEF"},
    {"detail", Kind::Palette, "SegmentAccentColor", "Primary", "#2196F3"},
    {"detail", Kind::Palette, "AccentColor", "Accent", "#F95724"},
    {"detail", Kind::Palette, "PressedSurfaceColor", "Grey1", "#F6F7F8"},
    {"detail", Kind::Palette, "MutedTextColor", "Grey6", "#788396"},
    {"detail", Kind::Palette, "ButtonTextColor", "White2", "#FFFFFF"},
    {"detail", Kind::Style, "FormCaptionLabelStyle", "CaptionLabelStyle", "#333942"},
    {"detail", Kind::Style, "FormValueLabelStyle", "ValueLabelStyle", "#788396"},
    {"detail", Kind::Style, "FormValueLabelStyle (on entries)", "ValueLabelStyleEntry", "#788396"},
    {"detail", Kind::Style, "IconLabelStyle", "DetailLabelStyle", "#788396"},
    {"detail", Kind::Style, "VerticalSeparatorStyle", "VerticalSeparatorStyle", "#606A7B"},
    {"detail", Kind::Style, "FormPickerStyle", "BorderlessPickerStyle"},
    {"detail", Kind::Style, "ActionButtonStyle", "RoundedButtonStyle"},
    {"detail", Kind::Glyph, "IconGlyphA", "RowIconGlyphA"},
    {"detail", Kind::Glyph, "IconGlyphB", "RowIconGlyphB"},
    {"detail", Kind::Glyph, "IconGlyphC", "RowIconGlyphC"},
    {"detail", Kind::Glyph, "IconGlyphD", "TileIconGlyphA"},
    {"detail", Kind::Glyph, "IconGlyphE", "TileIconGlyphB"},
    {"detail", Kind::Named, "CaptionFontSize", "FontSizeA"},
    {"detail", Kind::Named, "ValueFontSize", "FontSizeF"},
    {"detail", Kind::Named, "PrimaryFontFamily", "FontFamilyA"},
    {"detail", Kind::Named, "SecondaryFontFamily", "FontFamilyC"},
    {"detail", Kind::Named, "SymbolFontFamily", "FontFamilyD"},
    {"detail", Kind::Named, "RowAlignment", "AlignmentA"},
    {"detail", Kind::Named, "ValueAlignment", "AlignmentE"},
    {"detail", Kind::Named, "DefaultLineHeight", "DefaultLineHeight"},
    {"detail", Kind::Named, "LabelLineHeightAndroid", "AndroidLineHeight"},
    {"detail", Kind::Converter, "DecimalTextConverter", "CaseFoldConverter"},

    // Menu, count dashboard and report filter.
    {"menu", Kind::Palette, "AccentBlueColor", "Primary", "#2196F3"},
    {"menu", Kind::Palette, "AccentOrangeColor", "Accent", "#F95724"},
    {"menu", Kind::Palette, "SlateGrayColor", "Grey4", "#B2B8C2"},
    {"menu", Kind::Style, "BodyLabelStyle", "CaptionLabelStyle"},
    {"menu", Kind::Style, "GlyphLabelStyle", "DetailLabelStyle"},
    {"menu", Kind::Style, "DashboardCaptionStyle", "DashboardCaptionLabelStyle"},
    {"menu", Kind::Style, "DashboardNoteStyle", "DashboardTextLabelStyle"},
    {"menu", Kind::Style, "RowTitleTextStyle", "ItemTitleTextStyle"},
    {"menu", Kind::Style, "RowDetailTextStyle", "ItemDetailTextStyle"},
    {"menu", Kind::Style, "HorizontalLineStyle", "HorizontalSeparatorStyle"},
    {"menu", Kind::Glyph, "TileGlyphText", "TileArrowGlyph"},
    {"menu", Kind::Named, "CaptionFontFamily", "FontFamilyC"},
    {"menu", Kind::Member, "SectionSelector.Items", "SectionSelector.items"},
    {"menu", Kind::Member, "SectionSelector.ScrollToSelected", "SectionSelector.scrollToSelection"},
    {"menu", Kind::Member, "SectionSelector.TextColor", "SectionSelector.textColor"},
    {"menu", Kind::Member, "SectionSelector.SelectedTextColor", "SectionSelector.selectedTextColor"},
    {"menu", Kind::Member, "SectionSelector.SelectionBarColor", "SectionSelector.selectedBarColor"},
    {"menu", Kind::Member, "SectionSelector.SelectionChanged", "SectionSelector.selectionChanged"},

    // Amount dashboard and the sectioned charts page.
    {"dashboards", Kind::Palette, "AccentBlueColor", "Primary", "#2196F3"},
    {"dashboards", Kind::Palette, "AccentOrangeColor", "Accent", "#F95724"},
    {"dashboards", Kind::Palette, "Grey4Color", "Grey4", "#B2B8C2"},
    {"dashboards", Kind::Style, "HorizontalLineStyle", "HorizontalSeparatorStyle", "#EBECEF"},
    {"dashboards", Kind::Style, "TitleTextStyle", "ItemTitleTextStyle"},
    {"dashboards", Kind::Style, "ValueTextStyle", "ItemDetailTextStyle", "#788396"},
    {"dashboards", Kind::Style, "DetailTextStyle", "ItemNoteTextStyle", "#788396"},
    {"dashboards", Kind::Style, "BodyLabelStyle", "CaptionLabelStyle", "#333942"},
    {"dashboards", Kind::Style, "PageHeaderTitleStyle", "HeadingLabelStyle", "#333942"},
    {"dashboards", Kind::Style, "DashboardCaptionStyle", "DashboardCaptionLabelStyle"},
    {"dashboards", Kind::Style, "DashboardHighlightStyle", "DashboardTextLabelStyle"},
    {"dashboards", Kind::Style, "RoundedButtonStyle", "RoundedButtonStyle"},
    {"dashboards", Kind::Named, "common alignment", "AlignmentA"},
    {"dashboards", Kind::Member, "SectionSelector.IndicatorColor", "SectionSelector.selectedBarColor"},
    {"dashboards", Kind::Member, "SectionSelector.ScrollsToSelection", "SectionSelector.scrollToSelection"},

    // Sectioned lists, breakdown list and detail pages.
    {"sections", Kind::Palette, "AccentColor", "Primary", "#2196F3"},
    {"sections", Kind::Palette, "HighlightColor", "Accent", "#F95724"},
    {"sections", Kind::Palette, "#959EAC", "Grey5", "#959EAC"},
    {"sections", Kind::Palette, "#788396", "Grey6", "#788396"},
    {"sections", Kind::Palette, "#EBECEF", "Grey2", "#EBECEF"},
    {"sections", Kind::Palette, "#F6F7F8", "Grey1", "#F6F7F8"},
    {"sections", Kind::Palette, "#333942", "Grey9", "#333942"},
    {"sections", Kind::Palette, "#606A7B", "Grey7", "#606A7B"},
    {"sections", Kind::Palette, "#FFFFFF", "White", "#FFFFFF"},
    {"sections", Kind::Style, "HeaderTitleStyle", "HeadingLabelStyle", "#333942"},
    {"sections", Kind::Style, "FieldCaptionStyle", "CaptionLabelStyle", "#333942"},
    {"sections", Kind::Style, "FieldValueStyle", "ValueLabelStyle", "#788396"},
    {"sections", Kind::Style, "SectionCaptionStyle", "DashboardCaptionLabelStyle"},
    {"sections", Kind::Style, "SectionNoteStyle", "DashboardTextLabelStyle"},
    {"sections", Kind::Style, "ItemTitleTextStyle", "ItemTitleTextStyle"},
    {"sections", Kind::Style, "ItemValueTextStyle", "ItemDetailTextStyle", "#788396"},
    {"sections", Kind::Style, "SearchEntryStyle", "BorderlessEntryStyle"},
    {"sections", Kind::Style, "PrimaryButtonStyle", "RoundedButtonStyle"},

    // The module's own keys as the shell, the log-in page and the styles name them.
    {"shared", Kind::Glyph, "MonthSummaryGlyph", "MonthSummaryGlyph"},
    {"shared", Kind::Glyph, "RecordTabsGlyph", "RecordTabsGlyph"},
    {"shared", Kind::Glyph, "MenuGlyph", "MenuGlyph"},
    {"shared", Kind::Named, "IconFontFamily", "IconFontFamily"},
    {"shared", Kind::Named, "FontFamilyE", "FontFamilyE"},
    {"shared", Kind::Named, "FontSizeI", "FontSizeI"},
    {"shared", Kind::Named, "AlignmentF", "AlignmentF"},
    {"shared", Kind::Named, "NamedColorA", "NamedColorA"},
    {"shared", Kind::Style, "MutedLabelStyle", "MutedLabelStyle"},
    {"shared", Kind::Style, "SmallMutedLabelStyle", "SmallMutedLabelStyle"},
    {"shared", Kind::Style, "RedLabelStyle", "RedLabelStyle", "#FF4A4A"},
    {"shared", Kind::Member, "BorderlessPicker.PlaceholderText", "BorderlessPicker.placeholderText"},
    {"shared", Kind::Member, "SectionSelector.SelectedText", "SectionSelector.selectedText"},
    {"shared", Kind::Member, "SectionSelector.Command", "SectionSelector.command"},
    {"shared", Kind::Member, "TileView.CommandParameter", "TileView.commandParameter"},
};

// Fixture that owns a QML engine able to import the compiled-in module. It caches one probe
// instance per type name, so Style and Member rows naming the same type share one object.
class SharedKeys : public uitest::UiTest
{
protected:
    // Adds the qrc:/qt/qml import path after the base setup, so the module's types in the
    // program's resources are found when probes are built.
    void SetUp() override
    {
        UiTest::SetUp();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    // Builds "Type {}" and keeps the instance; null (and a message) when it does not resolve.
    QObject* Instance(const QString& type, std::string* error)
    {
        // Each type is built only once. A repeat lookup returns the cached entry, even a null one
        // from an earlier failure, and in that case leaves error untouched, so the caller's
        // message is empty.
        if (auto found = instances.find(type); found != instances.end())
            return found->second.get();
        QQmlComponent component(&engine);
        // The probe source is the shared imports followed by, e.g., "HeadingLabelStyle {}". The
        // qrc URL gives the inline source a location for resolution and for error reports.
        component.setData(uitest::Imports + type.toUtf8() + " {}", QUrl(QStringLiteral("qrc:/keys/Probe.qml")));
        // create is tried only on a ready component. An error or a still-loading component yields
        // null, and the component's error string then says why.
        std::unique_ptr<QObject> object(component.isReady() ? component.create() : nullptr);
        if (!object)
            *error = component.errorString().toStdString();
        // Stores the result under the type, null or not, and returns the raw pointer. The map
        // keeps ownership for the fixture's lifetime.
        return (instances[type] = std::move(object)).get();
    }

    // Declared before instances, so the instances are destroyed first, while the engine that
    // created them still exists.
    QQmlEngine engine;
    std::map<QString, std::unique_ptr<QObject>> instances;
};

TEST_F(SharedKeys, EveryKeyThatPagesUseResolves)
{
    for (const Key& key : Keys) {
        const QString ours = QString::fromLatin1(key.ours);
        // E.g. "lists: AccentColor -> Primary"; this string is attached to every failure in the
        // row.
        const std::string where = std::string(key.area) + ": " + key.pageName + " -> " + key.ours;
        // Stays an invalid QColor unless a Palette or Style row fills it.
        QColor value;
        switch (key.kind) {
        case Kind::Palette:
            // Palette and Style lookups use ASSERT, so one failure there stops the loop over all
            // remaining rows. The other kinds use EXPECT and go on to the next row.
            ASSERT_TRUE(ColorDictionary::Contains(ours)) << where;
            value = ColorDictionary::Value(ours);
            break;
        case Kind::Theme:
            // indexOfProperty takes the Latin-1 name as written in the table and returns -1 when
            // neither the class nor its bases declare it.
            EXPECT_GE(Theme::staticMetaObject.indexOfProperty(key.ours), 0) << where;
            break;
        case Kind::Glyph:
            EXPECT_TRUE(StringDictionary::Contains(ours)) << where;
            break;
        case Kind::Named:
            EXPECT_GE(Typography::staticMetaObject.indexOfProperty(key.ours), 0) << where;
            break;
        case Kind::Converter: {
            QQmlComponent component(&engine);
            // The snippet's ok property is true only when both Convert and ConvertBack are
            // functions of the named object. For CaseFoldConverter the binding reads: typeof
            // CaseFoldConverter.Convert === 'function' && typeof CaseFoldConverter.ConvertBack ===
            // 'function'.
            component.setData(uitest::Imports + "Item { property bool ok: typeof " + key.ours
                                  + ".Convert === 'function' && typeof " + key.ours + ".ConvertBack === 'function' }",
                              QUrl(QStringLiteral("qrc:/keys/Converter.qml")));
            // A null object means the snippet itself did not load; the component's errors then go
            // into the message.
            std::unique_ptr<QObject> object(component.create());
            ASSERT_TRUE(object) << where << component.errorString().toStdString();
            EXPECT_TRUE(object->property("ok").toBool()) << where;
            break;
        }
        case Kind::Style: {
            std::string error;
            QObject* style = Instance(ours, &error);
            ASSERT_TRUE(style) << where << " " << error;
            // Every style probe is read for a color property. For a type without one, property
            // returns an invalid QVariant, which becomes an invalid QColor; that only matters when
            // the row states a colour.
            value = style->property("color").value<QColor>();
            break;
        }
        case Kind::Member: {
            // Splits "TileView.command" into the type TileView and the member command.
            // section('.', 1) keeps everything after the first dot.
            const QString type = ours.section('.', 0, 0);
            const QByteArray member = ours.section('.', 1).toLatin1();
            std::string error;
            QObject* control = Instance(type, &error);
            ASSERT_TRUE(control) << where << " " << error;
            const QMetaObject* meta = control->metaObject();
            // A member passes as a property or, failing that, as a signal with that exact name.
            // E.g. SectionSelector.selectionChanged is found by the loop, which covers inherited
            // methods too. A plain method of that name does not count.
            bool found = meta->indexOfProperty(member) >= 0;
            for (int i = 0; !found && i < meta->methodCount(); ++i)
                found = meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == member;
            EXPECT_TRUE(found) << where;
            break;
        }
        }
        // Only rows with a stated colour are compared. QColor parses the hex string, so "#2196F3"
        // and "#2196f3" give the same value.
        if (key.expected) {
            EXPECT_EQ(value, QColor(QString::fromLatin1(key.expected))) << where;
        }
    }
}

// Walks the QML that is built into this program (the shared module and what it imports) and
// checks every palette, glyph, named-value and theme key it reads.
TEST_F(SharedKeys, EveryKeyTheModulesQmlReadsResolves)
{
    // Matches a singleton name, a dot and a capitalised identifier: "ColorDictionary.Grey7"
    // captures ColorDictionary and Grey7. Lower-case members and other object names are not
    // matched.
    static const QRegularExpression use(
        QStringLiteral(R"(\b(ColorDictionary|StringDictionary|Typography|Theme)\.([A-Z][A-Za-z0-9]*)\b)"));
    // Maps each captured name to its meta-object. The expression captures only these four names,
    // so value never comes back null below.
    const QMap<QString, const QMetaObject*> singletons{{"ColorDictionary", &ColorDictionary::staticMetaObject},
                                                       {"StringDictionary", &StringDictionary::staticMetaObject},
                                                       {"Typography", &Typography::staticMetaObject},
                                                       {"Theme", &Theme::staticMetaObject}};
    int files = 0;
    int uses = 0;
    // Walks the module's QML as compiled into the resources, including subfolders.
    QDirIterator it(QStringLiteral(":/qt/qml/FieldClient"), {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = use.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            const QMetaObject* meta = singletons.value(m.captured(1));
            const QByteArray name = m.captured(2).toLatin1();
            // A read counts as known when it is a property, a method taking one int, or a key of
            // any enum the class declares. keyToValue returns -1 for a key the enum lacks.
            bool known = meta->indexOfProperty(name) >= 0 || meta->indexOfMethod(name + "(int)") >= 0;
            for (int e = 0; !known && e < meta->enumeratorCount(); ++e)
                known = meta->enumerator(e).keyToValue(name) >= 0;
            EXPECT_TRUE(known) << path.toStdString() << ": " << m.captured(0).toStdString();
            ++uses;
        }
    }
    // The lower bounds make a scan that finds nothing, for example one with a wrong resource path,
    // fail instead of passing with no checks.
    EXPECT_GT(files, 20);
    EXPECT_GT(uses, 50);
}

} // namespace
