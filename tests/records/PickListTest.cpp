/*
 * Tests the two pick lists that open over a new-record form: one over stored InfoRecord rows,
 * searched by code or by name, and one over LookupA items, searched by text only. Each test signs
 * in, stores rows in the local database, and opens the form and then a pick list over it through
 * OpenOverForm. It then drives the view model directly or through the rendered page with taps and
 * typing. Server faults, a detached navigation shell and a dropped table push the lists into their
 * failure paths, which are checked through request counts, recorded crash messages and dialog
 * calls. Answer() reads what a tap sent back to the form.
 */
#include "RecordsFixture.h"

#include "data/Formats.h"
#include "features/records/NewRecordViewModel.h"
#include "features/records/PickListViewModel.h"
#include "features/records/SimplePickListViewModel.h"
#include "server/ApiContract.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

using Kind = RecordingDialogService::Kind;
using Fault = SampleServer::Fault;

// Only Id, Code and Text1 are set, and all other fields keep their defaults. The tests below
// search names through Text1.
InfoRecord Info(qint32 id, const QString& code, const QString& name)
{
    InfoRecord info;
    info.Id = id;
    info.Code = code;
    info.Text1 = name;
    return info;
}

// The two pick lists opened over a record form, as the forms open them.
class PickLists : public RecordsFixture
{
protected:
    // A later call adds to the rows already stored. The refresh test relies on this: rows 1 and 2
    // are stored, row 3 is stored after opening, and the refresh shows 1, 2 and 3.
    void StoreInfo(QList<InfoRecord> records) { database->SaveList(records); }

    // Ids run on from firstId in list order, because items.size() is read before each append. For
    // example, {"Retail", "Wholesale"} with 31 stores Retail as 31 and Wholesale as 32.
    void StoreLookups(const QStringList& texts, qint32 firstId = 1)
    {
        QList<LookupA> items;
        for (const QString& text : texts) {
            LookupA item;
            item.Id = firstId + qint32(items.size());
            item.Text = text;
            items.append(item);
        }
        database->SaveList(items);
    }

    // A form, then the pick list over it; answers the pick list's view model.
    template <class VM>
    VM* OpenOverForm(const QString& route)
    {
        // The form is opened first so that the pick list has a page to answer and go back to.
        GoTo(Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, QStringLiteral("0")));
        // Kept in the field for Answer(). Later opens replace it with the newly opened form.
        form = Top<NewRecordViewModel>();
        EXPECT_NE(form, nullptr);
        // Waits for the form's own load to end so that it cannot overlap the pick list's read.
        EXPECT_TRUE(form && quicktest::WaitFor([&] { return !form->IsBusy(); }));
        GoTo(Routes::RouteQuery(route, Routes::IdQueryKey, QStringLiteral("0")));
        VM* vm = Top<VM>();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void. Callers check the returned pointer themselves. The && keeps a null vm from
        // being called.
        EXPECT_TRUE(vm && quicktest::WaitFor([vm] { return !vm->IsLoading(); }));
        // Taps and tile lookups need the page laid out.
        EXPECT_TRUE(scene->WaitRendered());
        return vm;
    }

    PickListViewModel* OpenPickList() { return OpenOverForm<PickListViewModel>(Routes::PickListRoute); }
    SimplePickListViewModel* OpenSimplePickList() { return OpenOverForm<SimplePickListViewModel>(Routes::SimplePickListRoute); }

    // Reads the rows in displayed order. The tests compare whole ordered lists, so the order is
    // part of what they check.
    static QList<qint32> ShownIds(const PickListViewModel* vm)
    {
        QList<qint32> ids;
        for (int i = 0; i < vm->Items()->Count(); ++i)
            ids.append(vm->Items()->At<InfoRecordRow>(i)->Id);
        return ids;
    }

    static QStringList ShownTexts(const SimplePickListViewModel* vm)
    {
        QStringList texts;
        for (int i = 0; i < vm->Items()->Count(); ++i)
            texts.append(vm->Items()->At<LookupARow>(i)->Text);
        return texts;
    }

    // Fills %1 and %2 of an ApiContract path format with the two request texts. Request counts and
    // injected faults are then keyed by the full path.
    QString ServerPath(const QString& format) const
    {
        return QString(format).arg(SyncService::FirstRequestText(), SyncService::SecondRequestText());
    }

    // Reads the crash reporter's record file as one JSON object per line and returns each
    // "message" field. A missing file gives an empty list. Blank lines, such as the one after a
    // trailing newline, are skipped. A line that is not a JSON object still counts, as an empty
    // string.
    QStringList RecordedMessages() const
    {
        QStringList messages;
        QFile file(CrashReporter::Instance().RecordPath());
        if (!file.open(QIODevice::ReadOnly))
            return messages;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                messages.append(QJsonDocument::fromJson(line).object().value(QStringLiteral("message")).toString());
        }
        return messages;
    }

    // Taps the row's tile as a finger does.
    void TapTile(int index)
    {
        // Tiles are found by the name pickTile<index>, looked up under the top page only.
        QQuickItem* tile = scene->FindItem(QStringLiteral("pickTile%1").arg(index), TopPage());
        ASSERT_NE(tile, nullptr);
        scene->Tap(scene->CenterOf(tile));
    }

    // Refreshes as a pull does (the page's list runs the command when the flag turns on).
    template <class VM>
    void PullToRefresh(VM* vm)
    {
        // The pull counts as finished when the flag drops again, with up to 10000 ms allowed.
        vm->SetIsBusy(true);
        ASSERT_TRUE(quicktest::WaitFor([&] { return !vm->IsBusy(); }, 10000));
    }

    // What the form took of the pick lists' answers: the parent's code and first text, the
    // Lookup0 item's text.
    QStringList Answer() const { return {form->ParentText(), form->TextA(), form->Lookup0Text()}; }
    // What an untouched form answers: the no-number marker, an empty text and no lookup text.
    static inline const QStringList NoAnswer{Formats::NoNumberMarker, QString(), QString()};

    // Null until OpenOverForm runs, and Answer() dereferences it. Call Answer() only after a pick
    // list has been opened.
    NewRecordViewModel* form = nullptr;
};

