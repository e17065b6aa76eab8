/*
 * Tests the period-record list page and the record view page that a tap opens, using a fixed
 * clock, a signed-in user and the sample server. The list downloads when the table is empty or its
 * newest row is at least a day old; otherwise it shows the stored rows. It also captions the last
 * update, filters by subtitle, refreshes on a pull and records storage errors without closing
 * pages. The view page reads one row by key and shows eleven captioned values plus a footer.
 * Helpers find QML items by objectName, walking the page's item tree depth first.
 */
#include "RecordsFixture.h"

#include "core/Localization.h"
#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/Ticks.h"
#include "features/records/RecordListViewModel.h"
#include "features/records/RecordViewModel.h"
#include "server/ApiContract.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fixed time. Rows default their SavedAt to it, so stored rows count as fresh unless a test ages
// them.
const QDateTime Now(QDate(2024, 5, 15), QTime(12, 0));

class PeriodList : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // A fixed clock makes the one-day threshold and the caption times exact.
        Clock::SetFixedNow(Now);
        StartSignedInAs(QStringLiteral("alex"));
    }

    void TearDown() override
    {
        Clock::SetFixedNow(QDateTime());
        RecordsFixture::TearDown();
    }

    // Every row gets the same dates. The view page shows Date1 and Date2 as "01.05.2024 |
    // 31.05.2024" and Date3 as "02.04.2024 09:30".
    static PeriodRecordRow Period(const QString& key, const QString& subtitle, const QDateTime& savedAt = Now)
    {
        PeriodRecordRow row;
        row.Key = key;
        row.Text9 = subtitle;
        row.Date1 = QDateTime(QDate(2024, 5, 1), QTime(8, 0));
        row.Date2 = QDateTime(QDate(2024, 5, 31), QTime(8, 0));
        row.Date3 = QDateTime(QDate(2024, 4, 2), QTime(9, 30));
        row.SavedAt = savedAt;
        return row;
    }

    void StorePeriods(QList<PeriodRecordRow> rows)
    {
        // Clears the table and inserts the rows directly, in list order, so each test knows the
        // whole table.
        database->ClearTable<PeriodRecordRow>();
        for (PeriodRecordRow& row : rows)
            orm::Insert(database->Connection(), row);
    }

    // The period-record download as the server sees it.
    int Downloads() const
    {
        // Counts only period-record download requests, whose path is filled with the sync
        // service's two request texts.
        return server->RequestCount(
            ApiContract::Paths::PeriodRecords.arg(SyncService::FirstRequestText(), SyncService::SecondRequestText()));
    }

    // Opens the list as the record tabs do; answers once its first load has ended.
    RecordListViewModel* OpenList()
    {
        GoTo(Routes::RouteQuery(Routes::RecordListRoute, Routes::IdQueryKey, QStringLiteral("0")));
        RecordListViewModel* vm = Top<RecordListViewModel>();
        if (vm) {
            // The caption stops being null when the first load ends. A null view model is returned
            // as is, for the caller to assert.
            EXPECT_TRUE(quicktest::WaitFor([&] { return !vm->UpdateCaption().isNull(); }));
        }
        return vm;
    }

    static QStringList Subtitles(const RecordListViewModel& vm)
    {
        QStringList texts;
        for (int i = 0; i < vm.Items()->Count(); ++i)
            texts << vm.Items()->At<PeriodRecordRow>(i)->Text9;
        return texts;
    }

    // Depth first, each item before its descendants, so results follow the tree's order.
    static QList<QQuickItem*> ItemsNamed(QQuickItem* root, const QString& name)
    {
        QList<QQuickItem*> found;
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name)
                found << child;
            found << ItemsNamed(child, name);
        }
        return found;
    }

    // The view page's row has been read.
    static bool Read(const RecordViewModel* view)
    {
        // Null gives false at once; otherwise waits until the read ends.
        return view && quicktest::WaitFor([view] { return !view->IsBusy(); });
    }

    // The page on top has finished coming in or going out.
    bool Settled() const
    {
        return quicktest::WaitFor([&] { return !scene->FindItem(QStringLiteral("appShell"))->property("busy").toBool(); });
    }

    QQuickItem* TileAt(int index) const
    {
        // Matches the tile's own index property, not its position in the tree. Returns null when
        // that row has no tile.
        for (QQuickItem* tile : ItemsNamed(TopPage(), QStringLiteral("periodTile"))) {
            if (tile->property("index").toInt() == index)
                return tile;
        }
        return nullptr;
    }

    // The texts of the top page's labels of that name, top to bottom.
    QStringList TextsOf(const QString& name) const
    {
        QStringList texts;
        for (QQuickItem* label : ItemsNamed(TopPage(), name))
            texts << label->property("text").toString();
        return texts;
    }

    // The twelve texts the view page shows: eleven values, then the footer.
    QStringList ShownValues() const
    {
        // Eleven field values followed by the footer give twelve texts.
        return TextsOf(QStringLiteral("fieldValue")) + TextsOf(QStringLiteral("footerValue"));
    }

};

