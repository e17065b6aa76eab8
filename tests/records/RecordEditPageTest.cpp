/*
 * Tests the record edit page through its rendered QML scene. OpenPage starts in a language, stores
 * a completed row with Lookup4 1 and no note, goes to the edit route by number text and waits
 * until the view model has settled and loaded. The tests cover the busy state before the record
 * lands, with a save that waits for the row, the shown values and typing limits, pickers and
 * segments with their sections, the confirmed first Lookup5 pick, repeated picks, captions per
 * language, column alignment and tile colours.
 */
#include "RecordFormSupport.h"

#include "core/Theme.h"
#include "data/Ticks.h"
#include "features/records/RecordEditViewModel.h"

#include <QQuickItem>

namespace {

using namespace formtest;

// The edit page as the record tabs open it, driven through its QML.
class RecordEditPage : public FormPages
{
protected:
    RecordEditViewModel* OpenPage(const QString& language = Localization::DefaultLanguage)
    {
        StartIn(language);
        RecordRow row = Complete();
        // Lookup4 1 keeps section A hidden at first, and the cleared note lets a typed note be
        // compared as it is.
        row.Lookup4Id = 1;
        row.NoteText = QString();
        Store({row});
        GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, row.Number)
             + Routes::QueryPair(Routes::KeyKindQueryKey, Routes::ByNumberTextKind));
        RecordEditViewModel* vm = Top<RecordEditViewModel>();
        EXPECT_NE(vm, nullptr);
        // The null check comes first, so a missing view model fails the expectation instead of
        // being dereferenced.
        EXPECT_TRUE(vm && Settled(vm) && vm->IsLoaded());
        EXPECT_TRUE(scene->WaitRendered());
        return vm;
    }
};

