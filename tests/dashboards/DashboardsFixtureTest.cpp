#include "DashboardsFixture.h"

#include "data/RoleScope.h"

namespace {

using DashboardsTest = DashboardsFixture;

// The demo users cover every dashboard scope, so the page tests can sign in as each.
TEST_F(DashboardsTest, DemoUsersSignInWithTheirScopes)
{
    struct Case { const char* user; QList<int> countLevels; };
    const Case cases[] = {{"alex", {1, 2, 3}}, {"blair", {2, 3}}, {"casey", {3}}, {"drew", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        StartSignedInAs(QString::fromUtf8(c.user));
        const RoleScope::Viewer viewer = RoleScope::Viewer::Current();
        EXPECT_EQ(RoleScope::Levels(RoleScope::Board::CountDashboard, viewer.foldedRole), c.countLevels);
        EXPECT_EQ(viewer.userId, DemoUser(QString::fromUtf8(c.user)).account.Id);
        EXPECT_EQ(Clock::Now(), Noon());
    }
}

} // namespace