TEST_F(PickLists, OpenWithEveryStoredRowInStoredOrderAndDownloadNothing)
{
    StartSignedInAs();
    StoreInfo({Info(7, QStringLiteral("4101"), QStringLiteral("Royal Mill")), Info(3, QStringLiteral("4102"), QStringLiteral("Blue Oak"))});
    StoreLookups({QStringLiteral("Retail"), QStringLiteral("Wholesale"), QStringLiteral("Education")});

    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(ShownIds(pick), (QList<qint32>{7, 3}));
    // The title is the localized kind text with the shared suffix.
    EXPECT_EQ(pick->Title(), Localization::Current()->ParentKindText + Localization::PickListTitleSuffix);
    EXPECT_FALSE(pick->IsBusy());
    EXPECT_EQ(pick->Id(), QStringLiteral("0")); // received, and nothing follows from it

    SimplePickListViewModel* simple = OpenSimplePickList();
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(ShownTexts(simple), (QStringList{QStringLiteral("Retail"), QStringLiteral("Wholesale"), QStringLiteral("Education")}));
    EXPECT_EQ(simple->Title(), Localization::Current()->Lookup0Caption + Localization::PickListTitleSuffix);

    // With the table emptied, the list opens empty instead of fetching. Both request counts stay 0
    // and no dialog is raised.
    database->ClearTable<InfoRecordRow>();
    pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->Items()->Count(), 0);
    EXPECT_EQ(server->RequestCount(ServerPath(ApiContract::Paths::InfoRecords)), 0);
    EXPECT_EQ(server->RequestCount(ServerPath(ApiContract::Paths::LookupA)), 0);
    EXPECT_TRUE(dialogs.calls.isEmpty());
}

