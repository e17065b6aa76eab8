#include "AppFixture.h"
#include "data/RoleScope.h"

#include "tools/common/TaskWait.h"

#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace {

using Kind = RecordingDialogService::Kind;

// The app's data folder points into the test's own folder (HOME), where each case damages the
// store before the app starts.
class StoreErrors : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        SyncService::UseDatabase(nullptr); // the app opens its own store, as on a phone
        oldHome = qgetenv("HOME");
    }

    void TearDown() override
    {
        if (!mounted.isEmpty())
            umount2(mounted.toLocal8Bit().constData(), MNT_DETACH);
        qputenv("HOME", oldHome);
        AppFixture::TearDown();
    }

    // A fresh app data folder on a fresh home; answers the store's path.
    QString FreshStorePath(const QString& name)
    {
        const QString home = dir.filePath(name);
        QDir().mkpath(home);
        qputenv("HOME", home.toUtf8());
        return LocalDatabase::DefaultPath();
    }

    void UseLanguage(const char* code)
    {
        qputenv("FC_LANGUAGE", code);
        PlatformInfo::Instance()->Reload();
    }

    // A small file system of its own (root only): full or read-only at will.
    bool MountScratch(const QString& folder, const char* options)
    {
        if (geteuid() != 0 || mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options) != 0)
            return false;
        mounted = folder;
        return true;
    }

    void CheckOneAlert(const QString& path, const char* language)
    {
        ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.CallsOf(Kind::Alert).isEmpty(); }));
        quicktest::WaitFor([] { return false; }, 200); // nothing more follows
        const auto alerts = dialogs.CallsOf(Kind::Alert);
        ASSERT_EQ(alerts.size(), 1);
        const QString& text = QLatin1String(language) == QLatin1String("de") ? App::StoreErrorAlertAlternate
                                                                              : App::StoreErrorAlert;
        EXPECT_TRUE(alerts[0].message.startsWith(text.section(QStringLiteral("%1"), 0, 0))) << alerts[0].message.toStdString();
        EXPECT_TRUE(alerts[0].message.contains(path)) << alerts[0].message.toStdString();
        EXPECT_EQ(alerts[0].title, App::Name);
    }

    QByteArray oldHome;
    QString mounted;
};

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A store written by a later version of the app.
void WriteNewerStore(const QString& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(StoreErrors, ADamagedStoreAtStartShowsOneAlertAndIsLeftAsItWas)
{
    const QByteArray garbage = QByteArray("not a database at all ").repeated(200);
    for (const char* language : {"en", "de"}) {
        UseLanguage(language);
        struct Case
        {
            const char* name;
            std::function<void(const QString&)> damage;
        };
        const Case cases[] = {
            {"corrupt", [&](const QString& path) { WriteFile(path, garbage); }},
            {"newer", &WriteNewerStore},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + language);
            const QString path = FreshStorePath(QStringLiteral("%1-%2").arg(QLatin1String(c.name), QLatin1String(language)));
            c.damage(path);
            QFile before(path);
            ASSERT_TRUE(before.open(QIODevice::ReadOnly));
            const QByteArray bytes = before.readAll();
            dialogs.calls.clear();
            Launch();
            CheckOneAlert(path, language);
            QFile after(path);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), bytes); // overwritten by nothing
        }
    }
}

TEST_F(StoreErrors, AReadOnlyOrFullFolderShowsOneAlert)
{
    for (const char* options : {"size=16k", "ro"}) {
        SCOPED_TRACE(options);
        const QString path = FreshStorePath(QString::fromLatin1(options));
        const QString folder = QFileInfo(path).absolutePath();
        if (!MountScratch(folder, options)) {
            if (geteuid() == 0)
                GTEST_SKIP() << "root without the right to mount: permissions do not stop root";
            // Without root, a folder without write permission stands for both.
            ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        dialogs.calls.clear();
        Launch();
        CheckOneAlert(path, "en");
        if (!mounted.isEmpty())
            umount2(std::exchange(mounted, {}).toLocal8Bit().constData(), MNT_DETACH);
    }
}

TEST_F(StoreErrors, AFailingWriteShowsOneAlertWhileDownloadFailuresStaySilent)
{
    // Every insert fails as on a full disk, for the page's store and the sync's writer alike.
    const QString path = FreshStorePath(QStringLiteral("failing"));
    {
        LocalDatabase prepared(path);
        for (const char* table : {"RecordRow", "LookupCRow"})
            prepared.Connection().Exec(std::string("CREATE TRIGGER \"full_") + table + "\" BEFORE INSERT ON \"" + table +
                                       "\" BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    }
    Launch();
    quicktest::WaitFor([] { return false; }, 200);
    EXPECT_TRUE(dialogs.CallsOf(Kind::Alert).isEmpty()); // the store opens

    // The downloads go out with a signed-in user's credentials.
    const SampleServer::User alex = server->UserWithRole(RoleWords::FullScopeA);
    AppSettings::SetUserCode(alex.account.Code);
    AppSettings::SetPassword(alex.password);
    ApiClient::SetSignedInUserName(alex.name);
    server->InjectFault(QStringLiteral("/api/"), SampleServer::Fault::ErrorStatus, 500);
    EXPECT_EQ(TaskWait::Run(SyncService::DownloadLookupB(), 30000), 0);
    quicktest::WaitFor([] { return false; }, 200);
    EXPECT_TRUE(dialogs.CallsOf(Kind::Alert).isEmpty()); // a failed download says nothing

    server->ClearFaults();
    EXPECT_EQ(TaskWait::Run(SyncService::DownloadLookupC(), 30000), 0); // the sync writer's write
    CheckOneAlert(path, "en");
    RecordRow row;
    EXPECT_THROW(SyncService::Database().InsertRecord(row), DatabaseError); // a page's save
    CheckOneAlert(path, "en"); // still the one

    // In a later start, a page's failing save raises it too.
    dialogs.calls.clear();
    Launch();
    quicktest::WaitFor([] { return false; }, 200);
    EXPECT_THROW(SyncService::Database().InsertRecord(row), DatabaseError);
    CheckOneAlert(path, "en");
}

} // namespace
