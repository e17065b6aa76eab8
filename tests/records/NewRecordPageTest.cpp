/*
 * Drives the new record page through its QML. Each test starts the app in a language and
 * appearance, opens the new record route with the no-number marker as its id, and waits until the
 * view model has stopped filling from the pool and is idle. Rows are found by object name and are
 * read, typed into, tapped or picked through the FormPages helpers. The results are checked
 * against the view model, the database and the recorded dialog calls. Tests that loop over cases
 * end each pass with TearDown and SetUp, so the next pass starts on a new scene.
 */
#include "RecordFormSupport.h"

#include "core/Routes.h"
#include "core/Theme.h"
#include "data/Formats.h"
#include "features/records/NewRecordViewModel.h"
#include "features/records/PickListViewModel.h"
#include "features/records/RecordEntriesViewModel.h"
#include "features/records/RecordTabsViewModel.h"
#include "features/records/SimplePickListViewModel.h"
#include "tools/common/InputWait.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace formtest;

// The new record page as the record tabs open it, driven through its QML.
class NewRecordPage : public FormPages
{
protected:
    // Returns the top NewRecordViewModel once it has stopped filling and is not busy, waiting up
    // to 10 seconds, and once the scene has rendered. When no such page opened it returns null,
    // with a failed expectation.
    NewRecordViewModel* OpenPage(const QString& language = Localization::DefaultLanguage, const QByteArray& appearance = "0")
    {
        StartIn(language, appearance);
        GoTo(Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, Formats::NoNumberMarker));
        NewRecordViewModel* vm = Top<NewRecordViewModel>();
        EXPECT_NE(vm, nullptr);
        // The vm guard turns a missing page into a failed expectation instead of a null
        // dereference.
        EXPECT_TRUE(vm && quicktest::WaitFor([vm] { return !vm->IsFillingFromPool() && !vm->IsBusy(); }, 10000));
        EXPECT_TRUE(scene->WaitRendered());
        return vm;
    }

    // Answers the pick list on top as its tap does: back with the query.
    void Answer(const QString& query)
    {
        // "..?" goes back one page and hands the query to the page below. If that page is the
        // form, the helper also waits for it to settle.
        GoTo(QStringLiteral("..?") + query);
        if (auto* form = Top<NewRecordViewModel>()) {
            EXPECT_TRUE(Settled(form));
        }
    }

    // Opens sections B and C: the section-B item of Lookup5, confirmed.
    void OpenSectionsBAndC(NewRecordViewModel* vm)
    {
        // The Lookup5 pick raises a confirmation. This queued true accepts it.
        dialogs.answers = {true};
        Pick(QStringLiteral("lookup5Row"), 1);
        // Section B is read from the view model and section C from the scene. Waiting for the
        // scroll to rest keeps later lookups and taps off moving rows.
        ASSERT_TRUE(quicktest::WaitFor([&] { return vm->ShowSectionB() && Visible(QStringLiteral("sectionC")); }));
        WaitForScrollToRest();
    }
};

