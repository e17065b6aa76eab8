/*
 * Tests the record tabs section through its view model and its rendered page. They check how
 * stored records split into the kind-one, kind-two and other lists, and how each tab's search
 * filters them. They also cover removal, taps that open a record, the toolbar buttons, the marking
 * of records that have entries, and how loads that overlap each other, a removal or a search
 * resolve. Each test signs in with StartSignedInAs, stores rows through the fixture's database,
 * then calls OpenTabs, which waits for the view model to stop being busy so the lists can be read
 * directly. HeldReader objects hold the store's reads until released, which lets a test order a
 * load against other actions.
 */
#include "RecordsFixture.h"

#include "HeldReader.h"

#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/Ticks.h"
#include "features/records/RecordDetailViewModel.h"
#include "features/records/NewRecordViewModel.h"
#include "features/records/RecordEditViewModel.h"
#include "features/records/RecordListViewModel.h"
#include "features/records/RecordTabsViewModel.h"
#include "tools/common/InputWait.h"

#include <QSignalSpy>
#include <QTest>

#include <thread>

namespace {

// Fixture for the section tests: a fixed clock around the records fixture, plus helpers that open
// the section and read a list's titles.
class RecordTabs : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // The marking test compares RecordDate2 against Clock::Now(), so a fixed now gives it an
        // exact value to match.
        Clock::SetFixedNow(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
    }
    void TearDown() override
    {
        // Clears the fixed now before the base teardown, so no fixed clock is left behind for
        // later tests.
        Clock::SetFixedNow({});
        RecordsFixture::TearDown();
    }

    // Opens the record tabs section and answers its view model once the lists are loaded.
    RecordTabsViewModel* OpenTabs()
    {
        // Tests navigate to this same absolute route again to come back to the tabs from a pushed
        // page before each further tap.
        GoTo(QStringLiteral("//") + Routes::RecordTabsSectionRoute);
        RecordTabsViewModel* vm = Top<RecordTabsViewModel>();
        // Top gives null when another page is on top. A timed-out busy wait only fails the
        // expectation; the view model is still returned.
        if (vm) {
            EXPECT_TRUE(quicktest::WaitFor([&] { return !vm->IsBusy(); }));
        }
        return vm;
    }

    // Collects each row's TextA in list order, so a comparison checks both which rows are shown
    // and their order.
    static QStringList Texts(RowListModel* model)
    {
        QStringList texts;
        for (int i = 0; i < model->Count(); ++i)
            texts << model->At<RecordRow>(i)->TextA;
        return texts;
    }
};

TEST_F(RecordTabs, TheSectionShowsEachKindInItsTab)
{
    StartSignedInAs();
    // The rows numbered 100 and 101 go to their kind's tab. The two built with a false fourth
    // argument land in the other tab whatever their kind, including the one with no number at all.
    Store({MakeRecord(QStringLiteral("Pump Alpha"), 1, QStringLiteral("100")),
           MakeRecord(QStringLiteral("Valve Beta"), 2, QStringLiteral("101")),
           MakeRecord(QStringLiteral("Loose gamma"), 1, QStringLiteral("102"), false),
           MakeRecord(QStringLiteral("New delta"), 2, std::nullopt, false, false)});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(Texts(vm->KindOneItems()), QStringList{"Pump Alpha"});
    EXPECT_EQ(Texts(vm->KindTwoItems()), QStringList{"Valve Beta"});
    EXPECT_EQ(Texts(vm->OtherItems()), (QStringList{"Loose gamma", "New delta"}));
    scene->SavePng(QStringLiteral("record-tabs"));
}