// A number (as C reads a whole 32-bit number) looks in the code as plain digits; any other
// text looks in the name, folded and trimmed.
TEST_F(PickLists, InfoSearchByCodeForNumbersAndByNameOtherwise)
{
    StartSignedInAs();
    StoreInfo({Info(1, QStringLiteral("4120"), QStringLiteral("Bright Oak Bakery")),
               Info(2, QStringLiteral("A-5"), QStringLiteral("Green Mill 007 12")),
               Info(3, QStringLiteral("0077"), QStringLiteral("Royal Hotel")),
               Info(4, QStringLiteral("1000"), QStringLiteral("Harbour Dairy")),
               Info(5, QStringLiteral("B"), QStringLiteral("Silver Lake 1,000 ab12")),
               Info(6, QStringLiteral("C"), QStringLiteral("Tower 99999999999")),
               Info(7, QString(), QStringLiteral("50% off_sale 'O\"Neil'"))});
    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);

    // Every case runs on the same open list in turn. Expected ids are in stored order.
    const struct
    {
        QString text;
        QList<qint32> ids;
    } cases[] = {
        {QStringLiteral("   "), {1, 2, 3, 4, 5, 6, 7}},
        {QStringLiteral("12"), {1}},
        {QStringLiteral("+12"), {1}},
        {QStringLiteral(" 12 "), {1}},
        {QStringLiteral("\t12\n"), {1}},
        {QStringLiteral("007"), {3}},            // the digit 7
        {QStringLiteral("-5"), {2}},             // a minus sign, then 5
        {QStringLiteral("5"), {2}},              // the record without a code is passed over
        {QStringLiteral("1,000"), {5}},          // no group separators: a name
        {QStringLiteral("1000"), {4}},
        {QStringLiteral("1.0"), {}},             // no decimal point: a name
        {QStringLiteral("99999999999"), {6}},    // beyond 32 bits: a name
        {QStringLiteral("2147483648"), {}},
        {QStringLiteral("+-12"), {}},
        {QStringLiteral("1 2"), {}},
        {QString(QChar(0x00A0)) + QStringLiteral("12"), {2, 5}}, // not C's white space: a name
        {QStringLiteral("ab12"), {5}},
        {QStringLiteral(" gR "), {2}},
        {QStringLiteral("%"), {7}},
        {QStringLiteral("_"), {7}},
        {QStringLiteral("'"), {7}},
        {QStringLiteral("\""), {7}},
        {QString(), {1, 2, 3, 4, 5, 6, 7}},
    };
    // SetSearchText rebuilds the rows at once, so no wait is needed before reading them.
    for (const auto& c : cases) {
        pick->SetSearchText(c.text);
        EXPECT_EQ(ShownIds(pick), c.ids) << "search '" << c.text.toStdString() << "'";
    }

    // Typed into the page's entry, the list follows each keystroke.
    ASSERT_TRUE(scene->TypeInto(QStringLiteral("searchEntry"), QStringLiteral("oak")));
    EXPECT_EQ(pick->SearchText(), QStringLiteral("oak"));
    EXPECT_EQ(ShownIds(pick), QList<qint32>{1});
}

