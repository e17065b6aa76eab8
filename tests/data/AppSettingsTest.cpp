/*
 * Tests the stored application settings through AppSettings' static getters and setters. Each test
 * points Qt's user-scope INI settings at its own temporary folder and installs an in-memory secure
 * store. Restart flushes the settings file and copies it into a second temporary folder, so values
 * read after it come from what reached the disk. The tests cover the defaults, none against empty
 * texts, batched writes, the password kept in the secure store, session reset and the report
 * period and filter helpers.
 */
#include "data/AppSettings.h"
#include "data/Ticks.h"
#include "platform/services/SecureStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own settings folder and an in-memory secure store.
class AppSettingsTest : public ::testing::Test
{
protected:
    // QSettings::setPath only affects QSettings objects created after it, so the folder is chosen
    // before any AppSettings call in the test.
    void SetUp() override
    {
        UseFolder(folder.path());
        AppSettings::SetSecureStore(secure);
    }
    // The secure store is static state of AppSettings, so it is removed here and the next test
    // starts with its own store.
    void TearDown() override { AppSettings::SetSecureStore(nullptr); }

    static void UseFolder(const QString& path) { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path); }

    // What a new process would read: the settings file copied to a fresh folder.
    void Restart()
    {
        const QString file = AppSettings::Settings()->fileName();
        // sync first, so every write AppSettings still holds in memory is in the file before it is
        // copied.
        AppSettings::Settings()->sync();
        // The file may sit in a subfolder under the settings folder; keeping its relative path,
        // and creating that path with mkpath, lets the copy be found the same way under the new
        // folder.
        const QString relative = QDir(folder.path()).relativeFilePath(file);
        QDir(restarted.path()).mkpath(QFileInfo(relative).path());
        ASSERT_TRUE(QFile::copy(file, restarted.filePath(relative)));
        UseFolder(restarted.path());
    }

    QString SettingsFileText()
    {
        auto settings = AppSettings::Settings();
        settings->sync();
        QFile file(settings->fileName());
        // An unreadable file gives a null text, so a contains check on it is false.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
    QTemporaryDir restarted;
    std::shared_ptr<InMemorySecureStore> secure = std::make_shared<InMemorySecureStore>();
};

TEST_F(AppSettingsTest, FreshInstallGivesTheDefaults)
{
    // Numbers default to 0 and LoginRequired to true; the account texts below read as empty but
    // not null, while StoredTextA and StoredTextC read as none when never set.
    EXPECT_EQ(AppSettings::UserId(), 0);
    EXPECT_TRUE(AppSettings::LoginRequired());
    for (const QString& text : {AppSettings::UserCode(), AppSettings::UserText1(), AppSettings::Password(),
                                AppSettings::UserText7(), AppSettings::UserRole(), AppSettings::UserRoleB()}) {
        EXPECT_FALSE(text.isNull());
        EXPECT_TRUE(text.isEmpty());
    }
    EXPECT_TRUE(AppSettings::StoredTextA().isNull());
    EXPECT_TRUE(AppSettings::StoredTextC().isNull());
    EXPECT_EQ(AppSettings::SectionFilterIdA(), 0);
    EXPECT_EQ(AppSettings::SectionFilterIdB(), 0);
}

TEST_F(AppSettingsTest, NoneAndEmptyStayApartAcrossARestart)
{
    // A stores the empty text, B stores none and C a value; after the restart each must come back
    // as it went in, so none and empty are kept apart on disk.
    AppSettings::SetStoredTextA(QStringLiteral(""));
    AppSettings::SetStoredTextB(QString());
    AppSettings::SetStoredTextC(QStringLiteral("kept"));
    AppSettings::SetUserText3(QString()); // an absent account text reads back as the empty text
    AppSettings::SetUserId(41);
    AppSettings::SetLoginRequired(false);
    Restart();
    EXPECT_FALSE(AppSettings::StoredTextA().isNull());
    EXPECT_TRUE(AppSettings::StoredTextA().isEmpty());
    EXPECT_TRUE(AppSettings::StoredTextB().isNull());
    EXPECT_EQ(AppSettings::StoredTextC(), "kept");
    EXPECT_FALSE(AppSettings::UserText3().isNull());
    EXPECT_TRUE(AppSettings::UserText3().isEmpty());
    EXPECT_EQ(AppSettings::UserId(), 41);
    EXPECT_FALSE(AppSettings::LoginRequired());
}

