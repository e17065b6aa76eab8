/*
 * Tests the record detail page through its rendered QML scene. Start sets the language and, only
 * when dark is asked for, the appearance variable, reloads the platform info and signs in.
 * OpenPage goes to the detail route with a key and a key kind and waits until the top view model
 * holds that key and is no longer busy. Value, LastShown and ScrollTo then read or move the
 * rendered items. The tests cover the shown values, the busy state before the record lands, an
 * empty load, the sections, input that is never stored, the entries tile, and language and theme.
 */
#include "RecordFormSupport.h"

#include "core/Theme.h"
#include "data/Formats.h"
#include "features/records/RecordDetailViewModel.h"
#include "features/records/RecordEntriesViewModel.h"

#include <QQuickItem>

namespace {

using namespace formtest;

// The detail page opened by its route, as the record tabs open it, driven through its QML.
class RecordDetailPage : public RecordForms
{
protected:
    // Start sets both variables for the process, so without unsetting them a later test, or the
    // next pass of the language loop, would inherit that language or dark appearance.
    void TearDown() override
    {
        qunsetenv("FC_LANGUAGE");
        qunsetenv("FC_APPEARANCE");
        RecordForms::TearDown();
    }

    // Must run before any page opens: the variables are set first, the platform info is reloaded
    // so it reads them, and only then the user signs in.
    void Start(const QString& language = Localization::DefaultLanguage, bool dark = false)
    {
        qputenv("FC_LANGUAGE", language.toUtf8());
        if (dark)
            qputenv("FC_APPEARANCE", "2");
        PlatformInfo::Instance()->Reload();
        StartSignedInAs();
    }

    RecordDetailViewModel* OpenPage(const QString& key, const QString& kind)
    {
        // The key and key kind travel in the route query, the way the record tabs pass them.
        GoTo(Routes::RouteQuery(Routes::RecordDetailRoute, Routes::IdQueryKey, key)
             + Routes::QueryPair(Routes::KeyKindQueryKey, kind));
        // The page opened now, once its reads have ended.
        RecordDetailViewModel* vm = nullptr;
        // The key check matters when a page is already open: the earlier view model stays on top
        // until the new page replaces it, so waiting for busy alone could return the old one.
        EXPECT_TRUE(quicktest::WaitFor([&] {
            vm = Top<RecordDetailViewModel>();
            return vm && vm->RecordKey() == key && !vm->IsBusy();
        }));
        // EXPECT rather than ASSERT, so the view model is returned even when a wait fails and
        // callers check it against null themselves.
        EXPECT_TRUE(scene->WaitRendered());
        return vm;
    }

    RecordDetailViewModel* OpenPage(const RecordRow& row)
    {
        // The row is stored first and then opened by its number text, so every caller sees the
        // record it built.
        Store({row});
        return OpenPage(row.Number, Routes::ByNumberTextKind);
    }