TEST_F(NewRecordPage, OpensEmptyWithItsReservedNumberAndEntriesRefuseBeyondTheirLimits)
{
    NewRecordViewModel* vm = OpenPage();
    ASSERT_NE(vm, nullptr);
    // A new record shows its reserved number, marked with the server prefix, and has no parent
    // number yet.
    EXPECT_TRUE(vm->NumberText().startsWith(Formats::ServerNumberPrefix));
    EXPECT_EQ(TextOf(QStringLiteral("numberRow"), QStringLiteral("value")), vm->NumberText());
    EXPECT_EQ(TextOf(QStringLiteral("parentRow"), QStringLiteral("value")), Formats::NoNumberMarker);
    EXPECT_TRUE(Shown(QStringLiteral("lookup1Row")).startsWith(QStringLiteral("prompt:")));
    // No date row: the ChoiceA row follows the number row's separator.
    EXPECT_FALSE(Visible(QStringLiteral("textFRow")));
    EXPECT_EQ(In(QStringLiteral("choiceARow"), QStringLiteral("segments"))->property("selectedIndex").toInt(), vm->ChoiceA());
    scene->SavePng(QStringLiteral("newrecord-empty"));

    Pick(QStringLiteral("lookup4Row"), 1); // shows the note
    struct Case { const char* row; std::function<QString()> value; int limit; };
    // One case per text row with its length limit. The note row only exists after the Lookup4 pick
    // above.
    const Case cases[] = {
        {"textARow", [&] { return vm->TextA(); }, 60},
        {"textBRow", [&] { return vm->TextB(); }, 60},
        {"textCRow", [&] { return vm->TextC(); }, 35},
        {"textDRow", [&] { return vm->TextD(); }, 60},
        {"noteRow", [&] { return vm->NoteText(); }, 60},
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x99\x82"); // two UTF-16 units
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Seventy characters go in, but only the limit is kept in the view model, for example 35
        // for TextC.
        TypeIn(QString::fromLatin1(c.row), QStringLiteral("entry"), QString(70, QLatin1Char('7')));
        EXPECT_EQ(c.value(), QString(c.limit, QLatin1Char('7')));
        // An emoji typed into the last free unit is refused whole, in the field and the store.
        QQuickItem* entry = In(QString::fromLatin1(c.row), QStringLiteral("entry"));
        QMetaObject::invokeMethod(entry, "selectAll");
        // limit - 1 leaves exactly one UTF-16 unit free, for example 59 of 60, too little for the
        // two-unit emoji.
        const QString oneShort(c.limit - 1, QLatin1Char('x'));
        scene->Type(oneShort + emoji);
        EXPECT_EQ(c.value(), oneShort);
        EXPECT_EQ(entry->property("text").toString(), oneShort);
    }

    // Numbers: 7 digits at most, integers only; a text that is no integer keeps the last value.
    OpenSectionsBAndC(vm);
    struct NumberCase { const char* row; std::function<int()> value; };
    for (const NumberCase& c : {NumberCase{"numberARow", [&] { return vm->NumberA(); }},
                                NumberCase{"numberBRow", [&] { return vm->NumberB(); }}}) {
        SCOPED_TRACE(c.row);
        QQuickItem* entry = In(QString::fromLatin1(c.row), QStringLiteral("numberEntry"));
        ASSERT_NE(entry, nullptr);
        // Clearing first keeps the typed text from being appended to the previous case's value.
        entry->setProperty("text", QString());
        // Letters and the point are dropped, and digits past the seventh are refused, so
        // "9x8.7654321" becomes 9876543.
        TypeIn(QString::fromLatin1(c.row), QStringLiteral("numberEntry"), QStringLiteral("9x8.7654321"));
        EXPECT_EQ(entry->property("text").toString(), QStringLiteral("9876543"));
        EXPECT_EQ(c.value(), 9876543);
        entry->setProperty("text", QString());
        // A lone "-" is not an integer, so the value from the previous step remains.
        TypeIn(QString::fromLatin1(c.row), QStringLiteral("numberEntry"), QStringLiteral("-"));
        EXPECT_EQ(c.value(), 9876543);
    }
    // None of the refused inputs may raise an alert.
    EXPECT_TRUE(dialogs.CallsOf(Kind::Alert).isEmpty());
}

