/*
 * Tests the process-wide PlatformInfo. Each value comes from the platform unless an FC_
 * environment variable overrides it, and Reload rereads them all. An override that is unreadable
 * or not positive falls back to the platform value. The requested appearance accepts a number or a
 * name, turns anything else into Unspecified, and emits AppearanceChanged only when the value
 * changes; DarkMode follows it.
 */
#include "platform/services/PlatformInfo.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// Every platform value can be forced by the environment; the appearance drives DarkMode.
namespace {

class PlatformInfoTest : public ::testing::Test
{
protected:
    // The instance is shared by every test, so each test clears all overrides and reloads, leaving
    // the platform defaults for the next test.
    void TearDown() override
    {
        for (const char* name : {"FC_PLATFORM", "FC_APPEARANCE", "FC_LANGUAGE", "FC_DISPLAY_WIDTH",
                                 "FC_DISPLAY_HEIGHT", "FC_DISPLAY_DENSITY"})
            qunsetenv(name);
        PlatformInfo::Instance()->Reload();
    }
};

TEST_F(PlatformInfoTest, DefaultsComeFromThePlatform)
{
    PlatformInfo* info = PlatformInfo::Instance();
    // These defaults expect the tests to run on a Linux host.
    EXPECT_EQ(info->PlatformName(), "linux");
    EXPECT_EQ(info->RequestedAppearance(), PlatformInfo::Unspecified);
    EXPECT_FALSE(info->DarkMode());
    EXPECT_EQ(info->LanguageCode().size(), 2) << info->LanguageCode().toStdString();
    EXPECT_GT(info->DisplayDensity(), 0);
}

TEST_F(PlatformInfoTest, EnvironmentOverridesEachValue)
{
    qputenv("FC_PLATFORM", "iOS");
    qputenv("FC_LANGUAGE", "de");
    qputenv("FC_DISPLAY_WIDTH", "1170");
    qputenv("FC_DISPLAY_HEIGHT", "2532");
    qputenv("FC_DISPLAY_DENSITY", "3");
    PlatformInfo* info = PlatformInfo::Instance();
    info->Reload();
    // The override "iOS" is accepted in any case and reported lower-case.
    EXPECT_EQ(info->PlatformName(), "ios");
    EXPECT_EQ(info->LanguageCode(), "de");
    EXPECT_EQ(info->DisplayWidth(), 1170);
    EXPECT_EQ(info->DisplayHeight(), 2532);
    EXPECT_EQ(info->DisplayDensity(), 3.0);

    qputenv("FC_DISPLAY_WIDTH", "wide"); // unreadable overrides fall back to the platform
    qputenv("FC_DISPLAY_DENSITY", "-2");
    info->Reload();
    EXPECT_NE(info->DisplayWidth(), 1170);
    EXPECT_GT(info->DisplayDensity(), 0);
}

TEST_F(PlatformInfoTest, AppearanceAndDarkMode)
{
    PlatformInfo* info = PlatformInfo::Instance();
    QSignalSpy changed(info, &PlatformInfo::AppearanceChanged);
    struct Case { const char* text; int appearance; };
    // A number and its name, in any case, give the same value. The empty text and the out-of-range
    // 7 both fall back to Unspecified (0).
    for (const Case c : {Case{"2", 2}, Case{"dark", 2}, Case{"1", 1}, Case{"Light", 1}, Case{"", 0}, Case{"7", 0},
                         Case{"0", 0}}) {
        qputenv("FC_APPEARANCE", c.text);
        info->Reload();
        EXPECT_EQ(info->RequestedAppearance(), c.appearance) << c.text;
        EXPECT_EQ(info->DarkMode(), c.appearance == 2) << c.text;
    }
    EXPECT_EQ(changed.count(), 3); // 0→2, 2→1, 1→0

    info->SetRequestedAppearance(PlatformInfo::Dark); // a live change from a device head
    EXPECT_TRUE(info->DarkMode());
    // 9 is out of range and is stored as Unspecified. Together with the line above this adds two
    // signals, 0→2 and 2→0, making five.
    info->SetRequestedAppearance(9);
    EXPECT_EQ(info->RequestedAppearance(), PlatformInfo::Unspecified);
    EXPECT_EQ(changed.count(), 5);
}

} // namespace