TEST_F(PickLists, NumberParsingFollowsTheCRules)
{
    // Leading C white space such as \v, \f and \r is skipped. One sign is allowed, along with any
    // run of leading zeros. The range is exactly qint32: 2147483647 and -2147483648 parse, and one
    // step beyond either end gives nullopt. Trailing text, an exponent and non-ASCII digits are
    // rejected.
    const struct
    {
        QString text;
        std::optional<qint32> number;
    } cases[] = {
        {QStringLiteral("0"), 0},
        {QStringLiteral(" +12 "), 12},
        {QStringLiteral("\v\f\r-007"), -7},
        {QStringLiteral("2147483647"), 2147483647},
        {QStringLiteral("-2147483648"), std::numeric_limits<qint32>::min()},
        {QStringLiteral("2147483648"), std::nullopt},
        {QStringLiteral("-2147483649"), std::nullopt},
        {QStringLiteral("00000000000000000000000012"), 12},
        {QStringLiteral("-"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("12-"), std::nullopt},
        {QStringLiteral("1e3"), std::nullopt},
        {QString::fromUtf8("\u0661\u0662"), std::nullopt}, // other digits than 0-9
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickListViewModel::ParseNumber(c.text), c.number) << c.text.toStdString();
}

TEST_F(PickLists, SimpleSearchByTextOnlyNeverById)
{
    StartSignedInAs();
    // Ids start at 7: Retail 7, Public Sector 8, Zone 7 9, Healthcare 10. Searching a number that
    // equals an id must not find that item.
    StoreLookups({QStringLiteral("Retail"), QStringLiteral("Public Sector"), QStringLiteral("Zone 7"),
                  QStringLiteral("Healthcare")},
                 7);
    SimplePickListViewModel* simple = OpenSimplePickList();
    ASSERT_NE(simple, nullptr);

    const struct
    {
        QString text;
        QStringList texts;
    } cases[] = {
        {QStringLiteral("  "), {QStringLiteral("Retail"), QStringLiteral("Public Sector"), QStringLiteral("Zone 7"), QStringLiteral("Healthcare")}},
        {QStringLiteral(" EC "), {QStringLiteral("Public Sector")}},
        {QStringLiteral("re"), {QStringLiteral("Retail"), QStringLiteral("Healthcare")}},
        {QStringLiteral("8"), {}},                  // the id of "Public Sector"
        {QStringLiteral("7"), {QStringLiteral("Zone 7")}}, // by its text, not as id 7 ("Retail")
        {QStringLiteral("%"), {}},
    };
    for (const auto& c : cases) {
        simple->SetSearchText(c.text);
        EXPECT_EQ(ShownTexts(simple), c.texts) << "search '" << c.text.toStdString() << "'";
    }
}

TEST_F(PickLists, SameSearchTextAgainDoesNotRebuild)
{
    StartSignedInAs();
    StoreInfo({Info(1, QStringLiteral("12"), QStringLiteral("Blue Oak")), Info(2, QStringLiteral("34"), QStringLiteral("Blue Mill"))});
    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    pick->SetSearchText(QStringLiteral("mill"));

    // Both spies start after the first "mill", so only the repeated and the changed search are
    // counted.
    QSignalSpy resets(pick->Items(), &QAbstractItemModel::modelReset);
    QSignalSpy announced(pick, &PickListViewModel::SearchTextChanged);
    pick->SetSearchText(QStringLiteral("mill"));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(announced.count(), 0);

    // A change rebuilds once and announces every property (the title too).
    QSignalSpy titles(pick, &PickListViewModel::TitleChanged);
    pick->SetSearchText(QStringLiteral("mil"));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(titles.count(), 1);
}

TEST_F(PickLists, RefreshWhoseDownloadFailsShowsEveryStoredRowAndEndsNotBusy)
{
    StartSignedInAs();
    StoreInfo({Info(1, QStringLiteral("12"), QStringLiteral("Blue Oak")), Info(2, QStringLiteral("34"), QStringLiteral("Blue Mill"))});
    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    pick->SetSearchText(QStringLiteral("12"));
    ASSERT_EQ(ShownIds(pick), QList<qint32>{1});
    StoreInfo({Info(3, QStringLiteral("56"), QStringLiteral("Green Tower"))}); // stored meanwhile
    // The error status makes the download fail while the local read still runs.
    server->InjectFault(ServerPath(ApiContract::Paths::InfoRecords), Fault::ErrorStatus);

    QList<int> countsWhenIdle;
    // The spy records the row count each time the busy flag drops. This shows whether the rows
    // were read again before or after the flag fell. Using pick as the context ties the connection
    // to the view model's life.
    QObject::connect(pick, &BaseViewModel::IsBusyChanged, pick, [&] {
        if (!pick->IsBusy())
            countsWhenIdle.append(pick->Items()->Count());
    });
    PullToRefresh(pick);

    EXPECT_EQ(server->RequestCount(ServerPath(ApiContract::Paths::InfoRecords)), 1);
    // Three rows, including the row stored after opening, so the store was read again despite the
    // failed download.
    EXPECT_EQ(countsWhenIdle, QList<int>{3}); // read again before the flag went down
    EXPECT_EQ(ShownIds(pick), (QList<qint32>{1, 2, 3})); // the search text is not applied
    EXPECT_EQ(pick->SearchText(), QStringLiteral("12"));
    // The failure is recorded but raises no alert.
    EXPECT_EQ(RecordedMessages().size(), 1); // by the download step
    EXPECT_TRUE(dialogs.CallsOf(Kind::Alert).isEmpty());

    // A download that succeeds replaces the rows with the server's.
    server->ClearFaults();
    PullToRefresh(pick);
    // The row count now equals the server's list size, so the stored rows 1 to 3 were replaced.
    EXPECT_EQ(pick->Items()->Count(), server->Data().InfoRecords.size());

    SimplePickListViewModel* simple = OpenSimplePickList();
    ASSERT_NE(simple, nullptr);
    // Nothing is stored for LookupA here, so the list opens empty until a pull fills it from the
    // server.
    EXPECT_EQ(simple->Items()->Count(), 0);
    PullToRefresh(simple);
    EXPECT_EQ(simple->Items()->Count(), server->Data().LookupsA.size());
}

// A search typed while a list's read runs (the opening's, or a pull's behind its download)
// narrows the rows that land.
TEST_F(PickLists, ASearchTypedWhileTheRowsLoadNarrowsTheRowsThatLand)
{
    StartSignedInAs();
    StoreInfo({Info(1, QStringLiteral("12"), QStringLiteral("Blue Oak")), Info(2, QStringLiteral("34"), QStringLiteral("Red Mill"))});
    StoreLookups({QStringLiteral("Blue"), QStringLiteral("Red")});
    GoTo(Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, QStringLiteral("0")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<NewRecordViewModel>() && !Top<NewRecordViewModel>()->IsBusy(); }));

    // The helper gets the route, the text to type and this predicate, which tells it when the
    // list's read has finished. The result holds only "Red Mill".
    const auto loaded = [](const auto& list) { return !list.IsLoading(); };
    PickListViewModel* pick = OpenAndSearchBeforeTheRead<PickListViewModel>(
        Routes::RouteQuery(Routes::PickListRoute, Routes::IdQueryKey, QStringLiteral("0")), QStringLiteral("mill"), loaded);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(ShownIds(pick), QList<qint32>{2});

    // A pull: typed while its download runs.
    const InfoRecord& first = server->Data().InfoRecords.at(0);
    // A 300 ms delay keeps the download running long enough to type into it.
    server->InjectFault(ServerPath(ApiContract::Paths::InfoRecords), Fault::Delay, 300);
    pick->SetIsBusy(true); // the pull: the list runs the refresh
    // Waiting for the request makes sure the search is set while the download is under way, not
    // before it.
    ASSERT_TRUE(quicktest::WaitFor([&] { return server->RequestCount(ServerPath(ApiContract::Paths::InfoRecords)) == 1; }));
    pick->SetSearchText(first.Text1);
    ASSERT_TRUE(quicktest::WaitFor([&] { return !pick->IsBusy(); }, 10000));
    ASSERT_GT(pick->Items()->Count(), 0);
    // The landed rows are non-empty, fewer than the server's, and each holds the search in Text1
    // ignoring case. So the search was applied to them.
    EXPECT_LT(pick->Items()->Count(), server->Data().InfoRecords.size());
    for (int i = 0; i < pick->Items()->Count(); ++i)
        EXPECT_TRUE(pick->Items()->At<InfoRecordRow>(i)->Text1.contains(first.Text1, Qt::CaseInsensitive));
    // Back to the form before the simple list opens over it.
    GoTo(QStringLiteral(".."));

    SimplePickListViewModel* simple = OpenAndSearchBeforeTheRead<SimplePickListViewModel>(
        Routes::RouteQuery(Routes::SimplePickListRoute, Routes::IdQueryKey, QStringLiteral("0")), QStringLiteral("re"), loaded);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(ShownTexts(simple), QStringList{"Red"});
}