    QString Value(const QString& row) const
    {
        QQuickItem* item = In(row, QStringLiteral("value"));
        // A missing item gives a marker instead of an empty string, so an expected empty value
        // cannot pass when the item is not there at all.
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    // The visible children of the page stack, from its end: what the page ends with.
    QStringList LastShown(int count) const
    {
        QQuickItem* stack = scene->FindItem(QStringLiteral("pageStack"));
        QStringList names;
        if (!stack)
            return names;
        const QList<QQuickItem*> children = stack->childItems();
        // Walks the children from the last one back, skipping invisible ones, and stops after
        // count names. An unnamed child, such as a separator, is reported as "line", so
        // LastShown(2) can read {"line", "lookup5Row"}.
        for (auto it = children.rbegin(); it != children.rend() && names.size() < count; ++it) {
            if ((*it)->isVisible())
                names.append((*it)->objectName().isEmpty() ? QStringLiteral("line") : (*it)->objectName());
        }
        return names;
    }

    // Scrolls the form so that the named item stands at its top (or the form's end).
    void ScrollTo(const QString& name)
    {
        QQuickItem* scroll = scene->FindItem(QStringLiteral("FormScrollView"));
        QQuickItem* item = scene->FindItem(name);
        ASSERT_TRUE(scroll && item);
        // The scroll view's content item is the flickable, and the flickable's own content item is
        // the space the item's position is measured in.
        QQuickItem* flick = scroll->property("contentItem").value<QQuickItem*>();
        // The highest scroll position. With contentHeight 1200 and height 800 it is 400, so an
        // item at y 900 scrolls only to 400 and the form's end shows.
        const qreal end = flick->property("contentHeight").toReal() - flick->height();
        const qreal y = item->mapToItem(flick->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        flick->setProperty("contentY", std::min(y, end));
        ASSERT_TRUE(scene->WaitRendered());
    }

};

// Loads a completed row and checks the title and every row's shown text against the stored values.
TEST_F(RecordDetailPage, ShowsTheStoredRecordInItsRows)
{
    Start();
    RecordRow row = Complete();
    row.Lookup5Id = 1;
    row.RecordDate2 = QDateTime(QDate(2024, 2, 1), QTime(8, 15));
    // A deliberately long contact name, so the row's single-line cut can be checked below.
    row.TextB = QStringLiteral("A contact name far too long to fit into its row on a phone screen");
    RecordDetailViewModel* vm = OpenPage(row);
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(TopPage()->property("title").toString(), RecordDetailViewModel::FormTitle);
    // Each pair names a row and the text its value item must show; textDRow is expected empty.
    const QList<std::pair<QString, QString>> shown{
        {"parentRow", "4101"},       {"textARow", "Window cleaning"},   {"lookup0Row", "Retail"},
        {"textBRow", row.TextB},     {"textCRow", "+1 555 2001"},       {"textDRow", ""},
        {"lookup1Row", "E-mail"},    {"numberRow", "N-0000100001"},     {"textFRow", "01.05.2024 09:00"},
        {"lookup2Row", "Site visit"}, {"lookup3Row", "1102"},           {"lookup4Row", SharedTexts::FormSectionAText},
        {"lookup5Row", "Order placed"}, {"textGRow", "01.02.2024 08:15"},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Value(name), text) << name.toStdString();
    QQuickItem* textB = In(QStringLiteral("textBRow"), QStringLiteral("value"));
    // The text is cut to one line and marked truncated instead of wrapping onto a second line.
    EXPECT_LT(textB->property("lineCount").toInt(), 2); // cut, not wrapped
    EXPECT_TRUE(textB->property("truncated").toBool());
    // The editable entries show the stored number, note and segment index, not the read-only value
    // items.
    EXPECT_EQ(In(QStringLiteral("numberARow"), QStringLiteral("numberEntry"))->property("text").toString(), QStringLiteral("12"));
    EXPECT_EQ(In(QStringLiteral("noteRow"), QStringLiteral("entry"))->property("text").toString(), QStringLiteral("Ring twice"));
    EXPECT_EQ(In(QStringLiteral("choiceARow"), QStringLiteral("segments"))->property("selectedIndex").toInt(), 1);
    scene->SavePng(QStringLiteral("recorddetail-top"));
    ScrollTo(QStringLiteral("textGRow"));
    scene->SavePng(QStringLiteral("recorddetail-end"));
    // Showing a complete row raises no alert or confirmation.
    EXPECT_TRUE(dialogs.calls.isEmpty());
}

// HeldReader keeps the record read from finishing until Release, so the page can be checked while
// it still waits for its row.
TEST_F(RecordDetailPage, BeforeItsRecordLandsThePageIsBusyAndTakesNoInput)
{
    Start();
    Store({Complete()});
    HeldReader hold;
    GoTo(Routes::RouteQuery(Routes::RecordDetailRoute, Routes::IdQueryKey, QStringLiteral("100001"))
         + Routes::QueryPair(Routes::KeyKindQueryKey, Routes::ByNumberTextKind));
    // Taken right after GoTo, without OpenPage, because OpenPage would wait for the page to stop
    // being busy.
    RecordDetailViewModel* vm = Top<RecordDetailViewModel>();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_TRUE(Visible(QStringLiteral("recordBusyIndicator")));
    QQuickItem* numberA = In(QStringLiteral("numberARow"), QStringLiteral("numberEntry"));
    ASSERT_NE(numberA, nullptr);
    // A tap and typing while busy must neither focus the entry nor reach the view model, whose
    // NumberA stays 0.
    scene->Click(scene->CenterOf(numberA));
    scene->Type(QStringLiteral("5"));
    EXPECT_FALSE(numberA->hasActiveFocus());
    EXPECT_EQ(vm->NumberA(), 0);
    hold.Release();

    // Once released, the load must end and the entry show the stored value 12 that the typed "5"
    // never replaced.
    ASSERT_TRUE(quicktest::WaitFor([&] { return !vm->AwaitsRecord(); }));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(Visible(QStringLiteral("recordBusyIndicator")));
    EXPECT_EQ(numberA->property("text").toString(), QStringLiteral("12"));
    EXPECT_TRUE(Alerts().isEmpty());
}

// Key "0" with kind "0" loads no row, so every value row is empty.
TEST_F(RecordDetailPage, BeforeALoadEveryValueIsEmptyAndTheSectionsAreHidden)
{
    Start();
    RecordDetailViewModel* vm = OpenPage(QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_NE(vm, nullptr);
    for (const char* name : {"parentRow", "textARow", "lookup0Row", "lookup1Row", "numberRow", "textFRow", "lookup2Row",
                             "lookup3Row", "lookup4Row", "lookup5Row"})
        EXPECT_EQ(Value(QString::fromLatin1(name)), QString()) << name;
    // The page ends with the separator after lookup5Row, meaning no section is shown; the entries
    // tile is still shown.
    EXPECT_EQ(LastShown(2), (QStringList{"line", "lookup5Row"}));
    EXPECT_TRUE(Visible(QStringLiteral("entriesTile")));

    // A key naming no row keeps it so, with one alert.
    OpenPage(QStringLiteral("999999"), Routes::ByNumberTextKind);
    EXPECT_EQ(Value(QStringLiteral("textARow")), QString());
    EXPECT_EQ(Alerts(), QStringList{FormTexts::RecordNotFound});
}

// Each case sets Lookup4 and Lookup5 and gives the expected visible end of the page stack, last
// item first.
TEST_F(RecordDetailPage, SectionsShowWithTheirOwnSeparators)
{
    Start();
    struct Case
    {
        qint32 lookup4Id;
        std::optional<qint32> lookup5Id;
        QStringList end; // the visible end of the page stack, last first
    };
    // Lookup4 2 shows section A; no Lookup5 hides B and C; Lookup5 1 shows C alone; Lookup5 2
    // shows B and C.
    const Case cases[] = {
        {1, std::nullopt, {"line", "lookup5Row", "line"}},
        {2, 1, {"sectionC", "line", "lookup5Row"}},
        {2, 2, {"sectionC", "sectionB2", "sectionB1"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Traced before the increment, so traces read 0 to 2 while the record numbers and
        // screenshots use 1 to 3.
        SCOPED_TRACE(n);
        // A distinct number per case, "70001" to "70003", so each open loads the row it has just
        // stored.
        RecordRow row = Complete(QStringLiteral("7000%1").arg(++n));
        row.Lookup4Id = c.lookup4Id;
        row.Lookup5Id = c.lookup5Id;
        OpenPage(row);
        EXPECT_EQ(Visible(QStringLiteral("sectionA")), c.lookup4Id == 2);
        EXPECT_EQ(LastShown(3), c.end);
        ScrollTo(QStringLiteral("lookup4Row"));
        scene->SavePng(QStringLiteral("recorddetail-sections-%1").arg(n));
    }
    // Section B's rows end with their separators; section C has none.
    EXPECT_EQ(scene->FindItem(QStringLiteral("sectionB1"))->childItems().size(), 2);
    EXPECT_EQ(scene->FindItem(QStringLiteral("sectionB2"))->childItems().size(), 2);
    EXPECT_EQ(scene->FindItem(QStringLiteral("sectionC"))->childItems().size(), 1);
}

// Edits are bounded while typed and stay in the form only: the stored row is read back at the end.
TEST_F(RecordDetailPage, InputStaysWithinItsLimitsAndIsNeverStored)
{
    Start();
    RecordRow row = Complete();
    row.Lookup5Id = 2;
    row.NumberB = 5;
    RecordDetailViewModel* vm = OpenPage(row);
    ASSERT_NE(vm, nullptr);
    // Seventy characters typed after the stored "Ring twice" leave fifty of them, so the note
    // stops at 60 characters (10 + 50).
    TypeIn(QStringLiteral("noteRow"), QStringLiteral("entry"), QString(70, QLatin1Char('n')));
    EXPECT_EQ(vm->NoteText(), QStringLiteral("Ring twice") + QString(50, QLatin1Char('n')));
    QQuickItem* numberB = In(QStringLiteral("numberBRow"), QStringLiteral("numberEntry"));
    ASSERT_NE(numberB, nullptr);
    // Cleared first so the typed text alone decides the result.
    numberB->setProperty("text", QString());
    TypeIn(QStringLiteral("numberBRow"), QStringLiteral("numberEntry"), QStringLiteral("12a34.5678901"));
    // Only digits are kept, and at most seven of them: "12a34.5678901" becomes "1234567".
    EXPECT_EQ(numberB->property("text").toString(), QStringLiteral("1234567"));
    EXPECT_EQ(vm->NumberB(), 1234567);
    QQuickItem* numberA = In(QStringLiteral("numberARow"), QStringLiteral("numberEntry"));
    numberA->setProperty("text", QString());
    TypeIn(QStringLiteral("numberARow"), QStringLiteral("numberEntry"), QStringLiteral("-"));
    EXPECT_EQ(vm->NumberA(), 12); // not a whole number yet: nothing handed on
    QQuickItem* picker = In(QStringLiteral("lookup6Row"), QStringLiteral("picker"));
    ASSERT_NE(picker, nullptr);
    // Setting the index and emitting activated reproduces a user pick, which the view model takes
    // as the item with Id 2.
    picker->setProperty("currentIndex", 1);
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 1));
    EXPECT_EQ(IdOr0(vm->SelectedLookup6()), 2);

    // The database still holds the loaded values and the row stays marked uploaded, so nothing
    // typed or picked was written.
    const std::optional<RecordRow> stored = database->GetRecordByNumberText(row.Number);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->NoteText, QStringLiteral("Ring twice"));
    EXPECT_EQ(stored->NumberB, 5);
    EXPECT_EQ(stored->NumberA, 12);
    EXPECT_FALSE(stored->Lookup6Id.has_value());
    EXPECT_TRUE(stored->IsUploaded);
}

TEST_F(RecordDetailPage, EachTapOnTheEntriesTileOpensTheEntriesReadOnly)
{
    Start();
    // A row with only local number 31, which is opened by that number with the "false" kind.
    RecordRow row = Complete(std::nullopt, 31);
    Store({row});
    RecordDetailViewModel* vm = OpenPage(QStringLiteral("31"), QStringLiteral("false"));
    ASSERT_NE(vm, nullptr);
    // Two taps check that the tile opens the entries again after coming back, not only the first
    // time.
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        ScrollTo(QStringLiteral("entriesTile"));
        ASSERT_TRUE(scene->Click(QStringLiteral("entriesTile")));
        ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordEntriesViewModel>() != nullptr; }));
        RecordEntriesViewModel* entries = Top<RecordEntriesViewModel>();
        ASSERT_TRUE(entries && Settled(entries));
        // A record without a number text is passed on with the no-number marker and its local
        // number, and adding entries is off.
        EXPECT_EQ(entries->RecordNumber(), Formats::NoNumberMarker);
        EXPECT_EQ(entries->LocalNumber(), 31);
        EXPECT_FALSE(entries->CanAddEntries());
        GoTo(Routes::BackRoute);
        // Going back must return to the same detail view model, not a new page.
        ASSERT_EQ(Top<RecordDetailViewModel>(), vm);
    }
}