TEST_F(RecordTabs, ALongTitleIsCutBeforeTheDateColumnWhichShowsWhole)
{
    StartSignedInAs();
    // A title long enough to overflow the tile forces the elision this test checks.
    Store({MakeRecord(QStringLiteral("Quarterly maintenance of the north wing ventilation plant"), 1,
                      QStringLiteral("100"))});
    ASSERT_NE(OpenTabs(), nullptr);
    ASSERT_TRUE(scene->WaitRendered());
    QQuickItem* tile = scene->FindItem(QStringLiteral("recordTile"));
    ASSERT_NE(tile, nullptr);
    QQuickItem* title = scene->FindItem(QStringLiteral("tileTitle"), tile);
    QQuickItem* column = scene->FindItem(QStringLiteral("tileDateColumn"), tile);
    QQuickItem* date = scene->FindItem(QStringLiteral("tileDate"), tile);
    QQuickItem* state = scene->FindItem(QStringLiteral("uploadState"), tile);
    ASSERT_TRUE(title && column && date && state);
    // Maps an item's own bounds into scene coordinates, so edges of items with different parents
    // can be compared.
    const auto inScene = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    EXPECT_TRUE(title->property("truncated").toBool());
    EXPECT_EQ(title->property("elide").toInt(), int(Qt::ElideRight));
    // The title must end before the date column starts, the upload state must stay inside the
    // tile, and the date must keep its full implicit width, untruncated.
    EXPECT_LE(inScene(title).right(), inScene(column).left());
    EXPECT_LE(inScene(state).right(), inScene(tile).right());
    EXPECT_LE(inScene(date).right(), inScene(state).left());
    EXPECT_FALSE(date->property("truncated").toBool());
    EXPECT_GE(date->width(), date->implicitWidth());
    scene->SavePng(QStringLiteral("record-tabs-long-title"));
}

} // namespace

namespace {

TEST_F(RecordTabs, SearchesCompareFoldedTextsLiterallyInStoredOrder)
{
    StartSignedInAs();
    // All rows but the last are kind one. The kind-two "Pump Gamma" shows that a kind-one search
    // leaves the other tab's rows alone.
    Store({MakeRecord(QStringLiteral("Pump Alpha"), 1, QStringLiteral("1")),
           MakeRecord(QStringLiteral("valve"), 1, QStringLiteral("2")),
           MakeRecord(QStringLiteral("pump beta"), 1, QStringLiteral("3")),
           MakeRecord(QStringLiteral("100% sure"), 1, QStringLiteral("4")),
           MakeRecord(QStringLiteral("under_score"), 1, QStringLiteral("5")),
           MakeRecord(QStringLiteral("it's \"quoted\""), 1, QStringLiteral("6")),
           MakeRecord(QString(), 1, QStringLiteral("7")),
           MakeRecord(QStringLiteral("Pump Gamma"), 2, QStringLiteral("8"))});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    // The kind-one titles in stored order, including the empty one; every expected match list
    // keeps this order.
    const QStringList all{"Pump Alpha", "valve", "pump beta", "100% sure", "under_score", "it's \"quoted\"", ""};
    const struct
    {
        QString text;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("   "), all},
        {QStringLiteral("pu"), {"Pump Alpha", "pump beta"}},
        {QStringLiteral(" PU "), {"Pump Alpha", "pump beta"}},
        {QStringLiteral("%"), {"100% sure"}},
        {QStringLiteral("_"), {"under_score"}},
        {QStringLiteral("'s \""), {"it's \"quoted\""}},
        {QStringLiteral("p%a"), {}},
        {QString(), all},
    };
    for (const auto& c : cases) {
        vm->SetKindOneSearchText(c.text);
        EXPECT_EQ(Texts(vm->KindOneItems()), c.expected) << '"' << c.text.toStdString() << '"';
        EXPECT_EQ(Texts(vm->KindTwoItems()), QStringList{"Pump Gamma"}); // the other tab keeps its rows
    }
}