// A batch's values read back at once and reach the file together, when the outermost batch
// ends; what a new process reads is the same as one setter at a time would have left.
TEST_F(AppSettingsTest, ABatchWritesItsValuesToTheFileOnceAtItsEnd)
{
    AppSettings::SetUserCode(QStringLiteral("before"));
    const QString file = AppSettings::Settings()->fileName();
    // Reads the raw file without sync, so it shows only what AppSettings itself has written; this
    // is what tells a pending batch from a written one.
    const auto onDisk = [&] {
        QFile raw(file);
        return raw.open(QIODevice::ReadOnly) ? QString::fromUtf8(raw.readAll()) : QString();
    };
    EXPECT_TRUE(onDisk().contains(QStringLiteral("before"))); // outside a batch: at once
    {
        AppSettings::Batch batch;
        AppSettings::SetUserCode(QStringLiteral("U-7"));
        AppSettings::SetUserId(7);
        AppSettings::SetStoredTextA(QStringLiteral(""));
        AppSettings::SetStoredTextB(QString());
        AppSettings::SetStoreAccountId(7);
        {
            AppSettings::Batch nested;
            AppSettings::SetUserText1(QStringLiteral("nested"));
            AppSettings::SetLoginRequired(false);
        }
        EXPECT_EQ(AppSettings::UserCode(), QStringLiteral("U-7"));
        EXPECT_EQ(AppSettings::UserText1(), QStringLiteral("nested"));
        EXPECT_EQ(AppSettings::StoreAccountId(), 7);
        // The nested batch has ended here, yet nothing reached the file, because the outer batch
        // is still open.
        EXPECT_TRUE(onDisk().contains(QStringLiteral("before")));
        EXPECT_FALSE(onDisk().contains(QStringLiteral("U-7")));
        EXPECT_FALSE(onDisk().contains(QStringLiteral("nested")));
    }
    // The outer batch's end wrote the values of both batches at once.
    EXPECT_TRUE(onDisk().contains(QStringLiteral("U-7")));
    Restart();
    EXPECT_EQ(AppSettings::UserCode(), QStringLiteral("U-7"));
    EXPECT_EQ(AppSettings::UserId(), 7);
    EXPECT_EQ(AppSettings::UserText1(), QStringLiteral("nested"));
    EXPECT_FALSE(AppSettings::LoginRequired());
    EXPECT_EQ(AppSettings::StoreAccountId(), 7);
    EXPECT_FALSE(AppSettings::StoredTextA().isNull());
    EXPECT_TRUE(AppSettings::StoredTextA().isEmpty());
    EXPECT_TRUE(AppSettings::StoredTextB().isNull());
}

TEST_F(AppSettingsTest, PasswordLivesOnlyInTheSecureStore)
{
    AppSettings::SetUserCode(QStringLiteral("jdoe"));
    AppSettings::SetPassword(QStringLiteral("s3cret-Pass"));
    EXPECT_EQ(AppSettings::Password(), "s3cret-Pass");
    // The secure store holds the password under the key "Password", and the settings file never
    // holds its text.
    EXPECT_EQ(secure->Read(QStringLiteral("Password")), "s3cret-Pass");
    EXPECT_FALSE(SettingsFileText().contains(QStringLiteral("s3cret")));

    // With no store installed, reading the password throws instead of returning a value.
    AppSettings::SetSecureStore(nullptr);
    EXPECT_THROW(AppSettings::Password(), std::logic_error); // never a fallback to the settings file
}