TEST_F(RecordDetailPage, CaptionsFollowTheLanguageOfTheOpeningAndTheDarkThemeApplies)
{
    struct Case
    {
        QString language;
        bool dark;
        QString shot;
    };
    // Each case names a language, whether dark is on, and the screenshot it saves.
    const Case cases[] = {{"en", false, "recorddetail-en"}, {"de", false, "recorddetail-de"}, {"de", true, "recorddetail-dark-de"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot.toStdString());
        Start(c.language, c.dark);
        OpenPage(Complete());
        LocalizedTexts* texts = Localization::Current();
        QQuickItem* row = scene->FindItem(QStringLiteral("parentRow"));
        ASSERT_NE(row, nullptr);
        bool found = false;
        // The caption may sit on any descendant of the row, so all children are searched.
        for (QQuickItem* child : row->findChildren<QQuickItem*>())
            found = found || child->property("text").toString() == texts->ParentCaption;
        EXPECT_TRUE(found);
        EXPECT_EQ(row->property("color").value<QColor>(), Theme::Instance()->CardSurfaceColor());
        // The card surface takes this colour exactly when the dark case is run.
        EXPECT_EQ(Theme::Instance()->CardSurfaceColor() == QColor(QStringLiteral("#4A515E")), c.dark);
        scene->SavePng(c.shot);
        // Restarts the fixture so the next case starts from unset variables and a fresh scene; the
        // framework still runs TearDown after the last case.
        TearDown();
        SetUp();
    }
}

} // namespace