TEST_F(RecordTabs, ASearchTypedIntoTheEntryNarrowsItsOwnTabAndAnnouncesEverythingOnce)
{
    StartSignedInAs();
    Store({MakeRecord(QStringLiteral("Pump Alpha"), 1, QStringLiteral("1")),
           MakeRecord(QStringLiteral("Valve Beta"), 1, QStringLiteral("2"))});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    // The spies count the view model's announcements and the kind-one list's resets, so repeat
    // work can be detected.
    QSignalSpy announced(vm, &BaseViewModel::PropertyChanged);
    QSignalSpy reset(vm->KindOneItems(), &QAbstractItemModel::modelReset);

    // Typing "va" key by key sends two text changes, one per character.
    ASSERT_TRUE(scene->TypeInto(QStringLiteral("searchEntry"), QStringLiteral("va")));
    EXPECT_EQ(vm->KindOneSearchText(), QStringLiteral("va"));
    EXPECT_EQ(Texts(vm->KindOneItems()), QStringList{"Valve Beta"});
    ASSERT_EQ(announced.count(), 2); // one per keystroke, naming no property
    // The second announcement carries an empty property name rather than naming the search text.
    EXPECT_EQ(announced.at(1).at(0).toString(), QString());
    scene->SavePng(QStringLiteral("record-tabs-search"));

    // The same text again: no search, no announcement.
    announced.clear();
    reset.clear();
    // Setting the same text again neither announces nor resets the list.
    vm->SetKindOneSearchText(QStringLiteral("va"));
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(reset.count(), 0);

    // A load shows every row whatever the search text holds.
    vm->RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->KindOneItems()->Count() == 2; }));
    EXPECT_EQ(vm->KindOneSearchText(), QStringLiteral("va"));
}

TEST_F(RecordTabs, RemovalDeletesOnlyUploadedRowsAndTheyStayGone)
{
    StartSignedInAs();
    const QList<RecordRow> rows = Store({MakeRecord(QStringLiteral("Sent one"), 1, QStringLiteral("10"), false),
                                         MakeRecord(QStringLiteral("Changed one"), 1, QStringLiteral("11"), false, false)});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);

    // The row built with a false last argument is refused: one alert with the confirmation title,
    // and the row stays stored.
    vm->RemoveCommand(rows[1].RowId);
    const auto alerts = dialogs.CallsOf(RecordingDialogService::Kind::Alert);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, SharedTexts::ConfirmationTitle);
    EXPECT_EQ(alerts[0].message, RecordTabsViewModel::RemoveRefusedMessage);
    EXPECT_TRUE(database->GetRecordByNumberText(QStringLiteral("11")).has_value());

    // The other row is deleted from the store and leaves the other list.
    vm->RemoveCommand(rows[0].RowId);
    EXPECT_FALSE(database->GetRecordByNumberText(QStringLiteral("10")).has_value());
    EXPECT_EQ(Texts(vm->OtherItems()), QStringList{"Changed one"});
    // Setting a search and then clearing it re-filters the list, and the removed row does not
    // reappear.
    vm->SetOtherSearchText(QStringLiteral("one"));
    vm->SetOtherSearchText(QString());
    EXPECT_EQ(Texts(vm->OtherItems()), QStringList{"Changed one"});
    // Still one alert: the allowed removal raised none.
    EXPECT_EQ(dialogs.CallsOf(RecordingDialogService::Kind::Alert).size(), 1);
}