TEST_F(AppSettingsTest, ResetSessionKeepsFilterIdsAndTheReportPeriod)
{
    AppSettings::SetUserId(7);
    AppSettings::SetUserCode(QStringLiteral("c"));
    AppSettings::SetPassword(QStringLiteral("pw"));
    AppSettings::SetUserText6(QStringLiteral("all"));
    AppSettings::SetUserLevel1Id(3);
    AppSettings::SetUserLevel2Id(4);
    AppSettings::SetLoginRequired(false);
    AppSettings::SetStoredTextB(QStringLiteral("x"));
    AppSettings::SetSignInUserName(QStringLiteral("alex"));
    AppSettings::SetSectionFilterIdA(12);
    AppSettings::SetSectionFilterIdB(13);
    AppSettings::SetReportYear(2023);
    AppSettings::SetReportMonth(6);
    AppSettings::SetReportFilterA(QStringLiteral("A1"));

    // ResetSession clears the user, password, login and sign-in values, but keeps both section
    // filter ids, the report year and month and report filter A.
    AppSettings::ResetSession();

    EXPECT_TRUE(AppSettings::LoginRequired());
    EXPECT_EQ(AppSettings::UserId(), 0);
    EXPECT_EQ(AppSettings::UserLevel1Id(), 0);
    EXPECT_EQ(AppSettings::UserLevel2Id(), 0);
    EXPECT_TRUE(AppSettings::UserCode().isEmpty());
    EXPECT_TRUE(AppSettings::UserRole().isEmpty());
    EXPECT_TRUE(AppSettings::Password().isEmpty());
    // The reset also empties the password in the secure store, not only what AppSettings returns.
    EXPECT_TRUE(secure->Read(QStringLiteral("Password")).isEmpty());
    EXPECT_TRUE(AppSettings::StoredTextB().isNull());
    EXPECT_TRUE(AppSettings::SignInUserName().isEmpty());
    EXPECT_EQ(AppSettings::SectionFilterIdA(), 12);
    EXPECT_EQ(AppSettings::SectionFilterIdB(), 13);
    EXPECT_EQ(AppSettings::ReportYear(), 2023);
    EXPECT_EQ(AppSettings::ReportMonth(), 6);
    EXPECT_EQ(AppSettings::ReportFilterA(), "A1");
    // Puts the kept report values back to unset before the test ends.
    AppSettings::SetReportYear(0);
    AppSettings::SetReportMonth(0);
    AppSettings::SetReportFilterA({});
}

TEST_F(AppSettingsTest, EnsureReportPeriodFillsOnlyWhatIsUnset)
{
    // The fixed clock makes the current period July 2024.
    Clock::SetFixedNow(QDateTime(QDate(2024, 7, 9), QTime(12, 0)));
    struct Case { qint32 year, month, expectedYear, expectedMonth; };
    // Only a zero part is filled from the clock: (0, 0) becomes 2024/7, (2022, 0) keeps 2022 and
    // takes month 7, (0, 3) takes year 2024 and keeps month 3, and (2021, 11) is left as it is.
    const Case cases[] = {{0, 0, 2024, 7}, {2022, 0, 2022, 7}, {0, 3, 2024, 3}, {2021, 11, 2021, 11}};
    for (const Case& c : cases) {
        AppSettings::SetReportYear(c.year);
        AppSettings::SetReportMonth(c.month);
        AppSettings::EnsureReportPeriod();
        EXPECT_EQ(AppSettings::ReportYear(), c.expectedYear);
        EXPECT_EQ(AppSettings::ReportMonth(), c.expectedMonth);
    }
    AppSettings::SetReportYear(0);
    AppSettings::SetReportMonth(0);
    // An empty date-time releases the fixed clock for later tests.
    Clock::SetFixedNow({});
}

TEST_F(AppSettingsTest, ClearReportFiltersEmptiesCodesSelectionsAndThePeriod)
{
    AppSettings::SetReportYear(2023);
    AppSettings::SetReportMonth(6);
    AppSettings::SetReportFilterA(QStringLiteral("U1001"));
    AppSettings::SetReportFilterB(QStringLiteral("NORTH-01"));
    AppSettings::SetReportFilterC(QStringLiteral("NORTH"));
    UserAccountRow account;
    account.Code = QStringLiteral("U1001");
    // The selections are set so the clear can be seen to empty them; the account's code matches
    // filter A's text.
    AppSettings::SetFilterSelectionA(account);
    AppSettings::SetFilterSelectionB(LinkedItemRow{});
    AppSettings::SetFilterSelectionC(DualTextItemRow{});

    AppSettings::ClearReportFilters();

    // Cleared filter texts read as none, not as the empty text.
    EXPECT_TRUE(AppSettings::ReportFilterA().isNull());
    EXPECT_TRUE(AppSettings::ReportFilterB().isNull());
    EXPECT_TRUE(AppSettings::ReportFilterC().isNull());
    EXPECT_FALSE(AppSettings::FilterSelectionA());
    EXPECT_FALSE(AppSettings::FilterSelectionB());
    EXPECT_FALSE(AppSettings::FilterSelectionC());
    // The next user's dashboards open on the current month, not this user's.
    EXPECT_EQ(AppSettings::ReportYear(), 0);
    EXPECT_EQ(AppSettings::ReportMonth(), 0);
}

} // namespace
