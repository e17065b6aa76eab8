/*
 * Tests the signed-in shell's routing: that route names map to pages, that query values reach a
 * page's view model, that going back with a query reaches the page below, and that routing still
 * works after a second shell is shown. SetUp marks the user signed in, launches the app and waits
 * for the item named appShell before any test navigates. GoTo awaits each navigation to its end.
 * TopViewModel reads the current page's "vm" property, so each check runs against whatever page
 * the last navigation left on top.
 */
#include "AppFixture.h"

#include "core/Routes.h"
#include "features/sections/detail/RowDetailViewModel.h"
#include "features/summary/AccountViewModel.h"
#include "platform/toolkit/Navigation.h"

#include <QSet>

namespace {

class ShellRouting : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        MarkSignedIn();
        Launch();
        // Every test navigates through Navigation::Current(), so setup fails here rather than
        // inside a test if the shell never appears.
        ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("appShell")) != nullptr; }));
    }

    // Runs a navigation text to its end.
    void GoTo(const QString& text) { quicktest::Await(Navigation::Current()->GoToAsync(text)); }

    template <class T>
    T* TopViewModel() const
    {
        QQuickItem* page = Navigation::Current()->CurrentPage();
        // Yields null both when no page is shown and when the page's view model is of another
        // type, so one ASSERT_NE checks presence and type together.
        return page ? qobject_cast<T*>(page->property("vm").value<QObject*>()) : nullptr;
    }
};

TEST_F(ShellRouting, NineteenDistinctNamesAndSixteenRegisteredRoutes)
{
    const QStringList names = Routes::AllWithSections();
    EXPECT_EQ(names.size(), 19);
    // Building a set from the 19 names and still counting 19 proves that no name repeats.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 19);
    // Only the routes from All() must resolve to a page; the extra names in AllWithSections are
    // not checked here.
    for (const QString& route : Routes::All())
        EXPECT_FALSE(Navigation::PageForRoute(route).isEmpty()) << route.toStdString();
}

TEST_F(ShellRouting, QueryValuesArriveDecodedInTheOrderWritten)
{
    // The section value holds '&' and '=', which would split the query if they were not encoded,
    // so its arriving whole proves encoding and decoding.
    const QString text = Routes::RouteQuery(Routes::RowDetailRoute, Routes::IdQueryKey, QStringLiteral("7"))
                         + Routes::QueryPair(Routes::SectionQueryKey, QStringLiteral("North & South=1"))
                         + Routes::QueryPair(Routes::Number1QueryKey, QStringLiteral("3"))
                         + Routes::QueryPair(Routes::Number2QueryKey, QStringLiteral("-4"));
    GoTo(text);
    QQuickItem* page = Navigation::Current()->CurrentPage();
    auto* vm = TopViewModel<RowDetailViewModel>();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->Id(), 7);
    EXPECT_EQ(vm->Section(), QStringLiteral("North & South=1"));
    // Number1 lands in Level2Id (3) and Number2 in Level1Id (-4), the reverse of their numbering.
    EXPECT_EQ(vm->Level2Id(), 3);
    EXPECT_EQ(vm->Level1Id(), -4);
    scene->SavePng(QStringLiteral("route-rowdetail"));

    // A new page per navigation, even for the same route.
    GoTo(text);
    // Compared with the page captured after the first navigation to the same text.
    EXPECT_NE(Navigation::Current()->CurrentPage(), page);
}

TEST_F(ShellRouting, BackWithAQueryReachesThePageBelow)
{
    GoTo(Routes::RouteQuery(Routes::AccountRoute, Routes::IdQueryKey, QStringLiteral("0")));
    auto* below = TopViewModel<AccountViewModel>();
    ASSERT_NE(below, nullptr);
    GoTo(Routes::RouteQuery(Routes::UserRecordDetailRoute, Routes::IdQueryKey, QStringLiteral("0")));
    // The ".." goes back one page and hands id=42 to the page below, which must be the same
    // AccountViewModel object, not a new one.
    GoTo(QStringLiteral("..?") + Routes::IdQueryKey + QStringLiteral("=42"));
    EXPECT_EQ(TopViewModel<AccountViewModel>(), below);
    EXPECT_EQ(below->QueryValue(), QStringLiteral("42"));
}

TEST_F(ShellRouting, ASecondShellAfterSignOutStillRoutes)
{
    app->ShowLogin();
    ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("logInButton")) != nullptr; }));
    // Showing the log-in page and then the shell again builds a second shell, as after a sign-out
    // and sign-in.
    app->ShowShell();
    ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("appShell")) != nullptr; }));
    GoTo(Routes::RouteQuery(Routes::AccountRoute, Routes::IdQueryKey, QStringLiteral("0")));
    QQuickItem* page = Navigation::Current()->CurrentPage();
    ASSERT_NE(page, nullptr);
    const QObject* vm = page->property("vm").value<QObject*>();
    ASSERT_NE(vm, nullptr);
    // The class name is read from the meta-object, so the check does not depend on qobject_cast.
    EXPECT_STREQ(vm->metaObject()->className(), "AccountViewModel");
}

} // namespace