TEST_F(RecordTabs, AFailingRemovalIsRecordedAndLeavesTheList)
{
    StartSignedInAs();
    const QList<RecordRow> rows = Store({MakeRecord(QStringLiteral("Sent one"), 1, QStringLiteral("10"), false)});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    // This trigger aborts every delete on RecordRow, so the removal fails inside the store.
    database->Connection().Exec("CREATE TRIGGER \"no_delete\" BEFORE DELETE ON \"RecordRow\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const int before = CrashRecords();
    vm->RemoveCommand(rows[0].RowId);
    // The failure adds exactly one crash record, and the row stays listed.
    EXPECT_EQ(CrashRecords(), before + 1);
    EXPECT_EQ(Texts(vm->OtherItems()), QStringList{"Sent one"});
}

TEST_F(RecordTabs, ATapOpensTheRecordByNumberOrByLocalNumber)
{
    StartSignedInAs();
    // Builds a row with a chosen local number and a false last argument; dated rows stay in kind
    // one, and the undated one goes to the other tab.
    auto local = [&](QString text, qint32 kind, std::optional<QString> number, bool dated, qint32 localNumber) {
        RecordRow row = MakeRecord(text, kind, number, dated, false);
        row.LocalNumber = localNumber;
        return row;
    };
    Store({MakeRecord(QStringLiteral("Numbered"), 1, QStringLiteral("A&B 7")), local(QStringLiteral("Marker"), 1, QStringLiteral("0"), true, 5),
           local(QStringLiteral("Empty"), 1, QString(""), true, 6), local(QStringLiteral("None"), 1, std::nullopt, true, 7),
           local(QStringLiteral("Undated"), 2, std::nullopt, false, 8)});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    const struct
    {
        int index;
        QString key;
        QString kind;
    } cases[] = {{0, "A&B 7", "True"}, {1, "5", "False"}, {2, "6", "False"}, {3, "7", "False"}};
    for (const auto& c : cases) {
        // Returns to the tabs before each tap so the newly opened detail page becomes the top page
        // checked below.
        GoTo(QStringLiteral("//") + Routes::RecordTabsSectionRoute);
        vm->OpenDetailCommand(vm->KindOneItems()->At<RecordRow>(c.index)->RowId);
        ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordDetailViewModel>() != nullptr; }));
        EXPECT_EQ(Top<RecordDetailViewModel>()->RecordKey(), c.key);
        EXPECT_EQ(Top<RecordDetailViewModel>()->RecordKeyKind(), c.kind);
    }
    // The other tab's rows open in the edit form, by their local number.
    GoTo(QStringLiteral("//") + Routes::RecordTabsSectionRoute);
    // The undated row is the only one in the other tab; it opens in the edit form by its local
    // number 8.
    vm->OpenEditCommand(vm->OtherItems()->At<RecordRow>(0)->RowId);
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordEditViewModel>() != nullptr; }));
    EXPECT_EQ(Top<RecordEditViewModel>()->RecordKey(), QStringLiteral("8"));
    EXPECT_EQ(Top<RecordEditViewModel>()->RecordKeyKind(), QStringLiteral("False"));
}

TEST_F(RecordTabs, TheToolbarOpensTheNewRecordFormAndThePeriodList)
{
    StartSignedInAs();
    ASSERT_NE(OpenTabs(), nullptr);
    ASSERT_TRUE(scene->Click(QStringLiteral("newRecordButton")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<NewRecordViewModel>() != nullptr; }));
    // A new record form opens with the no-number marker as its key.
    EXPECT_EQ(Top<NewRecordViewModel>()->RecordKey(), Formats::NoNumberMarker);
    GoTo(QStringLiteral("//") + Routes::RecordTabsSectionRoute);
    ASSERT_TRUE(scene->Click(QStringLiteral("periodListButton")));
    EXPECT_TRUE(quicktest::WaitFor([&] { return Top<RecordListViewModel>() != nullptr; }));
}