TEST_F(PickLists, TappedInfoRecordAnswersTheFormWithItsIdOnly)
{
    StartSignedInAs();
    // A negative id: the test checks that it reaches the form intact.
    StoreInfo({Info(1, QStringLiteral("12"), QStringLiteral("Blue Oak")), Info(-42, QStringLiteral("34"), QStringLiteral("Blue Mill"))});
    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    QPointer<QQuickItem> page = TopPage();
    ASSERT_TRUE(scene->TypeInto(QStringLiteral("searchEntry"), QStringLiteral("mill")));
    ASSERT_TRUE(scene->WaitRendered());

    // "mill" leaves only the row with id -42, so tile 0 is that row.
    TapTile(0); // the first row shown: the second stored
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<NewRecordViewModel>() == form && !form->IsBusy(); }));
    // The form ends up with that row's code and name and no lookup text.
    EXPECT_EQ(Answer(), (QStringList{QStringLiteral("34"), QStringLiteral("Blue Mill"), QString()}));
    EXPECT_TRUE(dialogs.calls.isEmpty());
    // The page is destroyed, not just hidden, so the QPointer turns null.
    EXPECT_TRUE(quicktest::WaitFor([&] { return page.isNull(); })); // the pick list is gone
}

TEST_F(PickLists, TappedLookupItemAnswersTheFormWithZeroAndItsId)
{
    StartSignedInAs();
    // Ids 31 and 32, so tile 1 is "Wholesale" with id 32.
    StoreLookups({QStringLiteral("Retail"), QStringLiteral("Wholesale")}, 31);
    SimplePickListViewModel* simple = OpenSimplePickList();
    ASSERT_NE(simple, nullptr);
    QPointer<QQuickItem> page = TopPage();

    TapTile(1);
    ASSERT_TRUE(quicktest::WaitFor([&] { return page.isNull(); }));
    EXPECT_EQ(Top<NewRecordViewModel>(), form);
    // The parent stays at the no-number marker and only the lookup text is set.
    EXPECT_EQ(Answer(), (QStringList{Formats::NoNumberMarker, QString(), QStringLiteral("Wholesale")}));
}

