#include "SectionsFixture.h"

#include "SectionTexts.h"
#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/RoleScope.h"
#include "features/sections/breakdown/UserRecordListViewModel.h"
#include "features/sections/detail/UserRecordDetailViewModel.h"
#include "platform/services/CrashReporter.h"

#include <QSignalSpy>

namespace {

using Scope = UserRecordListViewModel::Scope;

class BreakdownList : public SectionsFixture
{
protected:
    // Opens the list as the menu does; answers once its first load has ended.
    UserRecordListViewModel* OpenList()
    {
        GoTo(Routes::RouteQuery(Routes::UserRecordListRoute, Routes::IdQueryKey, QStringLiteral("0")));
        UserRecordListViewModel* vm = Top<UserRecordListViewModel>();
        if (vm) {
            EXPECT_TRUE(quicktest::WaitFor([&] { return !vm->UpdateCaption().isNull(); }));
        }
        return vm;
    }

    static QStringList Names(const UserRecordListViewModel& vm)
    {
        QStringList names;
        for (int i = 0; i < vm.Items()->Count(); ++i)
            names << vm.Items()->At<AmountBreakdownRow>(i)->Text5;
        return names;
    }

    // Four rows of four users in three units, stored at savedAt.
    void StoreExample(const QDateTime& savedAt = Noon().addSecs(-3600))
    {
        QList<AmountBreakdownRow> rows{Breakdown(1, 11, 1001, QStringLiteral("Copier 100%"), {10}),
                                       Breakdown(1, 11, 1002, QStringLiteral("Laser printer"), {30}),
                                       Breakdown(1, 12, 1003, QStringLiteral("Label_printer"), {20}),
                                       Breakdown(2, 21, 1004, QStringLiteral("Scanner"), {40})};
        for (AmountBreakdownRow& row : rows)
            row.SavedAt = savedAt;
        StoreBreakdowns(rows);
    }
};

// The second role decides the query's ids, in any letter case; a scoped word whose id is 0
// sees nothing rather than everything.
TEST_F(BreakdownList, SecondRoleWordsDecideTheScope)
{
    struct Case { QString role; qint32 level1, level2, user; Scope scope; };
    const Case cases[] = {
        {RoleWords::FullScopeA.toLower(), 1, 11, 1001, {0, 0, 0}},
        {RoleWords::ListFullScope, 1, 11, 1001, {0, 0, 0}},
        {QStringLiteral("List Region"), 1, 11, 1001, {1, 0, 0}},
        {RoleWords::ListLevel2Scope, 1, 11, 1001, {0, 11, 0}},
        {RoleWords::OwnScope, 1, 11, 1001, {0, 0, 1001}},
        {RoleWords::ListLevel1Scope, 0, 11, 1001, {-1, -1, -1}},
        {RoleWords::ListLevel2Scope, 1, 0, 1001, {-1, -1, -1}},
        {RoleWords::OwnScope, 1, 11, 0, {-1, -1, -1}},
        {RoleWords::Level1Scope, 1, 11, 1001, {-1, -1, -1}}, // a dashboard word, not a list word
        {QString(), 1, 11, 1001, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role.toStdString());
        AppSettings::SetUserText7(c.role);
        AppSettings::SetUserLevel1Id(c.level1);
        AppSettings::SetUserLevel2Id(c.level2);
        AppSettings::SetUserId(c.user);
        EXPECT_EQ(UserRecordListViewModel::CurrentScope(), c.scope);
    }
}

TEST_F(BreakdownList, DownloadsWhenEmptyAndShowsTheScopedRowsLargestFirst)
{
    StartSignedInAs(QStringLiteral("casey")); // the level-2 list word in small letters
    const qint32 level2 = AppSettings::UserLevel2Id();
    UserRecordListViewModel* vm = OpenList();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(BreakdownRequests(), 1);
    ASSERT_GT(vm->Items()->Count(), 1);
    for (int i = 0; i < vm->Items()->Count(); ++i) {
        const AmountBreakdownRow* row = vm->Items()->At<AmountBreakdownRow>(i);
        EXPECT_EQ(row->Id3, level2);
        if (i > 0) {
            EXPECT_GE(vm->Items()->At<AmountBreakdownRow>(i - 1)->Amount7, row->Amount7);
        }
    }
    EXPECT_EQ(vm->Title(), SectionTexts::BreakdownTitle);
    EXPECT_EQ(vm->UpdateCaption(), SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(Noon()));
    EXPECT_EQ(dialogs.CallsOf(RecordingDialogService::Kind::ShowLoading).size(), 1);
    EXPECT_FALSE(dialogs.loadingVisible);
    scene->SavePng(QStringLiteral("breakdown-list"));
}

// Old rows show without a download; the search reads only the loaded rows, trimmed, folded and
// literal; a pull downloads again and shows every row with the text kept.
TEST_F(BreakdownList, SearchAndRefreshOverStoredRows)
{
    StartSignedInAs(QStringLiteral("alex"));
    StoreExample(Noon().addDays(-7)); // a week old: still no download
    UserRecordListViewModel* vm = OpenList();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(BreakdownRequests(), 0);
    EXPECT_EQ(Names(*vm), (QStringList{"Scanner", "Laser printer", "Label_printer", "Copier 100%"}));

    struct Case { QString typed; QStringList names; };
    const Case cases[] = {
        {QStringLiteral("  PRINTER "), {"Laser printer", "Label_printer"}},
        {QStringLiteral("_"), {"Label_printer"}},
        {QStringLiteral("0%"), {"Copier 100%"}},
        {QStringLiteral("%"), {"Copier 100%"}},
        {QStringLiteral("   "), {"Scanner", "Laser printer", "Label_printer", "Copier 100%"}},
        {QStringLiteral("toaster"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QQuickItem* entry = scene->FindItem(QStringLiteral("searchEntry"));
        ASSERT_NE(entry, nullptr);
        entry->setProperty("text", QString());
        ASSERT_TRUE(scene->TypeInto(QStringLiteral("searchEntry"), c.typed));
        EXPECT_EQ(vm->SearchText(), c.typed);
        EXPECT_EQ(Names(*vm), c.names);
    }
    scene->SavePng(QStringLiteral("breakdown-list-no-match"));
    EXPECT_EQ(BreakdownRequests(), 0);

    // The same text again: no search, no notification.
    QSignalSpy announced(vm, &BaseViewModel::PropertyChanged);
    vm->SetSearchText(QStringLiteral("toaster"));
    EXPECT_EQ(announced.count(), 0);

    vm->SetIsBusy(true);
    vm->RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return !vm->IsBusy(); })) << "cleared once the load waits for its download";
    ASSERT_TRUE(quicktest::WaitFor([&] { return BreakdownRequests() == 1 && vm->Items()->Count() > 4; }));
    EXPECT_EQ(vm->SearchText(), QStringLiteral("toaster"));
}

