#include "SectionsFixture.h"

#include "core/DashboardLevel.h"
#include "features/sections/list/SectionedListViewModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class SectionedList : public SectionsFixture
{
protected:
    void SetUp() override
    {
        SectionsFixture::SetUp();
        StartSignedInAs(QStringLiteral("alex"));
        database->ClearTable<CountSummaryRow>();
        // May 2024: two accounts of one unit, one of another unit, a kind-3 row, codes that
        // differ only in letter case or are none; April's row is outside the period.
        Store(Count(5, QStringLiteral("N"), QStringLiteral("N-01"), 7, 1, QStringLiteral("Visits A")));
        Store(Count(5, QStringLiteral("N"), QStringLiteral("N-01"), 7, 2, QStringLiteral("Calls A")));
        Store(Count(5, QStringLiteral("N"), QStringLiteral("N-01"), 7, 3, QStringLiteral("Other A")));
        Store(Count(5, QStringLiteral("N"), QStringLiteral("N-01"), 8, 1, QStringLiteral("Visits B")));
        Store(Count(5, QStringLiteral("N"), QStringLiteral("n-01"), 9, 2, QStringLiteral("Calls C")));
        Store(Count(5, QStringLiteral("S"), QString(), 10, 1, QStringLiteral("Visits D")));
        Store(Count(5, QStringLiteral("S"), QStringLiteral(""), 11, 1, QStringLiteral("Visits E")));
        Store(Count(4, QStringLiteral("N"), QStringLiteral("N-01"), 7, 1, QStringLiteral("April")));
    }

    static CountSummaryRow Count(qint32 month, const QString& level1, const QString& level2, qint32 account,
                                 qint32 kind, const QString& text)
    {
        CountSummaryRow row;
        row.Year = 2024;
        row.Month = month;
        row.Level1Code = level1;
        row.Level2Code = level2;
        row.Level3Id = account;
        row.Kind = kind;
        row.Text2 = text; // the record's caption
        row.Text1 = QStringLiteral("Detail of ") + text;
        row.Level3Name = QStringLiteral("Account %1").arg(account);
        row.Count = kind * 10 + account;
        return row;
    }

    void Store(CountSummaryRow row) { orm::Insert(database->Connection(), row); }

    // Opens the page as the count dashboard's row tap does.
    SectionedListViewModel* Open(const QString& mode, qint32 user, const QString& level2, const QString& level1)
    {
        GoTo(Routes::RouteQuery(Routes::SectionedListRoute, Routes::SectionQueryKey, mode)
             + Routes::QueryPair(Routes::IdQueryKey, QString::number(user))
             + Routes::QueryPair(Routes::Text1QueryKey, level2) + Routes::QueryPair(Routes::Text2QueryKey, level1));
        SectionedListViewModel* vm = Top<SectionedListViewModel>();
        if (vm) {
            EXPECT_TRUE(quicktest::WaitFor([&] { return !vm->IsBusy(); }));
        }
        return vm;
    }

    static QStringList Texts(const RowListModel* list)
    {
        QStringList texts;
        for (int i = 0; i < list->Count(); ++i)
            texts << list->At<CountSummaryRow>(i)->Text2;
        return texts;
    }
};

