/*
 * Checks the month summary page: how stored totals become its texts, what its pull-to-refresh and
 * failed or interrupted downloads do to the store and the busy flag, and how its cards and title
 * lay out in light and dark appearance. The fixture fixes "now" at 15 May 2024, 10:30. StoreTotals
 * writes rows under other dates. Each view model reads the store when it is built, and Loaded
 * waits for that first read. Server faults are injected on MonthPath so that a test can count or
 * delay the month request.
 */
#include "SummaryFixture.h"

#include "features/summary/AccountViewModel.h"
#include "features/summary/MonthSummaryViewModel.h"

#include <QQmlEngine>

namespace {

using Fault = SampleServer::Fault;

class MonthSummary : public SummaryFixture
{
protected:
    // Stores the month's totals as the month step does, on the day given.
    void StoreTotals(const char* a1, const char* a2, const char* a3, QDate savedOn, qint32 month = 5)
    {
        // The row takes its stored day from the clock, so the clock is moved to savedOn for the
        // save and set back to Now afterwards; otherwise every later caption would show savedOn.
        Clock::SetFixedNow(QDateTime(savedOn, QTime(8, 0)));
        // Parse returns an optional and is dereferenced at once, so callers must pass amounts that
        // parse.
        database->SaveMonthTotals(MonthTotals{QStringLiteral("All units"), 2024, month, QString(), *Decimal::Parse(a1),
                                              *Decimal::Parse(a2), *Decimal::Parse(a3)});
        Clock::SetFixedNow(Now);
    }

    static QStringList Texts(const MonthSummaryViewModel& vm)
    {
        // The order here is the order of each expected list: the three amounts, then the date
        // caption.
        return {vm.Amount1Text(), vm.Amount2Text(), vm.Amount3Text(), vm.DateCaption()};
    }

    MonthSummaryViewModel* Summary() const { return Top<MonthSummaryViewModel>(); }

    // Waits for the page's first read of the store to show its texts.
    static bool Loaded(const MonthSummaryViewModel* vm)
    {
        // A null view model gives false without waiting. Otherwise the page counts as loaded once
        // its date caption is non-empty, which even the placeholder state produces ("May 15").
        return vm && quicktest::WaitFor([&] { return !vm->DateCaption().isEmpty(); });
    }

    // After the user's texts are filled in, keeps only the part before the first remaining '%'.
    // With no '%' left, section returns the whole path.
    QString MonthPath() const { return ServerPath(ApiContract::Paths::MonthTotals).section(QLatin1Char('%'), 0, 0); }
};

TEST_F(MonthSummary, ShowsTheWholeAmountsAndTheDayTheyWereStored)
{
    using VM = MonthSummaryViewModel;
    // With no row for the month, the three amounts show placeholders and the caption falls back to
    // today's day, May 15.
    const QStringList placeholders{VM::PlaceholderA, VM::PlaceholderA, VM::PlaceholderB, "May 15"};
    struct Case
    {
        // The first three entries are passed to StoreTotals in order; an empty vector skips
        // storing.
        std::vector<const char*> amounts; // none: no row for this month
        QDate savedOn;
        qint32 month;
        QStringList expected;
    } cases[] = {
        {{"1234.56", "0.99", "7"}, {2024, 5, 3}, 5, {"1,234 €", "0 €", "7 open", "May 3"}},
        {{"-1.5", "-0.5", "3000000000.75"}, {2024, 5, 15}, 5, {"-1 €", "0 €", "3,000,000,000 open", "May 15"}},
        {{}, {}, 5, placeholders},
        {{"10", "20", "30"}, {2024, 4, 30}, 4, placeholders}, // last month's row is not this month's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.join(QLatin1Char('|')).toStdString());
        // Each case starts from an empty table, so a row from an earlier case cannot leak into
        // this one.
        database->ClearTable<MonthTotalsRow>();
        if (!c.amounts.empty())
            StoreTotals(c.amounts[0], c.amounts[1], c.amounts[2], c.savedOn, c.month);
        // A fresh view model per case, because the store is read when it is built.
        MonthSummaryViewModel vm;
        ASSERT_TRUE(Loaded(&vm));
        EXPECT_EQ(Texts(vm), c.expected);
        EXPECT_EQ(vm.Title(), Localization::Current()->MonthSummaryTitle);
    }
}

TEST_F(MonthSummary, ThePageShowsTheSignedInUserAndTheCards)
{
    // Stored before StartAs, so the page's first read already finds the row for May 3.
    StoreTotals("48250.40", "60000", "12", {2024, 5, 3});
    StartAs(QStringLiteral("alex"));
    ASSERT_TRUE(Loaded(Summary()));
    EXPECT_EQ(TextOf("userLabel"), AppSettings::UserText2());
    EXPECT_EQ(TextOf("roleLabel"), AppSettings::UserRoleB());
    EXPECT_EQ(TextOf("amount1Amount"), "48,250 €");
    EXPECT_EQ(TextOf("amount3Amount"), "12 open");
    for (const char* date : {"amount1Date", "amount2Date", "amount3Date"})
        EXPECT_EQ(TextOf(date), "May 3");
    EXPECT_EQ(TextOf("footerLabel"), MonthSummaryViewModel::HeadingText + App::Version);
    // The page's own centred title stands in the bar in place of the section title.
    QQuickItem* title = scene->FindItem(QStringLiteral("summaryTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Tarvix"));
    EXPECT_FALSE(scene->FindItem(QStringLiteral("shellTitle"))->isVisible());
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("summary-page"));
}