TEST_F(PeriodList, DownloadsWhenTheTableIsEmptyOrItsNewestRowIsADayOld)
{
    struct Case
    {
        const char* name;
        std::optional<qint64> ageMinutes; // none: empty table
        int downloads;
    };
    // Only the newest row's age decides. At 23:59 it is used as is; at exactly 24:00, or with an
    // empty table, one download runs.
    for (const Case& c : {Case{"23:59 old", 23 * 60 + 59, 0}, Case{"24:00 old", 24 * 60, 1}, Case{"empty", {}, 1}}) {
        SCOPED_TRACE(c.name);
        QList<PeriodRecordRow> rows;
        if (c.ageMinutes) // only the newest row counts
            rows = {Period("PR-1", "Old", Now.addDays(-3)), Period("PR-2", "Newest", Now.addSecs(-60 * *c.ageMinutes))};
        StorePeriods(rows);
        const int before = Downloads();
        // Clears the dialog log, so only this opening's indicator calls are counted.
        dialogs.calls.clear();

        RecordListViewModel* vm = OpenList();
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(Downloads() - before, c.downloads);
        EXPECT_EQ(vm->Title(), RecordListViewModel::PageTitle);
        // The indicator covers the local steps only.
        ASSERT_EQ(dialogs.calls.size(), 2);
        EXPECT_EQ(dialogs.calls[0].kind, RecordingDialogService::Kind::ShowLoading);
        EXPECT_EQ(dialogs.calls[0].message, Localization::Current()->LoadingText + Localization::LoadingSuffix);
        EXPECT_EQ(dialogs.calls[1].kind, RecordingDialogService::Kind::HideLoading);
        if (c.downloads == 0) {
            EXPECT_EQ(Subtitles(*vm), (QStringList{"Old", "Newest"}));
            // The caption takes the newest row's saved time: 15.05 12:00 minus 23:59 gives
            // 14.05.2024 12:01.
            EXPECT_EQ(vm->UpdateCaption(), SharedTexts::UpdateCaptionPrefix + "14.05.2024 12:01");
        } else {
            // The server's rows replaced the table, saved now.
            EXPECT_EQ(vm->Items()->Count(), database->GetPeriodRecords().size());
            EXPECT_GT(vm->Items()->Count(), 2);
            // Downloaded rows are saved now, so the caption shows the fixed Now.
            EXPECT_EQ(vm->UpdateCaption(), SharedTexts::UpdateCaptionPrefix + "15.05.2024 12:00");
        }
        // ".." goes back, so each case opens a fresh list.
        GoTo(QStringLiteral(".."));
    }
}

TEST_F(PeriodList, WithoutRowsAfterTheDownloadTheCaptionSaysSo)
{
    // The server holds no period rows or owners, so the download returns nothing.
    server->ModifyData([](SampleData& data) {
        data.PeriodRecords.clear();
        data.PeriodRecordOwners.clear();
    });
    RecordListViewModel* vm = OpenList();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(Downloads(), 1);
    EXPECT_EQ(vm->Items()->Count(), 0);
    // With no rows the caption is NoDateCaption, and the bound label shows the same.
    EXPECT_EQ(vm->UpdateCaption(), RecordListViewModel::NoDateCaption);
    EXPECT_EQ(scene->FindItem(QStringLiteral("updateCaption"))->property("text").toString(),
              RecordListViewModel::NoDateCaption);
}