// Typed while the opening's read runs, a search narrows the rows that land.
TEST_F(BreakdownList, ASearchTypedWhileTheListLoadsNarrowsTheRowsThatLand)
{
    StartSignedInAs(QStringLiteral("alex"));
    StoreExample();
    UserRecordListViewModel* vm = OpenAndSearchBeforeTheRead<UserRecordListViewModel>(
        Routes::RouteQuery(Routes::UserRecordListRoute, Routes::IdQueryKey, QStringLiteral("0")), QStringLiteral("printer"),
        [](const UserRecordListViewModel& list) { return !list.UpdateCaption().isNull(); });
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(Names(*vm), (QStringList{"Laser printer", "Label_printer"}));
    EXPECT_EQ(BreakdownRequests(), 0);
}

TEST_F(BreakdownList, EmptyTableAndAFailingServerLeaveAnEmptyPage)
{
    StartSignedInAs(QStringLiteral("alex"));
    server->InjectFault(QStringLiteral("/api/"), SampleServer::Fault::ErrorStatus, 500);
    UserRecordListViewModel* vm = OpenList();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->Items()->Count(), 0);
    EXPECT_EQ(vm->UpdateCaption(), UserRecordListViewModel::NoDateCaption);
    EXPECT_TRUE(dialogs.CallsOf(RecordingDialogService::Kind::Alert).isEmpty());
}