TEST_F(MonthSummary, TheCardRowsShareTheSideMarginsAndTheTitleReadsOnEitherBar)
{
    // Runs the whole layout check once per appearance value, reloading the platform info so the
    // new value is picked up.
    for (const QByteArray appearance : {"0", "2"}) { // light, dark
        SCOPED_TRACE(appearance.toStdString());
        qputenv("FC_APPEARANCE", appearance);
        PlatformInfo::Instance()->Reload();
        StartAs();
        ASSERT_NE(Summary(), nullptr);
        ASSERT_TRUE(scene->WaitRendered());
        const QColor bar = scene->FindItem(QStringLiteral("appShell"))->property("backgroundColor").value<QColor>();
        const QColor title = scene->FindItem(QStringLiteral("summaryTitle"))->property("color").value<QColor>();
        // 4.5 is the WCAG AA minimum contrast ratio for normal text.
        EXPECT_GE(quicktest::ContrastRatio(title, bar), 4.5) << title.name().toStdString() << " on " << bar.name().toStdString();

        const auto inScene = [&](const char* name) {
            QQuickItem* item = scene->FindItem(QString::fromLatin1(name));
            // A missing item yields an empty rect, so the checks below fail rather than crash.
            return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
        };
        const qreal width = scene->Window()->width();
        const QRectF first = inScene("amount1Card").united(inScene("amount2Card"));
        const QRectF second = inScene("amount3Card").united(inScene("infoHolder"));
        EXPECT_NEAR(first.left(), second.left(), 1.0);
        EXPECT_NEAR(first.right(), second.right(), 1.0);
        // Equal side margins: the left edge sits as far from the window's left as the right edge
        // sits from its right.
        EXPECT_NEAR(first.left(), width - first.right(), 1.0);
        EXPECT_GT(first.left(), 0);
        scene->SavePng(QStringLiteral("summary-cards-") + QString::fromLatin1(appearance));
    }
}

TEST_F(MonthSummary, APullDownloadsTheMonthAndClearsBusy)
{
    StartAs();
    MonthSummaryViewModel* vm = Summary();
    ASSERT_TRUE(Loaded(vm));
    EXPECT_EQ(vm->Amount1Text(), MonthSummaryViewModel::PlaceholderA);

    QQuickItem* scroll = scene->FindItem(QStringLiteral("summaryScroll"));
    const QPointF top = scroll->mapToScene(QPointF(scroll->width() / 2, 20));
    // Drags 220 px down from 20 px below the scroll view's top, which the page treats as a pull.
    scene->Drag(top, top + QPointF(0, 220), 20, 16);
    // Exactly one month request, and busy cleared afterwards, proves the pull ran the download
    // once and finished.
    ASSERT_TRUE(quicktest::WaitFor([&] { return server->RequestCount(MonthPath()) == 1 && !vm->IsBusy(); }));
    const std::optional<MonthTotalsRow> stored = database->GetMonthTotals(2024, 5);
    ASSERT_TRUE(stored.has_value());
    // The shown amount is the stored value's whole part plus the suffix, e.g. 1234.56 becomes
    // "1,234 €".
    EXPECT_EQ(vm->Amount1Text(), stored->Amount1.WholePart().Format(0) + MonthSummaryViewModel::SuffixA);
    EXPECT_EQ(vm->DateCaption(), "May 15");
    EXPECT_EQ(CrashRecords(), 0);
}

// The page is built before the first synchronisation stores the month: the month step's
// store shows the figures at once, without a pull.
TEST_F(MonthSummary, TheMonthStepsStoreShowsTheFiguresWithoutAPull)
{
    StartAs();
    MonthSummaryViewModel* vm = Summary();
    ASSERT_TRUE(Loaded(vm));
    ASSERT_EQ(vm->Amount1Text(), MonthSummaryViewModel::PlaceholderA);
    EXPECT_EQ(quicktest::Await(SyncService::DownloadMonth()), 1);
    const std::optional<MonthTotalsRow> stored = database->GetMonthTotals(2024, 5);
    ASSERT_TRUE(stored.has_value());
    const QString shown = stored->Amount1.WholePart().Format(0) + MonthSummaryViewModel::SuffixA;
    // Waits because the stored row reaches the already-built page after the download returns, not
    // at once.
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->Amount1Text() == shown; }));
    EXPECT_EQ(TextOf("amount1Amount"), vm->Amount1Text());
}