TEST_F(PeriodList, SearchComparesTheSubtitleLiterallyInAnyCase)
{
    // Includes a null and an empty subtitle, plus one that holds "%" and "_".
    StorePeriods({Period("PR-1", "Bright Bakery North"), Period("PR-2", "bakery SOUTH"), Period("PR-3", QString()),
                  Period("PR-4", "100% sure_thing"), Period("PR-5", "Desert Rose"), Period("PR-6", "")});
    RecordListViewModel* vm = OpenList();
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(vm->Items()->Count(), 6);
    scene->SavePng(QStringLiteral("period-list"));

    // Typed into the entry as a user does.
    ASSERT_TRUE(scene->TypeInto(QStringLiteral("searchEntry"), QStringLiteral(" BA ")));
    // The search text is kept as typed, spaces included, and matched trimmed: " BA " finds
    // "Bakery" and "bakery" in any case.
    EXPECT_EQ(vm->SearchText(), " BA ");
    EXPECT_EQ(Subtitles(*vm), (QStringList{"Bright Bakery North", "bakery SOUTH"}));
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("period-list-search"));

    struct Case
    {
        QString text;
        QStringList shown;
    };
    const QStringList all = {"Bright Bakery North", "bakery SOUTH", "", "100% sure_thing", "Desert Rose", ""};
    // Whitespace alone shows every row. "y s" keeps its inner space. "%" and "_" match only
    // themselves. A quote finds nothing without failing. Null and empty subtitles appear only
    // while nothing filters.
    for (const Case& c : {Case{"   ", all}, Case{"y s", {"bakery SOUTH"}}, Case{"%", {"100% sure_thing"}},
                          Case{"e_t", {"100% sure_thing"}}, Case{"ert", {"Desert Rose"}}, Case{"'", {}}, Case{"", all}}) {
        SCOPED_TRACE(c.text.toStdString());
        vm->SetSearchText(c.text);
        EXPECT_EQ(Subtitles(*vm), c.shown);
    }
}

TEST_F(PeriodList, TheSameSearchTextDoesNotRebuildAndARefreshShowsEveryRow)
{
    StorePeriods({Period("PR-1", "Bakery"), Period("PR-2", "Garage")});
    RecordListViewModel* vm = OpenList();
    ASSERT_NE(vm, nullptr);
    QSignalSpy resets(vm->Items(), &QAbstractItemModel::modelReset);
    QSignalSpy announced(vm, &BaseViewModel::PropertyChanged);

    // Setting the same text twice rebuilds once and announces once.
    vm->SetSearchText(QStringLiteral("bak"));
    vm->SetSearchText(QStringLiteral("bak"));
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(announced.count(), 1);
    // The announcement carries an empty property name.
    EXPECT_TRUE(announced[0][0].toString().isEmpty()); // every binding reads again

    // Fresh rows: no download, all rows again although the search text stays.
    vm->RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->Items()->Count() == 2; }));
    EXPECT_EQ(Downloads(), 0);
    EXPECT_EQ(vm->SearchText(), "bak");
    EXPECT_EQ(Subtitles(*vm), (QStringList{"Bakery", "Garage"}));
}

// Typed while the opening's read runs, a search narrows the rows that land.
TEST_F(PeriodList, ASearchTypedWhileTheListLoadsNarrowsTheRowsThatLand)
{
    StorePeriods({Period("PR-1", "Bakery"), Period("PR-2", "Garage")});
    // Types the search before the opening's read ends; the predicate marks that end.
    RecordListViewModel* vm = OpenAndSearchBeforeTheRead<RecordListViewModel>(
        Routes::RouteQuery(Routes::RecordListRoute, Routes::IdQueryKey, QStringLiteral("0")), QStringLiteral("gar"),
        [](const RecordListViewModel& list) { return !list.UpdateCaption().isNull(); });
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(Subtitles(*vm), QStringList{"Garage"});
    EXPECT_EQ(Downloads(), 0);
}