TEST_F(RecordTabs, TheMarkingDatesTheFirstUndatedRowOfEachNumberThatHasEntries)
{
    StartSignedInAs();
    // Only item 9 carries the marking name, so marked rows are expected to hold Lookup5Id 9.
    QList<LookupE> items{{3, QStringLiteral("Other item")}, {9, SharedTexts::MarkingLookup5ItemName}};
    database->SaveList(items);
    RecordRow dated = MakeRecord(QStringLiteral("Dated"), 1, QStringLiteral("202"), true);
    // The dated row has no Lookup5 item, which shows below whether the marking touched it.
    dated.Lookup5Id.reset();
    Store({MakeRecord(QStringLiteral("With entry"), 2, QStringLiteral("200"), false),
           MakeRecord(QStringLiteral("Without entry"), 1, QStringLiteral("201"), false), dated,
           MakeRecord(QStringLiteral("Twin first"), 1, QStringLiteral("203"), false),
           MakeRecord(QStringLiteral("Twin second"), 1, QStringLiteral("203"), false),
           MakeRecord(QStringLiteral("Marker"), 1, QStringLiteral("0"), false)});
    // Number 200 gets two entries but one row is marked. Entries for the marker "0", an empty
    // number and a null number mark nothing.
    for (const QString& parent : {QStringLiteral("200"), QStringLiteral("200"), QStringLiteral("202"), QStringLiteral("203"),
                                  QStringLiteral("0"), QString(""), QString()}) {
        RecordEntryRow entry;
        entry.RecordNumber = parent;
        entry.Text = QStringLiteral("note");
        database->InsertEntry(entry);
    }
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    // The undated kind-two row only shows in its tab once the marking has dated it, so this wait
    // means the marking has landed.
    ASSERT_TRUE(quicktest::WaitFor([&] { return Texts(vm->KindTwoItems()).contains(QStringLiteral("With entry")); }));

    const QDateTime now = Clock::Now();
    // A row counts as marked when its RecordDate2 is the fixed now, it carries item 9 and it is
    // not uploaded.
    const auto marked = [&](const QString& text) {
        for (const RecordRow& row : database->GetAllRecords()) {
            if (row.TextA == text)
                return row.RecordDate2 == now && row.Lookup5Id == 9 && !row.IsUploaded;
        }
        return false;
    };
    EXPECT_TRUE(marked(QStringLiteral("With entry")));
    // Of the two rows sharing number 203, only the first is marked.
    EXPECT_TRUE(marked(QStringLiteral("Twin first")));
    EXPECT_FALSE(marked(QStringLiteral("Twin second")));
    EXPECT_FALSE(marked(QStringLiteral("Without entry")));
    EXPECT_FALSE(marked(QStringLiteral("Marker")));
    EXPECT_FALSE(database->GetRecordByNumberText(QStringLiteral("202"))->Lookup5Id.has_value()); // dated: untouched
    // Marked rows leave the other tab; the rest keep stored order.
    EXPECT_EQ(Texts(vm->OtherItems()), (QStringList{"Without entry", "Twin second", "Marker"}));
    scene->SavePng(QStringLiteral("record-tabs-marked"));

    // Without the item nothing is marked.
    database->ClearTable<LookupERow>();
    RecordRow late = MakeRecord(QStringLiteral("Late"), 1, QStringLiteral("204"), false);
    Store({late});
    RecordEntryRow entry;
    entry.RecordNumber = QStringLiteral("204");
    database->InsertEntry(entry);
    EXPECT_EQ(quicktest::Await(vm->MarkRecordsWithEntries()), 0);
}

} // namespace

namespace {

TEST_F(RecordTabs, TheListsReloadEachTimeThePageComesBackOnTop)
{
    StartSignedInAs();
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->KindOneItems()->Count(), 0);
    // Pushes the new record form, stores a row while it is on top, then pops back with "..".
    GoTo(Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, QStringLiteral("0")));
    Store({MakeRecord(QStringLiteral("Saved by a form"), 1, QStringLiteral("300"))});
    GoTo(QStringLiteral(".."));
    // The stored row shows without a refresh command, so coming back on top reloads the lists.
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->KindOneItems()->Count() == 1 && !vm->IsBusy(); }));
    EXPECT_EQ(Texts(vm->KindOneItems()), QStringList{"Saved by a form"});
}

} // namespace