// A sign-out while the pull's download runs: its answer lands in no store.
TEST_F(MonthSummary, ASignOutDuringThePullWritesNothingAfterwards)
{
    StartAs();
    MonthSummaryViewModel* vm = Summary();
    ASSERT_NE(vm, nullptr);
    // The month response is held back 600 ms, long enough to sign out while it is still in flight.
    server->InjectFault(MonthPath(), Fault::Delay, 600);
    // Setting busy starts the refresh just as a pull would.
    vm->SetIsBusy(true);
    ASSERT_TRUE(quicktest::WaitFor([&] { return server->RequestCount(MonthPath()) == 1; }));
    quicktest::Await(App::Instance()->SignOut());
    // 1200 ms is twice the delay, so the held response has surely arrived before the store is
    // checked.
    QTest::qWait(1200);
    EXPECT_FALSE(database->GetMonthTotals(2024, 5).has_value());
}

TEST_F(MonthSummary, AFailedRefreshKeepsTheStoredRowClearsBusyAndRecordsOnce)
{
    StoreTotals("100", "200", "3", {2024, 5, 3});
    StartAs();
    MonthSummaryViewModel* vm = Summary();
    ASSERT_NE(vm, nullptr);
    // Clears the records left by start-up, so the count below covers only this refresh.
    ForgetCrashRecords();
    server->InjectFault(MonthPath(), Fault::ErrorStatus, 500);
    vm->SetIsBusy(true); // as the pull does; the flag runs the command
    ASSERT_TRUE(quicktest::WaitFor([&] { return server->RequestCount(MonthPath()) == 1 && !vm->IsBusy(); }));
    // The row stored on May 3 survives the 500 answer unchanged.
    EXPECT_EQ(Texts(*vm), (QStringList{"100 €", "200 €", "3 open", "May 3"}));
    EXPECT_EQ(CrashRecords(), 1);
}

TEST_F(MonthSummary, AnUnreadableAmountShowsThePlaceholdersAndIsRecorded)
{
    StoreTotals("100", "200", "3", {2024, 5, 3});
    // Makes Amount2 unreadable as a number while the other columns stay valid.
    database->Connection().Exec("UPDATE \"MonthTotalsRow\" SET \"Amount2\" = 'lots'");
    StartAs(); // the shell's own summary page meets the row first
    ASSERT_TRUE(Loaded(Summary()));
    // Forgets the record made by the shell's page, so exactly one new one comes from the view
    // model built below.
    ForgetCrashRecords();
    MonthSummaryViewModel vm;
    ASSERT_TRUE(Loaded(&vm));
    EXPECT_EQ(Texts(vm), (QStringList{MonthSummaryViewModel::PlaceholderA, MonthSummaryViewModel::PlaceholderA,
                                      MonthSummaryViewModel::PlaceholderB, "May 15"}));
    EXPECT_EQ(CrashRecords(), 1);

    // The same row met by a refresh whose download fails: busy cleared, the page stays.
    server->InjectFault(MonthPath(), Fault::ErrorStatus, 500);
    vm.SetIsBusy(true);
    vm.RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return !vm.IsBusy(); }));
    EXPECT_EQ(vm.Amount1Text(), MonthSummaryViewModel::PlaceholderA);
}

TEST_F(MonthSummary, APageClosedWhileItsRefreshWaitsIsLeftAlone)
{
    StartAs();
    server->InjectFault(MonthPath(), Fault::Delay, 800);
    auto vm = std::make_unique<MonthSummaryViewModel>();
    vm->RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return server->RequestCount(MonthPath()) == 1; }));
    // Destroys the view model while its 800 ms delayed request is still pending.
    vm.reset();
    // The step still lands; nothing touches the view model that is gone (ASan watches).
    EXPECT_TRUE(quicktest::WaitFor([&] { return database->GetMonthTotals(2024, 5).has_value(); }));
}

TEST_F(MonthSummary, TheToolbarIconOpensTheAccountPageWithTheIdZero)
{
    StartAs();
    // Whatever parameter the command receives, the page gets 0.
    Summary()->OpenAccountCommand(QStringLiteral("42"));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<AccountViewModel>() != nullptr; }));
    EXPECT_EQ(Top<AccountViewModel>()->QueryValue(), QStringLiteral("0"));

    GoTo(Routes::BackRoute);
    ASSERT_TRUE(quicktest::WaitFor([&] { return Summary() != nullptr; }));
    ASSERT_TRUE(scene->Click(QStringLiteral("accountButton")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<AccountViewModel>() != nullptr; }));
    EXPECT_EQ(Top<AccountViewModel>()->QueryValue(), QStringLiteral("0"));
}

} // namespace