// The mode decides the test: the account at level 3, the exact level-2 or level-1 code
// otherwise; kinds other than 1 and 2 go nowhere; an unknown mode loads nothing.
TEST_F(SectionedList, ModesKeepTheUnitsRowsByKind)
{
    struct Case { QString mode; qint32 user; QString level2, level1; QStringList one, two; };
    const Case cases[] = {
        {DashboardLevel::Level3, 7, QStringLiteral("S"), QStringLiteral("S"), {"Visits A"}, {"Calls A"}},
        {DashboardLevel::Level2, 0, QStringLiteral("N-01"), QStringLiteral("S"), {"Visits A", "Visits B"}, {"Calls A"}},
        {DashboardLevel::Level2, 0, QStringLiteral("n-01"), QString(), {}, {"Calls C"}},
        {DashboardLevel::Level2, 0, QString(), QString(), {"Visits E"}, {}},
        {DashboardLevel::Level1, 0, QString(), QStringLiteral("N"), {"Visits A", "Visits B"}, {"Calls A", "Calls C"}},
        {DashboardLevel::Level1, 0, QString(), QStringLiteral("n"), {}, {}},
        {DashboardLevel::Level4, 7, QStringLiteral("N-01"), QStringLiteral("N"), {}, {}},
        {QStringLiteral("Nowhere"), 7, QStringLiteral("N-01"), QStringLiteral("N"), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode + QLatin1Char(' ') + c.level2 + QLatin1Char('/') + c.level1).toStdString());
        SectionedListViewModel* vm = Open(c.mode, c.user, c.level2, c.level1);
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->Title(), SectionedListViewModel::TitlePrefix + c.mode);
        EXPECT_EQ(Texts(vm->KindOneItems()), c.one);
        EXPECT_EQ(Texts(vm->KindTwoItems()), c.two);
        GoTo(Routes::BackRoute);
    }
    EXPECT_EQ(AppSettings::ReportYear(), 2024);
    EXPECT_EQ(AppSettings::ReportMonth(), 5);
}

// The selector reports its first section when it is built, so kind 1 shows untapped; the
// other section swaps the lists, and Close goes back once.
TEST_F(SectionedList, FirstSectionShowsUntappedAndTheSelectorSwitches)
{
    QQuickItem* below = TopPage();
    SectionedListViewModel* vm = Open(DashboardLevel::Level2, 0, QStringLiteral("N-01"), QStringLiteral("N"));
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->IsKindOneVisible(); }));
    EXPECT_FALSE(vm->IsKindTwoVisible());
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("sectioned-list"));

    // Three captions over three columns; a row's caption over its account, its detail, its count.
    const auto text = [&](const char* name, QQuickItem* within = nullptr) {
        const QQuickItem* item = scene->FindItem(QString::fromLatin1(name), within);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("headerCaption0"), DashboardLevel::Level4);
    EXPECT_EQ(text("headerCaption1"), SectionedListViewModel::DetailCaption);
    EXPECT_EQ(text("headerCaption2"), SectionedListViewModel::CountCaption);
    QQuickItem* tile = scene->FindItem(QStringLiteral("countTile"), scene->FindItem(QStringLiteral("kindOneList")));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(text("countTitle", tile), QStringLiteral("Visits A"));
    EXPECT_EQ(text("countAccount", tile), QStringLiteral("Account 7"));
    EXPECT_EQ(text("countDetail", tile), QStringLiteral("Detail of Visits A"));
    EXPECT_EQ(text("countValue", tile), QStringLiteral("17"));
    // The value columns stand under their captions.
    const auto left = [&](const char* name, QQuickItem* within = nullptr) {
        QQuickItem* item = scene->FindItem(QString::fromLatin1(name), within);
        return item ? item->mapToScene(QPointF(0, 0)).x() : -1.0;
    };
    EXPECT_NEAR(left("countDetail", tile), left("headerCaption1"), 1);
    EXPECT_NEAR(left("countValue", tile), left("headerCaption2"), 1);

    vm->OnSectionChanged(QStringLiteral("anything else"));
    EXPECT_TRUE(vm->IsKindTwoVisible());
    EXPECT_FALSE(vm->IsKindOneVisible());

    vm->SetLevel1Code(QStringLiteral("N")); // every set loads, also the same value
    EXPECT_TRUE(vm->IsBusy());
    ASSERT_TRUE(quicktest::WaitFor([&] { return !vm->IsBusy(); }));
    EXPECT_EQ(vm->KindTwoItems()->Count(), 1);
    vm->CloseCommand();
    vm->CloseCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return TopPage() == below; }));
    EXPECT_NE(TopPage(), nullptr);
}

// A load overtaken by a newer one shows nothing: only the newer code's rows replace the lists.
TEST_F(SectionedList, AnOvertakenLoadShowsOnlyTheNewerRows)
{
    SectionedListViewModel* vm = Open(DashboardLevel::Level1, 0, QString(), QStringLiteral("N"));
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(Texts(vm->KindOneItems()), (QStringList{"Visits A", "Visits B"}));
    QSignalSpy swapped(vm->KindOneItems(), &QAbstractItemModel::modelReset);
    vm->SetLevel1Code(QStringLiteral("S"));
    vm->SetLevel1Code(QStringLiteral("n")); // reads nothing; queued behind S on the reader
    EXPECT_TRUE(vm->IsBusy());
    ASSERT_TRUE(quicktest::WaitFor([&] { return !vm->IsBusy(); }));
    EXPECT_EQ(swapped.count(), 1) << "S's rows were never shown";
    EXPECT_TRUE(Texts(vm->KindOneItems()).isEmpty());
}