namespace {

// The other tab's removal as a finger does it: swipe the tile open, tap the revealed action.
TEST_F(RecordTabs, ASwipeRevealsTheRemovalAndItsTapRemovesTheRow)
{
    StartSignedInAs();
    Store({MakeRecord(QStringLiteral("Sent one"), 1, QStringLiteral("10"), false),
           MakeRecord(QStringLiteral("Changed one"), 1, QStringLiteral("11"), false, false)});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    // Shows the other tab so its collection view lays out the delegates that findTile looks for.
    ASSERT_TRUE(scene->Click(QStringLiteral("otherTab")));
    QQuickItem* tab = scene->FindItem(QStringLiteral("otherTabPage"));
    ASSERT_NE(tab, nullptr);
    // Static, so one touch device serves every run of this test body; QTest touch events are sent
    // through it.
    static QPointingDevice* finger = QTest::createTouchDevice();
    const auto swipeAndTap = [&](const QString& text) {
        QQuickItem* tile = nullptr; // the row's delegate, once the shown tab has laid it out
        // Asks the collection view for the delegate at the row's index. It succeeds only once that
        // delegate exists and has width.
        const auto findTile = [&] {
            for (int i = 0; i < vm->OtherItems()->Count(); ++i) {
                if (vm->OtherItems()->At<RecordRow>(i)->TextA == text)
                    QMetaObject::invokeMethod(scene->FindItem(QStringLiteral("collectionView"), tab), "itemAtIndex",
                                              Q_RETURN_ARG(QQuickItem*, tile), Q_ARG(int, i));
            }
            return tile != nullptr && tile->width() > 0;
        };
        InputWait::UntilShellTakesInput();
        ASSERT_TRUE(scene->WaitRendered()); // the shown tab laid out, as a finger sees it
        ASSERT_TRUE(quicktest::WaitFor(findTile));
        // Starts a quarter of the tile's width right of centre. Twenty 10-pixel moves, 16 ms
        // apart, drag 200 pixels left at a finger's pace; the release comes at that same offset.
        const QPoint from = scene->CenterOf(tile).toPoint() + QPoint(int(tile->width() / 4), 0);
        QTest::touchEvent(scene->Window(), finger).press(0, from, scene->Window());
        for (int step = 1; step <= 20; ++step) {
            QTest::qWait(16);
            QTest::touchEvent(scene->Window(), finger).move(0, from - QPoint(10 * step, 0), scene->Window());
        }
        QTest::touchEvent(scene->Window(), finger).release(0, from - QPoint(200, 0), scene->Window());
        QQuickItem* action = nullptr;
        ASSERT_TRUE(quicktest::WaitFor([&] { return (action = scene->FindItem(QStringLiteral("removeAction"), tile)); }));
        // Taps only after the swipe reports complete, when the action is fully revealed.
        ASSERT_TRUE(quicktest::WaitFor([&] { return tile->property("swipe").value<QObject*>()->property("complete").toBool(); }));
        scene->Tap(scene->CenterOf(action));
    };

    swipeAndTap(QStringLiteral("Changed one"));
    // "Changed one" is refused: one alert, and the row is still stored.
    ASSERT_TRUE(quicktest::WaitFor([&] { return dialogs.CallsOf(RecordingDialogService::Kind::Alert).size() == 1; }));
    EXPECT_TRUE(database->GetRecordByNumberText(QStringLiteral("11")).has_value());

    swipeAndTap(QStringLiteral("Sent one"));
    // "Sent one" is removed from both the list and the store.
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->OtherItems()->Count() == 1; }));
    EXPECT_FALSE(database->GetRecordByNumberText(QStringLiteral("10")).has_value());
    EXPECT_EQ(Texts(vm->OtherItems()), QStringList{"Changed one"});
}

} // namespace

namespace {

TEST_F(RecordTabs, ALoadOvertakenByANewerOneLeavesTheListToTheNewerRows)
{
    StartSignedInAs();
    Store({MakeRecord(QStringLiteral("First"), 1, QStringLiteral("1"))});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    QSignalSpy swapped(vm->KindOneItems(), &QAbstractItemModel::modelReset);

    // This reader holds the first load's read, which sees only "First"; the second reader holds
    // the newer load.
    HeldReader older(database->Path());
    RecordTabsViewModel::Detach(vm->LoadAsync()); // reads "First" alone
    HeldReader newer(database->Path());
    RecordTabsViewModel::Detach(vm->LoadAsync());
    // Releases the older load first. The 50 ms wait gives its rows time to reach the list before
    // "Second" is stored.
    older.Release();
    ASSERT_TRUE(quicktest::WaitFor([&] { return newer.Reached(); }));
    QTest::qWait(50); // the older load's rows are handed over meanwhile, and dropped
    // "Second" is stored before the newer load reads, so only that load can show it.
    Store({MakeRecord(QStringLiteral("Second"), 1, QStringLiteral("2"))});
    newer.Release();

    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->KindOneItems()->Count() == 2; }));
    // One reset only: the older load's rows never replaced the list, and the newer load's rows
    // did.
    EXPECT_EQ(swapped.count(), 1);
    EXPECT_EQ(Texts(vm->KindOneItems()), (QStringList{"First", "Second"}));
}