// A tap opens the row's detail by its local id; Close goes back once, however often tapped.
TEST_F(BreakdownList, TappedRowOpensItsDetail)
{
    StartSignedInAs(QStringLiteral("alex"));
    StoreExample();
    UserRecordListViewModel* vm = OpenList();
    ASSERT_NE(vm, nullptr);
    QQuickItem* list = TopPage();
    ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("breakdownTile")) != nullptr; }));
    ASSERT_TRUE(scene->Click(QStringLiteral("breakdownTile")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<UserRecordDetailViewModel>() != nullptr; }));
    UserRecordDetailViewModel* detail = Top<UserRecordDetailViewModel>();
    ASSERT_TRUE(quicktest::WaitFor([&] { return !detail->TextA().isEmpty(); }));
    EXPECT_EQ(detail->TextA(), QStringLiteral("Scanner"));
    EXPECT_EQ(detail->Items().value(QStringLiteral("TotalText")).toString(), Formats::FormatAmount(Decimal::FromInt(40)));
    EXPECT_TRUE(detail->Title().isEmpty());
    WaitForShell();
    scene->SavePng(QStringLiteral("breakdown-detail"));

    // Another id replaces the values; one without a row empties them and keeps the name.
    detail->SetId(vm->Items()->At<AmountBreakdownRow>(3)->LocalId);
    ASSERT_TRUE(quicktest::WaitFor([&] { return detail->TextA() == QStringLiteral("Copier 100%"); }));
    detail->SetId(-5);
    ASSERT_TRUE(quicktest::WaitFor([&] { return detail->Items().isEmpty(); }));
    EXPECT_EQ(detail->TextA(), QStringLiteral("Copier 100%"));

    detail->CloseCommand();
    detail->CloseCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return TopPage() == list; }));
    EXPECT_EQ(Top<UserRecordListViewModel>(), vm) << "the second tap did not close the list";
}

// A name longer than the detail page's bar stays on one line, cut at its end within the bar.
TEST_F(BreakdownList, ADetailsLongNameIsCutOnOneLine)
{
    StartSignedInAs(QStringLiteral("alex"));
    StoreBreakdowns({Breakdown(1, 11, 1001, QStringLiteral("Service contract for every printer and copier of the north wing"), {10})});
    ASSERT_NE(OpenList(), nullptr);
    ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("breakdownTile")) != nullptr; }));
    ASSERT_TRUE(scene->Click(QStringLiteral("breakdownTile")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<UserRecordDetailViewModel>() != nullptr; }));
    UserRecordDetailViewModel* detail = Top<UserRecordDetailViewModel>();
    ASSERT_TRUE(quicktest::WaitFor([&] { return !detail->TextA().isEmpty(); }));
    WaitForShell();
    QQuickItem* title = scene->FindItem(QStringLiteral("detailTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->property("truncated").toBool());
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    EXPECT_LE(title->width(), title->parentItem()->width());
    scene->SavePng(QStringLiteral("breakdown-detail-long-name"));
}

// A failing read, on opening and on a pull, is recorded; the list stays open, empty, with the
// loading indicator and the pull's indicator hidden.
TEST_F(BreakdownList, AFailingReadLeavesThePageOpenWithItsIndicatorsHidden)
{
    StartSignedInAs(QStringLiteral("alex"));
    CrashReporter::Instance().SetCollectionEnabled(true);
    database->Connection().Exec("DROP TABLE \"AmountBreakdownRow\"");
    const int recorded = CrashRecords();
    GoTo(Routes::RouteQuery(Routes::UserRecordListRoute, Routes::IdQueryKey, QStringLiteral("0")));
    UserRecordListViewModel* vm = Top<UserRecordListViewModel>();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(quicktest::WaitFor([&] { return CrashRecords() > recorded; }));
    EXPECT_FALSE(dialogs.loadingVisible);

    const int opened = CrashRecords();
    vm->SetIsBusy(true); // as the pull does
    vm->RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return CrashRecords() > opened; }));
    EXPECT_FALSE(vm->IsBusy());
    EXPECT_EQ(Top<UserRecordListViewModel>(), vm);
    EXPECT_EQ(vm->Items()->Count(), 0);
    EXPECT_EQ(BreakdownRequests(), 0);
}

TEST_F(BreakdownList, ClosedWhileItsDownloadWaits)
{
    StartSignedInAs(QStringLiteral("alex"));
    server->InjectFault(QStringLiteral("/api/"), SampleServer::Fault::Delay, 800);
    GoTo(Routes::RouteQuery(Routes::UserRecordListRoute, Routes::IdQueryKey, QStringLiteral("0")));
    QPointer<UserRecordListViewModel> vm = Top<UserRecordListViewModel>();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.loadingVisible; })); // its download has started
    vm->RefreshCommand();
    GoTo(Routes::BackRoute);
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm.isNull(); }));
    // Both downloads end after the page has gone; they store their rows and touch nothing else.
    ASSERT_TRUE(quicktest::WaitFor([&] { return !database->GetBreakdownRows(0, 0, 0, QString()).isEmpty(); }));
    EXPECT_EQ(BreakdownRequests(), 2);
}

} // namespace