// Touching a row does nothing: no flash, no colour left behind, no page opened.
TEST_F(SectionedList, TouchingARowChangesNothing)
{
    SectionedListViewModel* vm = Open(DashboardLevel::Level2, 0, QStringLiteral("N-01"), QStringLiteral("N"));
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->IsKindOneVisible(); }));
    ASSERT_TRUE(scene->WaitRendered());
    QQuickItem* tile = scene->FindItem(QStringLiteral("countTile"), scene->FindItem(QStringLiteral("kindOneList")));
    ASSERT_NE(tile, nullptr);
    const QColor before = tile->property("color").value<QColor>();
    QQuickItem* page = TopPage();
    scene->Tap(scene->CenterOf(tile));
    EXPECT_EQ(tile->property("color").value<QColor>(), before) << "no flash";
    QTest::qWait(150);
    EXPECT_EQ(tile->property("color").value<QColor>(), before) << "no colour left";
    EXPECT_EQ(TopPage(), page);
}

// A title longer than its bar stays on one line, cut at its end within the bar.
TEST_F(SectionedList, ALongTitleIsCutWithinItsBar)
{
    SectionedListViewModel* vm = Open(QStringLiteral("A level name far too long to stand in the title bar of a phone"),
                                      0, QString(), QStringLiteral("N"));
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(scene->WaitRendered());
    QQuickItem* title = scene->FindItem(QStringLiteral("listTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->property("truncated").toBool());
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    EXPECT_LE(title->width(), title->parentItem()->width());
    EXPECT_GE(title->mapToScene(QPointF(0, 0)).x(), 0);
}

} // namespace

namespace {

using StoreErrors = SectionsFixture;

// A store error in the read that the value loading a page starts (level-1 code, level-1 id,
// local id) is recorded; the page opens empty, not busy, and still closes.
TEST_F(StoreErrors, AreRecordedAndThePageStays)
{
    StartSignedInAs(QStringLiteral("alex"));
    CrashReporter::Instance().SetCollectionEnabled(true);
    database->Connection().Exec("DROP TABLE \"AmountBreakdownRow\"");
    database->Connection().Exec("DROP TABLE \"CountSummaryRow\"");
    const QString texts[] = {
        Routes::RouteQuery(Routes::RowDetailRoute, Routes::IdQueryKey, QStringLiteral("1"))
            + Routes::QueryPair(Routes::SectionQueryKey, DashboardLevel::Level1)
            + Routes::QueryPair(Routes::Number1QueryKey, QStringLiteral("2"))
            + Routes::QueryPair(Routes::Number2QueryKey, QStringLiteral("3")),
        Routes::RouteQuery(Routes::UserRecordDetailRoute, Routes::IdQueryKey, QStringLiteral("4")),
        Routes::RouteQuery(Routes::SectionedListRoute, Routes::SectionQueryKey, DashboardLevel::Level1)
            + Routes::QueryPair(Routes::Text2QueryKey, QStringLiteral("N")),
    };
    QQuickItem* below = TopPage();
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const int recorded = CrashRecords();
        GoTo(text);
        auto* vm = qobject_cast<ClosingViewModel*>(TopPage()->property("vm").value<QObject*>());
        ASSERT_NE(vm, nullptr);
        EXPECT_TRUE(quicktest::WaitFor([&] { return CrashRecords() == recorded + 1; }));
        EXPECT_FALSE(vm->IsBusy());
        vm->CloseCommand();
        ASSERT_TRUE(quicktest::WaitFor([&] { return TopPage() == below; }));
    }
    EXPECT_LE(dialogs.CallsOf(RecordingDialogService::Kind::Alert).size(), 1) << "only the store's own once-per-start report";
}

} // namespace