TEST_F(RecordTabs, AFailingLoadIsRecordedAndThePageStaysWithItsIndicatorHidden)
{
    StartSignedInAs();
    Store({MakeRecord(QStringLiteral("Kind one"), 1, QStringLiteral("1")),
           MakeRecord(QStringLiteral("Kind two"), 2, QStringLiteral("2"))});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(vm->KindTwoItems()->Count(), 1);
    const int before = CrashRecords();
    // Renaming the table makes reads of RecordRow fail.
    database->Connection().Exec("ALTER TABLE \"RecordRow\" RENAME TO \"Away\"");

    // OnAppearing starts a reload that fails once, adds one crash record and ends not busy, with
    // the tabs still on top.
    vm->OnAppearing();
    ASSERT_TRUE(quicktest::WaitFor([&] { return CrashRecords() == before + 1 && !vm->IsBusy(); }));
    EXPECT_EQ(Top<RecordTabsViewModel>(), vm);
    // The failing kind-one list is emptied, while the kind-two list loaded after it keeps its
    // earlier rows.
    EXPECT_EQ(vm->KindOneItems()->Count(), 0);        // the failing list
    EXPECT_EQ(Texts(vm->KindTwoItems()), QStringList{"Kind two"}); // after it: as it was
    // The kind-one tab's refresh indicator is hidden once the failed load ends.
    QQuickItem* indicator = scene->FindItem(QStringLiteral("refreshIndicator"), scene->FindItem(QStringLiteral("kindOneTabPage")));
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->isVisible());
    // Puts the table back under its own name.
    database->Connection().Exec("ALTER TABLE \"Away\" RENAME TO \"RecordRow\"");
}

// The tabs come back on top and act before their reload lands: each removal decides on the
// row as stored now, whatever the list's copy says.
TEST_F(RecordTabs, RemovalDecidesOnTheStoredRowNotOnTheListsCopy)
{
    StartSignedInAs();
    QList<RecordRow> rows = Store({MakeRecord(QStringLiteral("Edited since"), 1, QStringLiteral("10"), false),
                                   MakeRecord(QStringLiteral("Uploaded since"), 1, QStringLiteral("11"), false, false),
                                   MakeRecord(QStringLiteral("Gone since"), 1, QStringLiteral("12"), false)});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(vm->OtherItems()->Count(), 3);
    // After the lists loaded: row 10 is edited and pending, row 11 becomes uploaded, row 12 is
    // deleted. The list still holds the old copies.
    rows[0].TextA = QStringLiteral("Edited now");
    rows[0].IsUploaded = false; // saved by the edit form: pending
    database->UpdateRecord(rows[0]);
    rows[1].IsUploaded = true;
    database->UpdateRecord(rows[1]);
    database->DeleteRecord(rows[2]);
    // Holds the reload that OnAppearing starts, so the removals below act before it lands.
    HeldReader reader(database->Path());
    vm->OnAppearing();
    QSignalSpy changed(vm->OtherItems(), &QAbstractItemModel::dataChanged);

    // Row 10 is uploaded in the list's copy but pending in the store, so it is refused. Its list
    // entry is then replaced by the stored row, raising one dataChanged.
    vm->RemoveCommand(rows[0].RowId);
    const auto alerts = dialogs.CallsOf(RecordingDialogService::Kind::Alert);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, RecordTabsViewModel::RemoveRefusedMessage);
    EXPECT_EQ(alerts[0].title, SharedTexts::ConfirmationTitle);
    const std::optional<RecordRow> kept = database->GetRecordByNumberText(QStringLiteral("10"));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->TextA, QStringLiteral("Edited now"));
    EXPECT_FALSE(kept->IsUploaded);
    // The row stays listed, as it is stored.
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(vm->OtherItems()->Count(), 3);
    EXPECT_EQ(vm->OtherItems()->At<RecordRow>(0)->TextA, QStringLiteral("Edited now"));
    EXPECT_FALSE(vm->OtherItems()->At<RecordRow>(0)->IsUploaded);

    // Row 11, now uploaded, is deleted. Row 12, already gone, leaves the list without an alert.
    vm->RemoveCommand(rows[1].RowId);
    vm->RemoveCommand(rows[2].RowId);
    EXPECT_EQ(dialogs.CallsOf(RecordingDialogService::Kind::Alert).size(), 1);
    EXPECT_FALSE(database->GetRecordByNumberText(QStringLiteral("11")).has_value());
    EXPECT_EQ(Texts(vm->OtherItems()), QStringList{"Edited now"});
    // The held reload is still running, so the view model stays busy.
    EXPECT_TRUE(vm->IsBusy()); // the reload has not landed

    reader.Release();
    // The landed reload agrees with the removals: one row listed and one stored.
    ASSERT_TRUE(quicktest::WaitFor([&] { return !vm->IsBusy(); }));
    EXPECT_EQ(Texts(vm->OtherItems()), QStringList{"Edited now"});
    EXPECT_EQ(database->GetAllRecords().size(), 1);
}

