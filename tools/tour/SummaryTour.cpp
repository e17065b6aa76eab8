// The monthly summary and the account page, driven as a user would.
#include "SummaryTour.h"
#include "TourDriver.h"

#include "core/App.h"
#include "core/AppShellRoutes.h"
#include "core/Routes.h"
#include "data/LocalDatabase.h"
#include "features/summary/AccountViewModel.h"
#include "features/summary/MonthSummaryViewModel.h"
#include "platform/toolkit/Navigation.h"
#include "tools/common/InputWait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>

namespace {

using namespace tour;

// A finger pulling the content down from near its top.
void PullDown(QQuickItem* view)
{
    // The press starts at the horizontal centre, 20 px below the view's top, mapped to scene
    // coordinates because the test events go to the window.
    const QPoint from = view->mapToScene(QPointF(view->width() / 2, 20)).toPoint();
    InputWait::UntilShellTakesInput();
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, from);
    // Twenty moves of 11 px, 16 ms apart, end 220 px below the press point, matching the release
    // point on the next line.
    for (int i = 1; i <= 20; ++i)
        QTest::mouseMove(Window(), from + QPoint(0, 11 * i), 16);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 220), 16);
}

bool LoadingShown()
{
    // A missing indicator counts as not shown, so the loading waits in TourAccountActions end at
    // once if the page has none.
    QQuickItem* indicator = Find(QStringLiteral("loadingIndicator"));
    return indicator && indicator->isVisible();
}

} // namespace

bool TourSummary(const QString& out, const std::function<QString(const QString&)>& name)
{
    if (!GoTo(QStringLiteral("//") + AppShellRoutes::MonthSummarySectionRoute()))
        return StepFailed("the summary section did not open");
    MonthSummaryViewModel* summary = WaitForTop<MonthSummaryViewModel>();
    QQuickItem* scroll = Find(QStringLiteral("summaryScroll"));
    if (!summary || !scroll)
        return StepFailed("the summary page did not appear");
    PullDown(scroll);
    // The busy flag must rise within 3 s of the pull and fall within 20 s; a refresh too quick to
    // be seen busy fails here.
    if (!WaitFor([&] { return summary->IsBusy(); }, 3000) || !WaitFor([&] { return !summary->IsBusy(); }, 20000))
        return StepFailed("the summary's pull did not refresh it");
    Save(out, name(QStringLiteral("summary-after-pull")));

    QQuickItem* icon = Find(QStringLiteral("accountButton"));
    if (!icon)
        return StepFailed("the summary has no account icon");
    ClickCenter(icon);
    if (!WaitForTop<AccountViewModel>())
        return StepFailed("the account icon did not open the account page");
    Save(out, name(QStringLiteral("account-page")));
    return true;
}

bool TourAccountActions(const QString& out, const std::function<QString(const QString&)>& name,
                        const std::function<void(const QString&)>& copyAppData, const QString& nextUser,
                        const QString& nextPassword)
{
    // An account page already on top, as TourSummary leaves it, is reused; otherwise the account
    // route is opened with id "0".
    if (!WaitForTop<AccountViewModel>() && !GoTo(Routes::RouteQuery(Routes::AccountRoute, Routes::IdQueryKey, QStringLiteral("0"))))
        return StepFailed("the account page did not open");
    QQuickItem* redownload = Find(QStringLiteral("redownloadTile"));
    if (!redownload)
        return StepFailed("the account page has no re-download tile");
    ClickCenter(redownload);
    // The re-download ends when the loading indicator has gone, within 60 s, and level-2 units are
    // back in the local database within 10 s.
    if (!WaitFor([] { return !LoadingShown(); }, 60000)
        || !WaitFor([] { return !LocalDatabase::Instance().GetLevel2Units().isEmpty(); }, 10000))
        return StepFailed("the re-download did not end");
    ClickCenter(Find(QStringLiteral("localStoreTile")));
    if (!WaitFor([] { return !LoadingShown(); }, 10000))
        return StepFailed("the local-store action did not end");
    Save(out, name(QStringLiteral("account-after-redownload")));

    // The app data is copied before sign-out, so it can be compared with the copy taken after
    // sign-out.
    copyAppData(QStringLiteral("app-data"));
    ClickCenter(Find(QStringLiteral("signOutButton")));
    // With records or entries still unsent the page asks first.
    if (WaitFor([] { return Find(QStringLiteral("dialogAcceptButton")) != nullptr || Find(QStringLiteral("logInButton")) != nullptr; },
                10000)
        && Find(QStringLiteral("dialogAcceptButton"))) {
        Save(out, name(QStringLiteral("sign-out-question")));
        ClickCenter(Find(QStringLiteral("dialogAcceptButton")));
    }
    if (!WaitFor([] { return Find(QStringLiteral("logInButton")) != nullptr; }, 10000))
        return StepFailed("signing out did not show the log-in page");
    Save(out, name(QStringLiteral("login-after-sign-out")));
    copyAppData(QStringLiteral("app-data-after-sign-out"));

    if (!TypeInto(Find(QStringLiteral("userNameEntry")), nextUser)
        || !TypeInto(Find(QStringLiteral("passwordEntry")), nextPassword))
        return StepFailed("typing the second user into the log-in page did not fill it");
    ClickCenter(Find(QStringLiteral("logInButton")));
    if (!WaitFor([] { return Find(QStringLiteral("appShell")) != nullptr; }, 30000))
        return StepFailed("the second user's sign-in did not open the shell");
    // The month's totals are the first list the synchronisation stores; sign-out emptied them.
    const QDate today = QDate::currentDate();
    // The second user's synchronisation is judged done once this month's totals are stored,
    // waiting up to 60 s.
    if (!WaitFor([&] { return LocalDatabase::Instance().GetMonthTotals(today.year(), today.month()).has_value(); }, 60000))
        return StepFailed("the second user's synchronisation did not store the month");
    MonthSummaryViewModel* summary = WaitForTop<MonthSummaryViewModel>();
    QQuickItem* scroll = Find(QStringLiteral("summaryScroll"));
    if (!summary || !scroll)
        return StepFailed("the second user's summary did not appear");
    PullDown(scroll);
    // Unlike in TourSummary, a missed busy phase is tolerated here; only the end of the busy phase
    // is required.
    WaitFor([&] { return summary->IsBusy(); }, 3000);
    if (!WaitFor([&] { return !summary->IsBusy(); }, 20000))
        return StepFailed("the second user's summary did not refresh");
    Save(out, name(QStringLiteral("summary-second-user")));
    return true;
}