// Between the page showing and its record landing: it is busy, takes no typing, and a save
// waits for the row and then saves it.
TEST_F(RecordEditPage, BeforeItsRecordLandsThePageIsBusyTakesNoInputAndASaveWaits)
{
    StartIn(Localization::DefaultLanguage);
    Store({Complete()});
    // Holds the record read, so the page can be checked and tapped while it still waits for its
    // row.
    HeldReader hold;
    GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, QStringLiteral("100001"))
         + Routes::QueryPair(Routes::KeyKindQueryKey, Routes::ByNumberTextKind));
    RecordEditViewModel* vm = Top<RecordEditViewModel>();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_TRUE(vm->AwaitsRecord());
    EXPECT_TRUE(Visible(QStringLiteral("recordBusyIndicator")));
    scene->SavePng(QStringLiteral("recordedit-awaiting"));
    QQuickItem* entry = In(QStringLiteral("textBRow"), QStringLiteral("entry"));
    ASSERT_NE(entry, nullptr);
    scene->Click(scene->CenterOf(entry));
    scene->Type(QStringLiteral("Bo"));
    // Typing while busy neither focuses the entry nor reaches the view model.
    EXPECT_FALSE(entry->hasActiveFocus());
    EXPECT_TRUE(vm->TextB().isEmpty());
    // A save tapped before the row lands raises no alert; it waits for the row instead.
    ASSERT_TRUE(scene->Click(QStringLiteral("saveButton")));
    EXPECT_TRUE(Alerts().isEmpty());
    hold.Release();

    // The page leaving the top shows the waited save has run and gone back.
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordEditViewModel>() == nullptr; })); // saved and back
    const RecordRow saved = database->GetAllRecords().first();
    // The stored name, not the rejected "Bo", is saved; the save is stamped with the fixture's
    // time and marked not uploaded.
    EXPECT_EQ(saved.TextB, QStringLiteral("Ann Lee"));
    EXPECT_EQ(saved.SavedAt, Now);
    EXPECT_FALSE(saved.IsUploaded);
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RecordEditPage, ShowsTheLoadedRecordAndTakesEditsWithinTheirLimits)
{
    RecordEditViewModel* vm = OpenPage();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(TextOf(QStringLiteral("parentRow"), QStringLiteral("value")), vm->ParentText());
    EXPECT_EQ(TextOf(QStringLiteral("textBRow"), QStringLiteral("entry")), QStringLiteral("Ann Lee"));
    EXPECT_EQ(TextOf(QStringLiteral("lookup0Row"), QStringLiteral("value")), QStringLiteral("Retail"));
    EXPECT_EQ(TextOf(QStringLiteral("numberARow"), QStringLiteral("numberEntry")), QStringLiteral("12"));
    EXPECT_EQ(Shown(QStringLiteral("lookup1Row")), QStringLiteral("E-mail"));
    EXPECT_EQ(Shown(QStringLiteral("lookup2Row")), QStringLiteral("Site visit"));
    EXPECT_EQ(Shown(QStringLiteral("lookup3Row")), QStringLiteral("1102"));
    EXPECT_FALSE(Visible(QStringLiteral("recordBusyIndicator")));
    // A freshly opened form shows the prompt in its Lookup5 picker and asks nothing.
    EXPECT_TRUE(Shown(QStringLiteral("lookup5Row")).startsWith(QStringLiteral("prompt:")));
    scene->SavePng(QStringLiteral("recordedit-top"));

    TypeIn(QStringLiteral("textBRow"), QStringLiteral("entry"), QString(65, QLatin1Char('x')));
    // Sixty-five characters after the seven of "Ann Lee" keep 53, so the entry stops at 60
    // characters.
    EXPECT_EQ(vm->TextB(), QStringLiteral("Ann Lee") + QString(53, QLatin1Char('x')));
    TypeIn(QStringLiteral("textCRow"), QStringLiteral("entry"), QString(70, QLatin1Char('1')));
    // The phone entry stops at 60 characters too.
    EXPECT_EQ(vm->TextC().size(), 60);

    // Numbers: 7 digits at most, integers only; an unconvertible text keeps the last value.
    QQuickItem* numberA = In(QStringLiteral("numberARow"), QStringLiteral("numberEntry"));
    ASSERT_NE(numberA, nullptr);
    numberA->setProperty("text", QString());
    TypeIn(QStringLiteral("numberARow"), QStringLiteral("numberEntry"), QStringLiteral("12a34.5678901"));
    // Only digits are kept, at most seven: "12a34.5678901" becomes "1234567".
    EXPECT_EQ(numberA->property("text").toString(), QStringLiteral("1234567"));
    EXPECT_EQ(vm->NumberA(), 1234567);
    numberA->setProperty("text", QString());
    TypeIn(QStringLiteral("numberARow"), QStringLiteral("numberEntry"), QStringLiteral("-"));
    // A lone "-" is no whole number, so the last value stays.
    EXPECT_EQ(vm->NumberA(), 1234567);
    // A value set in the view model shows in the entry.
    vm->SetNumberA(42);
    EXPECT_EQ(numberA->property("text").toString(), QStringLiteral("42"));
    EXPECT_TRUE(dialogs.calls.isEmpty());
}

TEST_F(RecordEditPage, PicksAndSegmentsReachTheViewModelAndItsSectionsShow)
{
    RecordEditViewModel* vm = OpenPage();
    ASSERT_NE(vm, nullptr);
    // Picking index 2 selects "Visit" in both the view model and the field.
    Pick(QStringLiteral("lookup1Row"), 2);
    EXPECT_EQ(vm->SelectedLookup1()->Text, QStringLiteral("Visit"));
    EXPECT_EQ(Shown(QStringLiteral("lookup1Row")), QStringLiteral("Visit"));

    TapSegment(QStringLiteral("choiceARow"), 1, 2);
    EXPECT_EQ(vm->ChoiceA(), 1);
    TapSegment(QStringLiteral("choiceBRow"), 1, 3);
    EXPECT_EQ(vm->ChoiceB(), 1);
    // The other subset shows without a choice: the Lookup2 and Lookup3 pickers prompt again.
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_TRUE(Shown(QStringLiteral("lookup2Row")).startsWith(QStringLiteral("prompt:")));
    // A choice set in the view model moves the segment back to index 0.
    vm->SetChoiceA(0);
    EXPECT_EQ(In(QStringLiteral("choiceARow"), QStringLiteral("segments"))->property("selectedIndex").toInt(), 0);

    EXPECT_FALSE(Visible(QStringLiteral("sectionA")));
    Pick(QStringLiteral("lookup4Row"), 1);
    EXPECT_TRUE(vm->ShowSectionA());
    EXPECT_TRUE(Visible(QStringLiteral("sectionA")));
    TypeIn(QStringLiteral("noteRow"), QStringLiteral("entry"), QStringLiteral("Ring twice"));
    EXPECT_EQ(vm->NoteText(), QStringLiteral("Ring twice"));
    // Hiding section A by picking index 0 again keeps the typed note.
    Pick(QStringLiteral("lookup4Row"), 0);
    EXPECT_FALSE(Visible(QStringLiteral("sectionA")));
    EXPECT_EQ(vm->NoteText(), QStringLiteral("Ring twice"));
}