TEST_F(PeriodList, APullStopsItsIndicatorAtOnceWhileTheDownloadRuns)
{
    StorePeriods({Period("PR-1", "Bakery")});
    RecordListViewModel* vm = OpenList();
    ASSERT_NE(vm, nullptr);
    const QString caption = vm->UpdateCaption();
    // One day later the newest row is a day old, so the refresh downloads. The one-second delay
    // keeps the download running.
    Clock::SetFixedNow(Now.addDays(1));
    server->InjectFault(QStringLiteral("/api/"), SampleServer::Fault::Delay, 1000);

    // A pull turns the flag on and the list runs the refresh command.
    QQuickItem* list = scene->FindItem(QStringLiteral("periodList"));
    // Setting the busy flag is what a pull does; the list's refreshing property follows it.
    vm->SetIsBusy(true);
    EXPECT_TRUE(list->property("refreshing").toBool());
    ASSERT_TRUE(quicktest::WaitFor([&] { return !vm->IsBusy(); }));
    EXPECT_FALSE(list->property("refreshing").toBool());
    // The busy flag clears before the download ends, so the caption stays unchanged until the new
    // rows land.
    EXPECT_EQ(vm->UpdateCaption(), caption); // while the download still runs
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->UpdateCaption() != caption; }));
    EXPECT_EQ(Downloads(), 1);
    // The downloaded rows carry the moved clock: 16.05.2024 12:00.
    EXPECT_EQ(vm->UpdateCaption(), SharedTexts::UpdateCaptionPrefix + "16.05.2024 12:00");
    EXPECT_GT(vm->Items()->Count(), 1);
}

TEST_F(PeriodList, APageClosedWhileItsDownloadRunsIsLeftAlone)
{
    server->InjectFault(QStringLiteral("/api/"), SampleServer::Fault::Delay, 1500); // outlasts the page
    GoTo(Routes::RouteQuery(Routes::RecordListRoute, Routes::IdQueryKey, QStringLiteral("0")));
    // The QPointer turns null once the view model is deleted.
    QPointer<RecordListViewModel> vm = Top<RecordListViewModel>();
    ASSERT_FALSE(vm.isNull());
    GoTo(QStringLiteral(".."));
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm.isNull(); }));
    // The page is gone and nothing has been stored yet.
    ASSERT_TRUE(database->GetPeriodRecords().isEmpty()); // the download is still running
    // The download ends and the step stores its rows; the gone view model is not touched.
    ASSERT_TRUE(quicktest::WaitFor([&] { return !database->GetPeriodRecords().isEmpty(); }));
    QTest::qWait(100); // lets the step hand its answer back to the load it came from
    // No crash record means the finished step did not reach the deleted view model.
    EXPECT_EQ(CrashRecords(), 0);
}

TEST_F(PeriodList, StoreErrorsAreRecordedAndThePagesStay)
{
    // A view under the table's name: every read of the rows fails, on any connection.
    orm::DropTable<PeriodRecordRow>(database->Connection());
    // A view with a single "Other" column takes the table's name.
    database->Connection().Exec("CREATE VIEW \"PeriodRecordRow\" AS SELECT 1 AS \"Other\"");
    int recorded = CrashRecords();
    GoTo(Routes::RouteQuery(Routes::RecordListRoute, Routes::IdQueryKey, QStringLiteral("0")));
    RecordListViewModel* vm = Top<RecordListViewModel>();
    ASSERT_NE(vm, nullptr);
    // The failed read writes a crash record, the list stays empty and the loading indicator is
    // hidden.
    EXPECT_TRUE(quicktest::WaitFor([&] { return CrashRecords() > recorded; }));
    EXPECT_EQ(vm->Items()->Count(), 0);
    EXPECT_FALSE(dialogs.loadingVisible);

    recorded = CrashRecords();
    // A refresh under the busy flag fails too. It clears the flag and leaves the list on top.
    vm->SetIsBusy(true);
    vm->RefreshCommand();
    EXPECT_TRUE(quicktest::WaitFor([&] { return CrashRecords() > recorded; }));
    EXPECT_FALSE(vm->IsBusy());
    EXPECT_EQ(Top<RecordListViewModel>(), vm);

    recorded = CrashRecords();
    // The view page's read fails the same way. It ends its busy state and shows no values.
    GoTo(Routes::RouteQuery(Routes::RecordViewRoute, Routes::KeyQueryKey, QStringLiteral("PR-1")));
    RecordViewModel* view = Top<RecordViewModel>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(quicktest::WaitFor([&] { return CrashRecords() > recorded; }));
    EXPECT_FALSE(view->IsBusy());
    EXPECT_TRUE(view->Items().isEmpty());
}