TEST_F(PickLists, SecondTapWhileThePageLeavesIsIgnored)
{
    StartSignedInAs();
    StoreLookups({QStringLiteral("Retail"), QStringLiteral("Wholesale")}, 31);
    SimplePickListViewModel* simple = OpenSimplePickList();
    ASSERT_NE(simple, nullptr);
    QPointer<QQuickItem> page = TopPage();

    simple->ItemTappedCommand(1);
    // Called before the first tap's navigation completes. The form still holding "Wholesale" shows
    // that this second tap was dropped.
    simple->ItemTappedCommand(0); // would go back once more, past the form
    ASSERT_TRUE(quicktest::WaitFor([&] { return page.isNull(); }));
    EXPECT_EQ(Top<NewRecordViewModel>(), form);
    EXPECT_EQ(Answer(), (QStringList{Formats::NoNumberMarker, QString(), QStringLiteral("Wholesale")}));
}

TEST_F(PickLists, TapWithoutARowDoesNothing)
{
    StartSignedInAs();
    StoreInfo({Info(1, QStringLiteral("12"), QStringLiteral("Blue Oak"))});
    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    QQuickItem* page = TopPage();

    // A null variant, index 1 past the single row, -1 and a string: none of these selects a row.
    for (const QVariant& parameter : {QVariant(), QVariant(1), QVariant(-1), QVariant(QStringLiteral("x"))})
        pick->ItemTappedCommand(parameter);
    // A plain 100 ms pause so that any queued navigation would have run.
    quicktest::WaitFor([] { return false; }, 100);
    EXPECT_EQ(TopPage(), page);
    EXPECT_EQ(Answer(), NoAnswer);
}

TEST_F(PickLists, FailedAnswerAlertsOncePerTapAndThePageStays)
{
    StartSignedInAs();
    StoreInfo({Info(5, QStringLiteral("12"), QStringLiteral("Blue Oak"))});
    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    QPointer<QQuickItem> page = TopPage();
    QQuickItem* shell = Navigation::Current()->Shell();
    // The shell is restored below before the test ends.
    Navigation::Current()->attachShell(nullptr); // no shell: every navigation throws

    pick->ItemTappedCommand(0);
    // Each failed tap raises exactly one alert with the view model's failure texts, and the page
    // stays.
    ASSERT_TRUE(quicktest::WaitFor([&] { return dialogs.CallsOf(Kind::Alert).size() == 1; }));
    const auto alert = dialogs.CallsOf(Kind::Alert).first();
    EXPECT_EQ(alert.title, PickListViewModel::AnswerFailedTitle);
    EXPECT_EQ(alert.message, PickListViewModel::AnswerFailedMessage);
    EXPECT_EQ(alert.accept, PickListViewModel::AnswerFailedButtonText);
    pick->ItemTappedCommand(0);
    ASSERT_TRUE(quicktest::WaitFor([&] { return dialogs.CallsOf(Kind::Alert).size() == 2; }));
    // One recorded message per failed tap.
    EXPECT_EQ(RecordedMessages().size(), 2); // recorded, never shown

    Navigation::Current()->attachShell(shell);
    EXPECT_EQ(TopPage(), page);
    // With the shell back, the same row answers normally and no third alert appears.
    TapTile(0); // a later tap tries again
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<NewRecordViewModel>() == form && !form->IsBusy(); }));
    EXPECT_EQ(Answer(), (QStringList{QStringLiteral("12"), QStringLiteral("Blue Oak"), QString()}));
    EXPECT_EQ(dialogs.CallsOf(Kind::Alert).size(), 2);
    EXPECT_TRUE(quicktest::WaitFor([&] { return page.isNull(); }));
}

TEST_F(PickLists, FailedLookupAnswerIsRecordedAndThePageStays)
{
    StartSignedInAs();
    StoreLookups({QStringLiteral("Retail")});
    SimplePickListViewModel* simple = OpenSimplePickList();
    ASSERT_NE(simple, nullptr);
    QQuickItem* page = TopPage();
    QQuickItem* shell = Navigation::Current()->Shell();
    Navigation::Current()->attachShell(nullptr);

    simple->ItemTappedCommand(0);
    ASSERT_TRUE(quicktest::WaitFor([&] { return RecordedMessages().size() == 1; }));
    // The simple list records the failure but, unlike the InfoRecord list, raises no dialog.
    EXPECT_TRUE(RecordedMessages().first().contains(QStringLiteral("no navigation shell")));
    EXPECT_TRUE(dialogs.calls.isEmpty());
    Navigation::Current()->attachShell(shell);
    EXPECT_EQ(TopPage(), page);
}