TEST_F(RecordEditPage, TheFirstLookup5PickIsConfirmedAndACancelShowsThePromptAgain)
{
    RecordEditViewModel* vm = OpenPage();
    ASSERT_NE(vm, nullptr);
    EXPECT_FALSE(Visible(QStringLiteral("sectionB")));
    EXPECT_FALSE(Visible(QStringLiteral("sectionC")));

    // The first confirmation is answered no.
    dialogs.answers = {false};
    Pick(QStringLiteral("lookup5Row"), 1);
    ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.calls.isEmpty(); }));
    EXPECT_EQ(dialogs.calls.first().kind, Kind::Confirm);
    // A declined first pick puts the prompt back, selects nothing and keeps section B hidden.
    ASSERT_TRUE(quicktest::WaitFor([&] { return Shown(QStringLiteral("lookup5Row")).startsWith(QStringLiteral("prompt:")); }));
    EXPECT_FALSE(vm->SelectedLookup5().has_value());
    EXPECT_FALSE(Visible(QStringLiteral("sectionB")));

    dialogs.calls.clear();
    dialogs.answers = {true};
    // Answered yes, the pick is taken after one confirmation and opens sections B and C.
    Pick(QStringLiteral("lookup5Row"), 1);
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->SelectedLookup5().has_value(); }));
    EXPECT_EQ(dialogs.calls.size(), 1);
    ASSERT_TRUE(quicktest::WaitFor([&] { return Visible(QStringLiteral("sectionB")) && Visible(QStringLiteral("sectionC")); }));
    EXPECT_EQ(Shown(QStringLiteral("lookup5Row")), SharedTexts::FormSectionBText);
    // Section C shows the view model's second date.
    EXPECT_EQ(TextOf(QStringLiteral("sectionC"), QStringLiteral("value")), vm->TextG());
    In(QStringLiteral("numberBRow"), QStringLiteral("numberEntry"))->setProperty("text", QString());
    TypeIn(QStringLiteral("numberBRow"), QStringLiteral("numberEntry"), QStringLiteral("123456789"));
    // Nine typed digits keep only the first seven.
    EXPECT_EQ(vm->NumberB(), 1234567);
    Pick(QStringLiteral("lookup6Row"), 1);
    EXPECT_EQ(vm->SelectedLookup6()->Text, QStringLiteral("Send quote"));
    // Once taken, a change is taken at once.
    Pick(QStringLiteral("lookup5Row"), 0);
    EXPECT_EQ(vm->SelectedLookup5()->Id, 1);
    EXPECT_EQ(dialogs.calls.size(), 1);
    Pick(QStringLiteral("lookup5Row"), 1);
    // Waits for the scroll to settle before scrolling to the end for the screenshot.
    WaitForScrollToRest();
    ScrollToEnd();
    scene->SavePng(QStringLiteral("recordedit-sections"));
}

// A pick of the item a picker already shows changes nothing: Lookup3 keeps its child, a taken
// Lookup5 item keeps its date.
TEST_F(RecordEditPage, PickingTheShownItemAgainChangesNothing)
{
    RecordEditViewModel* vm = OpenPage();
    ASSERT_NE(vm, nullptr);
    Pick(QStringLiteral("lookup2Row"), 0);
    ASSERT_GT(vm->Lookup3Items()->Count(), 1);
    Pick(QStringLiteral("lookup3Row"), 1);
    // Picking the shown Lookup2 item again keeps the Lookup3 selection at index 1.
    Pick(QStringLiteral("lookup2Row"), 0);
    EXPECT_EQ(vm->SelectedLookup3Index(), 1);

    dialogs.answers = {true};
    Pick(QStringLiteral("lookup5Row"), 1);
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->SelectedLookup5().has_value(); }));
    const std::optional<QDateTime> dated = vm->RecordDate2();
    ASSERT_TRUE(dated.has_value());
    // The clock is moved a day on, so a second date set by the repeated pick would differ from the
    // first.
    Clock::SetFixedNow(dated->addDays(1));
    Pick(QStringLiteral("lookup5Row"), 1);
    EXPECT_EQ(vm->RecordDate2(), dated);
    // The repeated Lookup5 pick neither redates the record nor asks again.
    EXPECT_EQ(dialogs.CallsOf(Kind::Confirm).size(), 1);
    // Resets the fixed clock so later tests read the normal time.
    Clock::SetFixedNow({});
}