TEST_F(PeriodList, ATapOpensTheViewPageOfItsRowsKey)
{
    // A key with query-reserved characters and spaces must reach the view page intact. A null key
    // checks the keyless row.
    const QStringList keys = {"A&B=C#D E", "PR-7", QString()};
    StorePeriods({Period(keys[0], "Ampersand"), Period(keys[1], "Plain"), Period(keys[2], "Keyless")});
    RecordListViewModel* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(scene->WaitRendered());

    // A null tap and index 7, with three rows stored, both leave the list on top.
    list->ItemTappedCommand(QVariant()); // no row: nothing happens
    list->ItemTappedCommand(7);
    EXPECT_EQ(Top<RecordListViewModel>(), list);

    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        QQuickItem* tile = TileAt(i);
        ASSERT_NE(tile, nullptr);
        scene->Click(scene->CenterOf(tile));
        ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordViewModel>() != nullptr; }));
        ASSERT_TRUE(Settled());
        RecordViewModel* view = Top<RecordViewModel>();
        ASSERT_TRUE(Read(view));
        EXPECT_EQ(view->RecordKey(), keys[i]);
        if (keys[i].isNull()) // a row without a key cannot be named, so nothing shows
            EXPECT_TRUE(view->Items().isEmpty());
        else
            EXPECT_EQ(view->Items().value("Key").toString(), keys[i]);
        ASSERT_TRUE(scene->Click(QStringLiteral("closeButton")));
        ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordListViewModel>() == list; }));
        ASSERT_TRUE(Settled());
    }
}

TEST_F(PeriodList, OnASmallScreenTheViewPageScrollsToItsCloseButton)
{
    PeriodRecordRow row = Period(QStringLiteral("PR-1"), QStringLiteral("Regional service centre, north wing"));
    StorePeriods({row});
    // A phone-sized window whose page is taller than the screen.
    const QSize screen(375, 667);
    scene->Window()->resize(screen);
    GoTo(Routes::RouteQuery(Routes::RecordViewRoute, Routes::KeyQueryKey, row.Key));
    ASSERT_TRUE(Read(Top<RecordViewModel>()));
    ASSERT_TRUE(Settled());
    auto* flickable = scene->FindItem(QStringLiteral("viewScroll"))->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(flickable, nullptr);
    // Scrolls to the bottom, clamped at 0 when the content fits.
    flickable->setProperty("contentY", std::max(0.0, flickable->property("contentHeight").toReal() - flickable->height()));
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("record-view-375x667"));
    QQuickItem* close = scene->FindItem(QStringLiteral("closeButton"));
    ASSERT_NE(close, nullptr);
    // The close button's whole rectangle must lie inside the window.
    EXPECT_TRUE(QRectF(QPointF(), QSizeF(screen)).contains(close->mapRectToScene(QRectF(0, 0, close->width(), close->height()))));
    scene->Click(scene->CenterOf(close));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordViewModel>() == nullptr; }));
}