TEST_F(PickLists, StoreErrorInRefreshIsRecordedAndTheRowsStay)
{
    StartSignedInAs();
    StoreInfo({Info(1, QStringLiteral("12"), QStringLiteral("Blue Oak"))});
    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    QQuickItem* page = TopPage();
    server->InjectFault(ServerPath(ApiContract::Paths::InfoRecords), Fault::ErrorStatus); // nothing re-creates it
    // With the table gone, the refresh's local read fails.
    database->Connection().Exec("DROP TABLE InfoRecordRow");

    PullToRefresh(pick);
    // The rows already shown stay, and the failure is recorded with the table's name.
    EXPECT_EQ(ShownIds(pick), QList<qint32>{1});
    EXPECT_TRUE(RecordedMessages().join(u'\n').contains(QStringLiteral("InfoRecordRow")));
    EXPECT_EQ(TopPage(), page);

    // The list opened over a broken table is empty; searching it finds nothing.
    PickListViewModel* broken = OpenPickList();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->Items()->Count(), 0);
    broken->SetSearchText(QStringLiteral("12"));
    EXPECT_EQ(broken->Items()->Count(), 0);
    EXPECT_FALSE(broken->IsBusy());
}

TEST_F(PickLists, PageClosedWhileItsDownloadRunsIsLeftAlone)
{
    StartSignedInAs();
    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    // QPointer turns null when the view model is deleted with its page.
    QPointer<PickListViewModel> watched(pick);
    server->InjectFault(ServerPath(ApiContract::Paths::InfoRecords), Fault::Delay, 300);
    // Starts the delayed download, then leaves the page at once.
    pick->SetIsBusy(true);
    GoTo(QStringLiteral(".."));
    ASSERT_TRUE(quicktest::WaitFor([&] { return watched.isNull(); }));
    ASSERT_TRUE(quicktest::WaitFor([&] { return server->RequestCount(ServerPath(ApiContract::Paths::InfoRecords)) == 1; }));
    // 600 ms outlasts the 300 ms delay, so the download completes after the view model is gone.
    // The form must still be on top.
    quicktest::WaitFor([] { return false; }, 600); // the download ends with nobody to tell
    EXPECT_EQ(Top<NewRecordViewModel>(), form);
}

TEST_F(PickLists, Screenshots)
{
    StartSignedInAs();
    // The first 14 server records give a screen of rows that is fuller than the other tests'
    // stored rows.
    QList<InfoRecord> infos = server->Data().InfoRecords.mid(0, 14);
    StoreInfo(infos);
    PickListViewModel* pick = OpenPickList();
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(scene->WaitRendered());
    // Each save is expected to give a non-empty result.
    EXPECT_FALSE(scene->SavePng(QStringLiteral("picklist-full")).isEmpty());
    ASSERT_TRUE(scene->TypeInto(QStringLiteral("searchEntry"), QStringLiteral("108")));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("picklist-number-search")).isEmpty());
    // Mixed case and padding show the folded and trimmed name search.
    pick->SetSearchText(QStringLiteral("  oAk "));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("picklist-text-search")).isEmpty());

    QList<LookupA> lookups = server->Data().LookupsA;
    LookupA zone;
    // Id 99 keeps the new item from taking any existing item's id.
    zone.Id = 99;
    zone.Text = QStringLiteral("Zone 7"); // a number finds it by its text, never item 7 by its id
    lookups.append(zone);
    database->SaveList(lookups);
    SimplePickListViewModel* simple = OpenSimplePickList();
    ASSERT_NE(simple, nullptr);
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("simplepicklist-full")).isEmpty());
    // "7" finds "Zone 7" by its text, not an item by its id.
    ASSERT_TRUE(scene->TypeInto(QStringLiteral("searchEntry"), QStringLiteral("7")));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("simplepicklist-number-search")).isEmpty());
    simple->SetSearchText(QStringLiteral(" re "));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("simplepicklist-text-search")).isEmpty());
}

} // namespace
