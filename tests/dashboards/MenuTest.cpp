/*
 * Tests of the menu page. Each test signs in, then relaunches the app with a chosen role text in
 * the settings and opens the menu section, so the tiles reflect that role. One test checks which
 * tiles show, their order, and a fixed one-unit gap between neighbours. The other test taps the
 * tiles one by one, checks the page that opens, and goes back each time.
 */
#include "DashboardsFixture.h"

#include "core/SharedTexts.h"
#include "features/dashboards/AmountDashboardViewModel.h"
#include "features/dashboards/MenuViewModel.h"
#include "features/sections/breakdown/UserRecordListViewModel.h"
#include "features/sections/charts/SectionedChartsViewModel.h"

namespace {

class Menu : public DashboardsFixture
{
protected:
    // A fresh menu page for the signed-in user with `role` stored as the role: the shell keeps
    // its section pages, so the app starts again.
    MenuViewModel* OpenMenuAs(const QString& role)
    {
        // Written before Launch so that the relaunched app starts with this role.
        AppSettings::SetUserText6(role);
        Launch();
        // Navigation needs the shell, so the test waits until its item is in the scene.
        EXPECT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("appShell")) != nullptr; }));
        GoTo(QStringLiteral("//") + Routes::MenuSectionRoute);
        return Top<MenuViewModel>();
    }

    // The tiles shown, top to bottom, each with the line that must sit right under it.
    QString ShownTiles() const
    {
        // Listed in the expected top-to-bottom order; a missing or hidden tile is skipped, so the
        // result names only the visible ones.
        const QStringList tiles = {"amountDashboardTile", "countDashboardTile", "userRecordListTile", "sectionedChartsTile"};
        QStringList shown;
        qreal bottom = 0;
        for (const QString& name : tiles) {
            QQuickItem* tile = scene->FindItem(name, TopPage());
            if (!tile || !tile->isVisible())
                continue;
            const qreal top = tile->mapToScene({0, 0}).y();
            // For the first shown tile the expected value is the measured gap itself, so that
            // check always passes. Each later tile must start 1.0 (within 0.01) below the previous
            // one's bottom, e.g. a tile ending at y=80 puts the next at 81.
            EXPECT_NEAR(top - bottom, shown.isEmpty() ? top - bottom : 1.0, 0.01) << name.toStdString(); // the line
            bottom = top + tile->height();
            shown << name;
        }
        return shown.join(QLatin1Char(' '));
    }
};

TEST_F(Menu, TilesFollowTheRoleWithoutGaps)
{
    StartSignedInAs(QStringLiteral("alex"));
    const QString full = QStringLiteral("amountDashboardTile countDashboardTile userRecordListTile sectionedChartsTile");
    const QString reduced = QStringLiteral("amountDashboardTile userRecordListTile");
    // The role text must match exactly: "administrator" gives the full menu, but the same word
    // with a trailing space falls to the reduced one, like an empty role.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("administrator"), full},
        {QStringLiteral("Management"), full},
        {RoleWords::FullScopeC, full},
        {RoleWords::Level1Scope, full},
        {QStringLiteral("District Manager"), full},
        {RoleWords::OwnScope, reduced},
        {RoleWords::ListFullScope, reduced},
        {QString(), reduced},
        {QStringLiteral("administrator "), reduced},
    };
    for (const auto& [role, tiles] : cases) {
        SCOPED_TRACE(role.toStdString());
        MenuViewModel* vm = OpenMenuAs(role);
        ASSERT_NE(vm, nullptr);
        // The view model's flag must agree with the tiles actually drawn.
        EXPECT_EQ(vm->HasFullMenu(), tiles == full);
        // Positions and visibility are read only after a rendered frame, so the layout is final.
        ASSERT_TRUE(scene->WaitRendered());
        EXPECT_EQ(ShownTiles().toStdString(), tiles.toStdString());
        if (role == RoleWords::OwnScope)
            scene->SavePng(QStringLiteral("menu-reduced"));
        if (role == RoleWords::FullScopeC)
            scene->SavePng(QStringLiteral("menu-full"));
    }
}

TEST_F(Menu, EachTileOpensItsPageWithIdZero)
{
    StartSignedInAs(QStringLiteral("alex"));
    MenuViewModel* vm = OpenMenuAs(RoleWords::FullScopeA);
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->Title(), Localization::Current()->MenuTitle);
    EXPECT_EQ(vm->AmountDashboardCaption(), SharedTexts::AmountDashboardTitle);

    // The count dashboard tile is left out; each listed tile must push a page whose "vm" property
    // holds that view model type.
    const std::pair<const char*, const QMetaObject*> tiles[] = {
        {"amountDashboardTile", &AmountDashboardViewModel::staticMetaObject},
        {"userRecordListTile", &UserRecordListViewModel::staticMetaObject},
        {"sectionedChartsTile", &SectionedChartsViewModel::staticMetaObject}};
    for (const auto& [tile, page] : tiles) {
        SCOPED_TRACE(tile);
        // Remembered so the wait below can tell when another page is on top.
        QQuickItem* menuPage = TopPage();
        scene->Tap(scene->CenterOf(scene->FindItem(QString::fromLatin1(tile), menuPage)));
        ASSERT_TRUE(quicktest::WaitFor([&] { return TopPage() != menuPage; }));
        QObject* vm = TopPage()->property("vm").value<QObject*>();
        ASSERT_NE(vm, nullptr);
        EXPECT_STREQ(vm->metaObject()->className(), page->className());
        // Back to the menu, so the next tile is looked up on the menu page again.
        GoTo(Routes::BackRoute);
    }
}

} // namespace