TEST_F(PeriodList, AnUnknownKeyShowsEmptyValuesAndTheCaptions)
{
    // A keyless row is stored to show that an unknown, null or empty key never matches it.
    StorePeriods({Period("PR-1", "Bakery"), Period(QString(), "Keyless")});
    GoTo(Routes::RouteQuery(Routes::RecordViewRoute, Routes::KeyQueryKey, QStringLiteral("PR-404")));
    RecordViewModel* view = Top<RecordViewModel>();
    ASSERT_TRUE(Read(view));
    EXPECT_TRUE(view->Items().isEmpty());
    // Twelve empty values, while all eleven captions still show text.
    EXPECT_EQ(ShownValues(), QStringList(12, QString()));
    const QStringList captions = TextsOf(QStringLiteral("fieldCaption"));
    EXPECT_EQ(captions.size(), 11);
    EXPECT_FALSE(captions.contains(QString()));

    // Loading the same key again reads again; none stays none without a notification.
    QSignalSpy changed(view, &RecordViewModel::ItemsChanged);
    // Reading the same unknown key again leaves Items empty and sends no change. PR-1 then sends
    // one.
    view->SetRecordKey(QStringLiteral("PR-404"));
    ASSERT_TRUE(Read(view));
    EXPECT_EQ(changed.count(), 0);
    view->SetRecordKey(QStringLiteral("PR-1"));
    ASSERT_TRUE(Read(view));
    EXPECT_EQ(changed.count(), 1);
    for (const QString& none : {QString(), QStringLiteral("")}) { // names no record, not the keyless one
        view->SetRecordKey(none);
        ASSERT_TRUE(Read(view));
        EXPECT_TRUE(view->Items().isEmpty());
    }

    view->CloseCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RecordViewModel>() == nullptr; }));
}

TEST_F(PeriodList, TheViewPageShowsTwelveDifferentFields)
{
    PeriodRecordRow row = Period("PR-12", "Bright Bakery · North");
    row.Text2 = "Spring campaign 2024";
    row.Text3 = "Bright Bakery";
    row.Text4 = "North";
    row.Text5 = "Ada Lovelace";
    row.Text6 = "+1 555 2024";
    row.Text7 = "Running";
    row.Text8 = "12 Harbour Street, rear entrance, second courtyard on the left behind the blue gate";
    // An hour before Now, so the footer shows 15.05.2024 11:00.
    row.SavedAt = Now.addSecs(-3600);
    PeriodRecordRow other = Period("PR-13", "Other");
    // Another row is stored first, so the view must choose by key rather than take the first row.
    StorePeriods({other, row});

    GoTo(Routes::RouteQuery(Routes::RecordViewRoute, Routes::KeyQueryKey, row.Key));
    RecordViewModel* view = Top<RecordViewModel>();
    ASSERT_TRUE(Read(view));
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("period-record-view"));

    // The order is Key, Text7, Text3, Text4, Text5, Text8, Text2, the Date1 | Date2 span, Text6,
    // Date3, SavedAt, then the Text9 footer.
    const QStringList expected = {"PR-12", "Running", "Bright Bakery", "North", "Ada Lovelace", row.Text8,
                                  "Spring campaign 2024", "01.05.2024 | 31.05.2024", "+1 555 2024",
                                  "02.04.2024 09:30", "15.05.2024 11:00", "Bright Bakery · North"};
    EXPECT_EQ(ShownValues(), expected);
    // Twelve distinct values, so a field shown in the wrong slot cannot pass unnoticed.
    EXPECT_EQ(QSet<QString>(expected.begin(), expected.end()).size(), 12);

    const QStringList captions = TextsOf(QStringLiteral("fieldCaption"));
    ASSERT_EQ(captions.size(), 11);
    EXPECT_EQ(captions[1], SharedTexts::MarkingLookup5ItemName);
    EXPECT_EQ(captions[3], SharedTexts::Lookup2RowCaption);
    EXPECT_EQ(captions[5], SharedTexts::Lookup3RowCaption);
    EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), 11);

    // The long value wraps and only its row grows.
    const QList<QQuickItem*> values = ItemsNamed(TopPage(), QStringLiteral("fieldValue"));
    // Value 5 is the long Text8, which must wrap to more than 1.5 times the height of a one-line
    // value. Its neighbours keep equal heights.
    EXPECT_GT(values[5]->height(), 1.5 * values[4]->height());
    EXPECT_EQ(values[4]->height(), values[6]->height());
}

} // namespace