TEST_F(RecordEditPage, CaptionsFollowTheLanguageOfTheOpening)
{
    QStringList shown;
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("de")}) {
        SCOPED_TRACE(language.toStdString());
        OpenPage(language);
        LocalizedTexts* texts = Localization::Current();
        EXPECT_TRUE(Shows(QStringLiteral("textBRow"), texts->TextBCaption));
        shown.append(texts->TextBCaption);
        scene->SavePng(QStringLiteral("recordedit-") + language);
        // Restarts the fixture so the next language opens a fresh page; the framework still runs
        // TearDown after the last one.
        TearDown();
        SetUp();
    }
    // Shows the two languages really gave different captions.
    EXPECT_NE(shown.first(), shown.last());
}

TEST_F(RecordEditPage, ValuesEntriesAndPickersStartInOneColumn)
{
    ASSERT_NE(OpenPage(), nullptr);
    const auto textStart = [&](const char* row, const char* name) {
        QQuickItem* item = In(QString::fromLatin1(row), QString::fromLatin1(name));
        // The x in scene coordinates where the text begins, after the item's left padding; -1 when
        // the item is missing, so the comparison fails.
        return item ? item->mapToScene(QPointF(item->property("leftPadding").toReal(), 0)).x() : -1.0;
    };
    const qreal column = textStart("parentRow", "value");
    EXPECT_GT(column, 0);
    for (const auto& [row, name] : {std::pair{"lookup0Row", "value"}, {"textBRow", "entry"}, {"textCRow", "entry"},
                                    {"numberARow", "numberEntry"}, {"lookup1Row", "pickerField"}, {"lookup4Row", "pickerField"}})
        EXPECT_EQ(textStart(row, name), column) << row;
    // The number, date and result-date values stand in the last of three columns, at the row's end.
    for (const char* row : {"numberRow", "textFRow"}) {
        QQuickItem* value = In(QString::fromLatin1(row), QStringLiteral("value"));
        ASSERT_NE(value, nullptr);
        // The value's right edge in scene coordinates equals the row's width, which holds when the
        // row starts at scene x 0 and the value ends at the row's end.
        EXPECT_EQ(value->mapToScene(QPointF(value->width(), 0)).x(), scene->FindItem(QString::fromLatin1(row))->width()) << row;
    }
}

TEST_F(RecordEditPage, TheFirstLookupTilesAndHeadingKeepTheColoursOfTheOpening)
{
    ASSERT_NE(OpenPage(), nullptr);
    Theme* theme = Theme::Instance();
    const QString card = theme->CardSurfaceColor().name();
    const QColor tertiary = theme->TertiaryTextColor();
    // Colours changed after the page opened, to see which tiles keep the colours they opened with.
    theme->SetColor(Theme::Key::CardSurfaceColor, QColor(QStringLiteral("#123456")));
    theme->SetColor(Theme::Key::TertiaryTextColor, QColor(QStringLiteral("#654321")));
    // The first three lookup tiles keep the card colour of the opening.
    for (const char* row : {"lookup1Row", "lookup2Row", "lookup3Row"})
        EXPECT_EQ(ColorOf(QString::fromLatin1(row)), card) << row;
    // These tiles follow the new card colour.
    for (const char* row : {"lookup4Row", "lookup5Row", "entriesTile", "textBRow", "numberRow"})
        EXPECT_EQ(ColorOf(QString::fromLatin1(row)), QStringLiteral("#123456")) << row;
    EXPECT_EQ(scene->FindItem(QStringLiteral("firstHeading"))->property("color").value<QColor>(), tertiary);
    // Restores the shared theme so later tests see its original colours.
    theme->SetColor(Theme::Key::CardSurfaceColor, QColor(card));
    theme->SetColor(Theme::Key::TertiaryTextColor, tertiary);
}

} // namespace