TEST_F(NewRecordPage, PickButtonsOpenThePickListsWhoseAnswersFillTheRows)
{
    NewRecordViewModel* vm = OpenPage();
    ASSERT_NE(vm, nullptr);
    QQuickItem* parentButton = In(QStringLiteral("parentRow"), QStringLiteral("pickButton"));
    ASSERT_NE(parentButton, nullptr);
    // The parent row's button opens the full pick list, and the Lookup0 row's button opens the
    // simple one.
    scene->Click(scene->CenterOf(parentButton));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<PickListViewModel>() != nullptr; }));
    // Answering with id 7 picks that record from the test data. It fills the parent row with 4101
    // and TextA with the record's text.
    Answer(Routes::IdQueryKey + QStringLiteral("=7"));
    ASSERT_EQ(Top<NewRecordViewModel>(), vm);
    EXPECT_EQ(TextOf(QStringLiteral("parentRow"), QStringLiteral("value")), QStringLiteral("4101"));
    EXPECT_EQ(TextOf(QStringLiteral("textARow"), QStringLiteral("entry")), QStringLiteral("Royal Mill Bakery"));

    QQuickItem* lookup0Button = In(QStringLiteral("lookup0Row"), QStringLiteral("pickButton"));
    ASSERT_NE(lookup0Button, nullptr);
    scene->Click(scene->CenterOf(lookup0Button));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<SimplePickListViewModel>() != nullptr; }));
    // The simple pick list answers with both an id and a key kind, and the row shows the matching
    // text.
    Answer(Routes::IdQueryKey + QStringLiteral("=0&") + Routes::KeyKindQueryKey + QStringLiteral("=5"));
    ASSERT_EQ(Top<NewRecordViewModel>(), vm);
    EXPECT_EQ(TextOf(QStringLiteral("lookup0Row"), QStringLiteral("value")), QStringLiteral("Retail"));

    // A long parent text wraps in its pick-button row instead of being cut.
    QQuickItem* parentValue = In(QStringLiteral("parentRow"), QStringLiteral("value"));
    // The value's one-line height is taken before the parent text grows, for comparison.
    const qreal oneLine = parentValue->height();
    InfoRecord longParent;
    longParent.Id = 8;
    // "Long parent " repeated 20 times is 240 characters, far more than one line of the
    // 300-point-wide row.
    longParent.Code = QStringLiteral("Long parent ").repeated(20);
    QList<InfoRecord> parents{longParent};
    database->SaveList(parents);
    vm->SetRecordKey(QStringLiteral("8"));
    EXPECT_TRUE(Settled(vm));
    ASSERT_TRUE(scene->WaitRendered());
    // More than 1.5 times the first height means the text wrapped onto several lines rather than
    // being elided.
    EXPECT_GT(parentValue->height(), oneLine * 1.5);
    EXPECT_EQ(parentValue->property("elide").toInt(), int(Qt::ElideNone));
}

TEST_F(NewRecordPage, SegmentsPicksSectionsAndTheEntriesTileReachTheViewModel)
{
    NewRecordViewModel* vm = OpenPage();
    ASSERT_NE(vm, nullptr);
    TapSegment(QStringLiteral("choiceARow"), 0, 2);
    EXPECT_EQ(vm->ChoiceA(), 0);
    TapSegment(QStringLiteral("choiceBRow"), 1, 3);
    EXPECT_EQ(vm->ChoiceB(), 1);
    ASSERT_TRUE(scene->WaitRendered());
    // The subset without the marker, then the first child of the picked item.
    Pick(QStringLiteral("lookup2Row"), 0);
    EXPECT_EQ(Shown(QStringLiteral("lookup2Row")), QStringLiteral("Installation"));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_EQ(Shown(QStringLiteral("lookup3Row")), QStringLiteral("2101"));
    Pick(QStringLiteral("lookup1Row"), 0);
    EXPECT_EQ(vm->SelectedLookup1()->Text, QStringLiteral("Phone"));

    // Section A stays hidden until the second Lookup4 item is picked.
    EXPECT_FALSE(Visible(QStringLiteral("sectionA")));
    Pick(QStringLiteral("lookup4Row"), 1);
    EXPECT_TRUE(Visible(QStringLiteral("sectionA")));

    // The entries tile opens the entries of the record to be.
    ScrollTo(QStringLiteral("entriesTile"));
    // The tile is scrolled into view first, so the tap lands on it.
    QQuickItem* tile = scene->FindItem(QStringLiteral("entriesTile"));
    ASSERT_NE(tile, nullptr);
    scene->Tap(scene->CenterOf(tile));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordEntriesViewModel>() != nullptr; }));
    GoTo(QStringLiteral(".."));

    // The first Lookup5 choice is asked for; a cancel shows the prompt again.
    dialogs.answers = {false};
    Pick(QStringLiteral("lookup5Row"), 1);
    ASSERT_TRUE(quicktest::WaitFor([&] { return Shown(QStringLiteral("lookup5Row")).startsWith(QStringLiteral("prompt:")); }));
    EXPECT_EQ(dialogs.CallsOf(Kind::Confirm).size(), 1);
    EXPECT_FALSE(Visible(QStringLiteral("sectionB")));
    // A second pick, now confirmed, opens sections B and C.
    OpenSectionsBAndC(vm);
    EXPECT_EQ(TextOf(QStringLiteral("sectionC"), QStringLiteral("value")), vm->TextG());
    Pick(QStringLiteral("lookup6Row"), 0);
    EXPECT_EQ(vm->SelectedLookup6()->Text, QStringLiteral("Call back"));
}