// A reload that read the lists before a removal and lands after it does not bring the row back.
TEST_F(RecordTabs, ARowRemovedWhileAReloadIsOnItsWayStaysGone)
{
    StartSignedInAs();
    const QList<RecordRow> rows = Store({MakeRecord(QStringLiteral("Sent one"), 1, QStringLiteral("10"), false),
                                         MakeRecord(QStringLiteral("Sent two"), 1, QStringLiteral("11"), false)});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    QSignalSpy landed(vm->OtherItems(), &QAbstractItemModel::modelReset);

    // The load starts before the reader is held. Per the loop's comment, once the reader is
    // reached the reload has read and its rows wait for the UI thread. Yielding runs no events, so
    // those rows cannot reach the list while the loop spins.
    RecordTabsViewModel::Detach(vm->LoadAsync());
    HeldReader after(database->Path());
    while (!after.Reached()) // the reload has read; its rows wait for the UI thread
        std::this_thread::yield();
    // Removes "Sent one" while the reload's rows are still pending.
    vm->RemoveCommand(rows[0].RowId);
    EXPECT_EQ(Texts(vm->OtherItems()), QStringList{"Sent two"});
    after.Release();

    // The reload lands in one reset, yet "Sent one" stays out of the list and the store.
    ASSERT_TRUE(quicktest::WaitFor([&] { return landed.count() == 1; }));
    EXPECT_EQ(Texts(vm->OtherItems()), QStringList{"Sent two"});
    EXPECT_FALSE(database->GetRecordByNumberText(QStringLiteral("10")).has_value());
}

// Typed while a pull's load runs, a search narrows the rows that land; a load asked for after
// it shows every row again, the text staying in the box.
TEST_F(RecordTabs, ASearchTypedWhileTheListsLoadFiltersTheRowsThatLand)
{
    StartSignedInAs();
    Store({MakeRecord(QStringLiteral("Product check"), 1, QStringLiteral("1")),
           MakeRecord(QStringLiteral("Pump"), 1, QStringLiteral("2")),
           MakeRecord(QStringLiteral("Loose"), 1, QStringLiteral("3"), false)});
    RecordTabsViewModel* vm = OpenTabs();
    ASSERT_NE(vm, nullptr);
    // These two rows are stored after the lists loaded, so only a new load can show them.
    Store({MakeRecord(QStringLiteral("Production line"), 1, QStringLiteral("4")),
           MakeRecord(QStringLiteral("Loose too"), 1, QStringLiteral("5"), false)});

    {
        // While the reader holds the pull's load, the search filters the rows already shown,
        // leaving only "Product check".
        HeldReader reader(database->Path());
        vm->RefreshCommand(); // the pull
        vm->SetKindOneSearchText(QStringLiteral("Prod"));
        EXPECT_EQ(Texts(vm->KindOneItems()), QStringList{"Product check"});
        reader.Release();
        // Both loose rows in the other list show that the pull has landed.
        ASSERT_TRUE(quicktest::WaitFor([&] { return vm->OtherItems()->Count() == 2; }));
    }
    // The landed rows pass through "Prod": "Product check" and "Production line" match, "Pump"
    // does not.
    EXPECT_EQ(Texts(vm->KindOneItems()), (QStringList{"Product check", "Production line"}));
    EXPECT_EQ(Texts(vm->OtherItems()), (QStringList{"Loose", "Loose too"})); // its search did not change

    // A later load shows all three kind-one rows and keeps "Prod" in the search box.
    vm->RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->KindOneItems()->Count() == 3; }));
    EXPECT_EQ(vm->KindOneSearchText(), QStringLiteral("Prod"));
}

} // namespace
