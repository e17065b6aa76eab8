/*
 * Starts the whole application through AppFixture and checks what start-up decides: the theme
 * palette from FC_APPEARANCE, a shell bar that keeps following the appearance while running, the
 * language from FC_LANGUAGE, the first page from the sign-in flag, and the launch through
 * AppDelegate. Environment values only take effect after PlatformInfo reloads and a new Launch
 * runs, so each case sets, reloads, then relaunches.
 */
#include "AppFixture.h"

#include "app/ios/AppDelegate.h"
#include "core/Theme.h"
#include "data/Formats.h"
#include "ui/shared/charts/ChartTexts.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

namespace {

class AppStart : public AppFixture
{
protected:
    // PlatformInfo reads the variable only on Reload, and the theme is set at start-up, so this
    // must come before Launch; TearDown unsets it and reloads again.
    void UseAppearance(const char* value)
    {
        qputenv("FC_APPEARANCE", value);
        PlatformInfo::Instance()->Reload();
    }
};

TEST_F(AppStart, ThemeFollowsTheRequestedAppearance)
{
    struct Case { const char* appearance; QString surface, secondary, card, primaryText, page; };
    // Appearances "0" and "1" expect the same palette and "2" another; names are compared as
    // QColor::name writes them, lowercase #rrggbb.
    const Case cases[] = {
        {"0", "#ffffff", "#ebecef", "#ffffff", "#333942", "#ebecef"},
        {"1", "#ffffff", "#ebecef", "#ffffff", "#333942", "#ebecef"},
        {"2", "#303030", "#4a515e", "#4a515e", "#ebecef", "#303030"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appearance);
        UseAppearance(c.appearance);
        Launch();
        Theme* theme = Theme::Instance();
        EXPECT_EQ(theme->SurfaceColor().name(), c.surface);
        EXPECT_EQ(theme->SecondarySurfaceColor().name(), c.secondary);
        EXPECT_EQ(theme->CardSurfaceColor().name(), c.card);
        EXPECT_EQ(theme->PrimaryTextColor().name(), c.primaryText);
        EXPECT_EQ(theme->PageBackgroundColor().name(), c.page);
        scene->SavePng(QStringLiteral("login-appearance-%1").arg(QLatin1String(c.appearance)));
    }
    // The light label colour is the charts' text colour.
    UseAppearance("1");
    Launch();
    EXPECT_EQ(Theme::Instance()->LabelTextColor(), QColor::fromString(ChartTexts::ChartTextColorText));
}

// The shell's bar takes the appearance colour, which follows the appearance while the app runs;
// the eight theme keys keep what start-up wrote.
TEST_F(AppStart, ShellBarFollowsTheAppearanceWhileRunning)
{
    UseAppearance("1");
    MarkSignedIn();
    Launch();
    QQuickItem* shell = nullptr;
    // The predicate keeps the found item in shell, so the loop below reads that same item each
    // time.
    ASSERT_TRUE(quicktest::WaitFor([&] { return (shell = scene->FindItem(QStringLiteral("appShell"))) != nullptr; }));
    // Taken once before the loop: changing the appearance at run time must leave this theme key as
    // start-up wrote it.
    const QColor surface = Theme::Instance()->SurfaceColor();
    struct Case { int appearance; const char* bar; };
    // Light and Unspecified give the same bar colour, Dark another; no relaunch happens between
    // cases.
    const Case cases[] = {{PlatformInfo::Dark, "#303030"}, {PlatformInfo::Light, "#f95724"}, {PlatformInfo::Unspecified, "#f95724"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appearance);
        PlatformInfo::Instance()->SetRequestedAppearance(c.appearance);
        EXPECT_EQ(shell->property("backgroundColor").value<QColor>().name(), c.bar);
        // A point near the top-right corner of the default 390-wide window, so the drawn pixels
        // are checked and not only the property.
        EXPECT_EQ(scene->Pixel({380, 4}).name(), c.bar);
        EXPECT_EQ(Theme::Instance()->SurfaceColor(), surface);
    }
}

TEST_F(AppStart, LanguageFollowsThePlatformCode)
{
    // "DE" is kept as Language() but is not "de", so it gets the primary texts, as the screenshot
    // name after the loop records.
    for (const char* code : {"de", "en", "fr", "DE"}) {
        qputenv("FC_LANGUAGE", code);
        PlatformInfo::Instance()->Reload();
        Launch();
        EXPECT_EQ(Localization::Language(), QString::fromLatin1(code));
        EXPECT_EQ(Localization::Current(), QLatin1String(code) == QLatin1String("de") ? Localization::AlternateTexts()
                                                                                     : Localization::PrimaryTexts());
        auto* logIn = scene->FindItem(QStringLiteral("logInButton"));
        ASSERT_NE(logIn, nullptr);
        EXPECT_EQ(logIn->property("text").toString(), Localization::Current()->LogInText);
    }
    scene->SavePng(QStringLiteral("login-language-de-uppercase-is-primary"));
}

TEST_F(AppStart, FirstPageFollowsTheSignInFlagAndTheFirstAppStaysTheInstance)
{
    Launch();
    EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
    EXPECT_EQ(App::Instance(), app.get());
    // A second App on the same engine, alive to the test's end, does not take over Instance.
    App second(scene->Engine());
    EXPECT_EQ(App::Instance(), app.get());

    MarkSignedIn();
    scene.reset();
    app.reset();
    Launch();
    EXPECT_EQ(app->MainPage(), App::AppShellUrl);
    EXPECT_EQ(App::Instance(), app.get());
}

TEST_F(AppStart, DeviceHeadLaunchesThroughTheDelegate)
{
    AppDelegate delegate;
    native::Application application(*qGuiApp);
    // With an empty option set the delegate loads the app into Forms::Engine, whose root objects
    // must then be non-empty.
    ASSERT_TRUE(delegate.FinishedLaunching(application, {}));
    EXPECT_TRUE(SegmentedControlPlatform::IsInitialised());
    ASSERT_NE(delegate.LoadedApplication(), nullptr);
    EXPECT_EQ(App::Instance(), delegate.LoadedApplication());
    ASSERT_FALSE(Forms::Engine().rootObjects().isEmpty());
    EXPECT_EQ(delegate.LoadedApplication()->MainPage(), App::LoginPageUrl);
}

// The first frame does not wait for the store: its tidy-up at start (the entries of a form
// that never saved) runs once the log-in page is on screen.
TEST_F(AppStart, TheStoreOpensAfterTheFirstFrame)
{
    RecordEntryRow orphan;
    // An entry carrying the no-number marker stands for a form that never saved, which the
    // start-up tidy-up removes.
    orphan.RecordNumber = Formats::NoNumberMarker;
    orphan.RecordLocalNumber = 9;
    database->InsertEntry(orphan);
    AppDelegate delegate;
    native::Application application(*qGuiApp);
    ASSERT_TRUE(delegate.FinishedLaunching(application, {}));
    auto* window = qobject_cast<QQuickWindow*>(Forms::Engine().rootObjects().value(0));
    ASSERT_NE(window, nullptr);
    bool shown = false;
    // Connected after launch returns; the test needs only that some frame was swapped by the time
    // the wait ends.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { shown = true; });
    // Still pending right after FinishedLaunching returns, so the tidy-up did not run inside it.
    EXPECT_EQ(database->CountPendingEntries(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return database->CountPendingEntries() == 0; }, 10000));
    EXPECT_TRUE(shown);
    EXPECT_EQ(delegate.LoadedApplication()->MainPage(), App::LoginPageUrl);
}

} // namespace