TEST_F(NewRecordPage, ParentTextAAndLookup0CaptionsReadTheSameInEveryLanguage)
{
    QStringList headings;
    // Two languages are checked, and each pass reopens the page after StartIn has switched the
    // language.
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("de")}) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_NE(OpenPage(language), nullptr);
        // The fixed captions come from the primary texts whatever the language, while the title
        // follows the current language.
        LocalizedTexts* fixed = Localization::PrimaryTexts();
        LocalizedTexts* current = Localization::Current();
        EXPECT_TRUE(Shows(QStringLiteral("parentRow"), fixed->ParentCaption));
        // The rows a picked parent fills are captioned by what they receive.
        EXPECT_TRUE(Shows(QStringLiteral("textARow"), NewRecordViewModel::TextACaptionText));
        EXPECT_TRUE(Shows(QStringLiteral("textBRow"), NewRecordViewModel::TextBCaptionText));
        EXPECT_TRUE(Shows(QStringLiteral("lookup0Row"), fixed->Lookup0Caption));
        EXPECT_TRUE(Shows(QStringLiteral("textCRow"), NewRecordViewModel::TextCCaption()));
        EXPECT_TRUE(Shows(QStringLiteral("textDRow"), NewRecordViewModel::TextDCaption()));
        EXPECT_EQ(Top<NewRecordViewModel>()->Title(), current->NewRecordTitle);
        // Collecting TextC's caption in both languages and expecting a difference at the end shows
        // that the language really switched.
        headings.append(NewRecordViewModel::TextCCaption());
        // Every value starts in one column, TextA's too.
        const auto start = [&](const char* row) {
            QQuickItem* entry = In(QString::fromLatin1(row), QStringLiteral("entry"));
            return entry ? entry->mapToScene(QPointF(0, 0)).x() : -1.0;
        };
        // Entries start at the same scene x. The lambda gives -1 for a row without an entry.
        EXPECT_EQ(start("textARow"), start("textBRow"));
        EXPECT_EQ(start("textARow"), start("textCRow"));
        scene->SavePng(QStringLiteral("newrecord-") + language);
        TearDown();
        SetUp();
    }
    EXPECT_NE(headings.first(), headings.last());
}

// A double tap on Save: its second tap lands, once the way back has ended, on the header button
// that the page below has in the same place (the summary's account button, the record tabs'
// upload), and reaches nothing.
TEST_F(NewRecordPage, TheSecondTapOfADoubleTapOnSaveReachesNothing)
{
    // Each case pairs a page to start on with the header button that page has where Save sits on
    // the form.
    struct Case
    {
        QString section;
        QString buttonBelow;
    };
    const Case cases[] = {
        {Routes::MonthSummarySectionRoute, QStringLiteral("accountButton")},
        {Routes::RecordTabsSectionRoute, QStringLiteral("uploadButton")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonBelow.toStdString());
        StartIn(Localization::DefaultLanguage);
        // The leading "//" makes the section the root, so the form opens on top of it.
        GoTo(QStringLiteral("//") + c.section);
        GoTo(Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, Formats::NoNumberMarker));
        NewRecordViewModel* vm = Top<NewRecordViewModel>();
        ASSERT_NE(vm, nullptr);
        ASSERT_TRUE(quicktest::WaitFor([vm] { return !vm->IsFillingFromPool() && !vm->IsBusy(); }, 10000));
        // The form gets a parent and a Lookup1 choice before Save is tapped.
        vm->SetRecordKey(QStringLiteral("7"));
        EXPECT_TRUE(Settled(vm));
        Pick(QStringLiteral("lookup1Row"), 0);
        ASSERT_TRUE(scene->WaitRendered());
        // The tap point is taken before the first click, since the form and its button go away
        // afterwards.
        const QPointF at = scene->CenterOf(scene->FindItem(QStringLiteral("saveButton")));
        QSignalSpy navigated(Navigation::Current(), &Navigation::Navigated);
        scene->Click(at);
        // The first tap must leave the form through exactly one navigation, and the shell must
        // then stop being busy before the second tap.
        ASSERT_TRUE(quicktest::WaitFor([&] { return Top<NewRecordViewModel>() == nullptr && navigated.size() == 1; }, 10000));
        ASSERT_TRUE(quicktest::WaitFor([&] { return !Navigation::Current()->Shell()->property("busy").toBool(); }));
        QQuickItem* below = scene->FindItem(c.buttonBelow);
        // Without the button below under the same point, the second tap would prove nothing.
        ASSERT_TRUE(below && below->contains(below->mapFromScene(at))) << "the page below has its button elsewhere";

        QQuickItem* appeared = TopPage();
        // Only the dialog calls of the second tap stay recorded.
        dialogs.calls.clear();
        QTest::mouseClick(scene->Window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        // The condition is never true, so this is a plain 100 ms pause for any reaction to the
        // tap.
        quicktest::WaitFor([] { return false; }, 100);
        EXPECT_EQ(TopPage(), appeared); // no account page
        for (const auto& call : dialogs.CallsOf(RecordingDialogService::Kind::ShowLoading))
            EXPECT_NE(call.message.toStdString(), RecordTabsViewModel::UploadingText.toStdString()); // no upload
        TearDown();
        SetUp();
    }
}

TEST_F(NewRecordPage, ASecondSaveTapWhileTheFirstRunsOrAfterAFailedBackStoresOneRow)
{
    // One pass taps twice while the first save runs. The other makes the way back fail once, then
    // taps again.
    for (const bool backFails : {false, true}) {
        SCOPED_TRACE(backFails ? "back fails" : "second tap");
        NewRecordViewModel* vm = OpenPage();
        ASSERT_NE(vm, nullptr);
        vm->SetRecordKey(QStringLiteral("7"));
        EXPECT_TRUE(Settled(vm));
        Pick(QStringLiteral("lookup1Row"), 0);
        ASSERT_TRUE(scene->WaitRendered());
        // The count is taken before saving, since earlier passes may have left rows in the store.
        const qsizetype stored = database->GetAllRecords().size(); // the store outlives a restart
        QSignalSpy navigated(Navigation::Current(), &Navigation::Navigated);
        // QPointer becomes null if the leaving page deletes the button, which the else branch
        // checks before its second tap.
        QPointer<QQuickItem> save = scene->FindItem(QStringLiteral("saveButton"));
        ASSERT_FALSE(save.isNull());
        const QPointF at = scene->CenterOf(save);
        if (backFails) {
            QPointer<QQuickItem> shell = Navigation::Current()->Shell();
            InputWait::UntilShellTakesInput(); // the detached shell is not waited for
            Navigation::Current()->attachShell(nullptr); // the back navigation after the insert fails
            scene->Click(at);
            // The insert has already happened when the failed way back shows its alert. The tap
            // after reattaching the shell must not insert again.
            ASSERT_TRUE(quicktest::WaitFor([&] { return !Alerts().isEmpty(); }));
            EXPECT_EQ(database->GetAllRecords().size(), stored + 1);
            Navigation::Current()->attachShell(shell);
            scene->Click(at);
        } else {
            scene->Click(at);
            if (save) // the page is still leaving: its button is tapped again
                QMetaObject::invokeMethod(save, "clicked");
        }
        ASSERT_TRUE(quicktest::WaitFor([&] { return Top<NewRecordViewModel>() == nullptr && navigated.size() > 0; }));
        ASSERT_TRUE(quicktest::WaitFor([&] { return !Navigation::Current()->Shell()->property("busy").toBool(); }));
        QTest::qWait(50); // a second way back would have ended by now
        // One new row and one navigation in both passes, and one alert only in the pass where the
        // way back failed.
        EXPECT_EQ(database->GetAllRecords().size(), stored + 1);
        EXPECT_EQ(navigated.size(), 1);
        EXPECT_EQ(Alerts().size(), backFails ? 1 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(NewRecordPage, InTheDarkSectionsBAndCStayWhite)
{
    NewRecordViewModel* vm = OpenPage(Localization::AlternateLanguage, "2");
    ASSERT_NE(vm, nullptr);
    OpenSectionsBAndC(vm);
    const QString card = Theme::Instance()->CardSurfaceColor().name();
    // Appearance "2" is expected to give this card colour. The remaining checks rely on it.
    ASSERT_EQ(card, QStringLiteral("#4a515e"));
    // Rows of sections B and C stay white, while the other rows take the card colour.
    for (const char* row : {"lookup6Row", "numberBRow", "sectionC"})
        EXPECT_EQ(ColorOf(QString::fromLatin1(row)), QStringLiteral("#ffffff")) << row;
    for (const char* row : {"lookup1Row", "lookup5Row", "numberRow", "numberARow", "textARow", "entriesTile"})
        EXPECT_EQ(ColorOf(QString::fromLatin1(row)), card) << row;
    // Every caption reads on the row it stands on, the white ones included.
    for (const char* name : {"lookup6Row", "numberBRow", "sectionC", "lookup1Row", "numberARow"}) {
        // Captions are found by class name prefix. Each row must have exactly one, with a contrast
        // of at least 4.5 against the row's colour.
        QQuickItem* row = scene->FindItem(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        const QColor surface = row->property("color").value<QColor>();
        int captions = 0;
        for (QQuickItem* item : row->findChildren<QQuickItem*>()) {
            if (!QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("FormCaption")))
                continue;
            ++captions;
            EXPECT_GE(quicktest::ContrastRatio(item->property("color").value<QColor>(), surface), 4.5)
                << name << " " << item->property("text").toString().toStdString();
        }
        EXPECT_EQ(captions, 1) << name;
    }
    // Scrolling to the end puts sections B and C into the saved image.
    ScrollToEnd();
    scene->SavePng(QStringLiteral("newrecord-dark-sections"));
}

// A picker with nothing chosen on a white row of sections B and C: its prompt and arrow read on
// the row in both themes, as its values do.
TEST_F(NewRecordPage, PromptOfASectionPickerReadsInBothThemes)
{
    // Both appearances are tested on the white section rows.
    for (const char* appearance : {"1", "2"}) {
        SCOPED_TRACE(appearance);
        NewRecordViewModel* vm = OpenPage(Localization::DefaultLanguage, appearance);
        ASSERT_NE(vm, nullptr);
        OpenSectionsBAndC(vm);
        ASSERT_EQ(Shown(QStringLiteral("lookup6Row")), QStringLiteral("prompt:Please choose"));
        QQuickItem* row = scene->FindItem(QStringLiteral("lookup6Row"));
        QQuickItem* picker = In(QStringLiteral("lookup6Row"), QStringLiteral("picker"));
        QQuickItem* field = In(QStringLiteral("lookup6Row"), QStringLiteral("pickerField"));
        ASSERT_TRUE(row && picker && field);
        auto* arrow = picker->property("indicator").value<QQuickItem*>();
        ASSERT_NE(arrow, nullptr);
        const QColor surface = row->property("color").value<QColor>();
        // First the colours as declared, then the pixels as drawn.
        EXPECT_GE(quicktest::ContrastRatio(field->property("placeholderTextColor").value<QColor>(), surface), 4.5);
        EXPECT_GE(quicktest::ContrastRatio(arrow->property("color").value<QColor>(), surface), 4.5);
        // And as drawn: the inkiest pixel of the prompt (the picker left of its arrow) and of the arrow.
        ASSERT_TRUE(scene->WaitRendered());
        const QImage image = scene->Grab();
        const QRectF arrowArea = arrow->mapRectToScene(arrow->boundingRect());
        QRectF promptArea = picker->mapRectToScene(picker->boundingRect());
        // The prompt's area ends where the arrow begins, so the arrow's pixels don't count for the
        // prompt.
        promptArea.setRight(arrowArea.left());
        for (const QRectF& shown : {promptArea, arrowArea}) {
            // Clipping to the grabbed image keeps pixel reads in range. An empty area means the
            // item is off screen.
            const QRect area = shown.toAlignedRect() & image.rect();
            ASSERT_FALSE(area.isEmpty()) << "on screen";
            // inkiest keeps the highest contrast any pixel of the area reaches against the row's
            // colour. One pixel at 4.5 or more is enough.
            double inkiest = 1;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    inkiest = std::max(inkiest, quicktest::ContrastRatio(image.pixelColor(x, y), surface));
            }
            EXPECT_GE(inkiest, 4.5) << (shown == arrowArea ? "arrow" : "prompt");
        }
        scene->SavePng(QStringLiteral("newrecord-section-prompt-") + QString::fromLatin1(appearance));
        TearDown();
        SetUp();
    }
}

} // namespace
