#include "AppFixture.h"
#include "data/RoleScope.h"

#include "core/LoginViewModel.h"
#include "tools/common/TaskWait.h"

#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <iostream>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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
        Unmount();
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

    // A read-only file in a writable folder (root: a read-only bind mount of the file itself).
    bool MakeFileReadOnly(const QString& path)
    {
        if (geteuid() != 0)
            return QFile::setPermissions(path, QFile::ReadOwner);
        const QByteArray file = path.toLocal8Bit();
        if (mount(file.constData(), file.constData(), nullptr, MS_BIND, nullptr) != 0)
            return false;
        mounted = path;
        return mount(nullptr, file.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }

    void Unmount()
    {
        if (!mounted.isEmpty())
            umount2(std::exchange(mounted, {}).toLocal8Bit().constData(), MNT_DETACH);
    }

    // Exactly one alert: the lead, the file and the cause in the current language, then at
    // most SQLite's own message in brackets.
    void CheckOneAlert(const QString& path, const QString& cause)
    {
        ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.CallsOf(Kind::Alert).isEmpty(); }));
        quicktest::WaitFor([] { return false; }, 200); // nothing more follows
        const auto alerts = dialogs.CallsOf(Kind::Alert);
        ASSERT_EQ(alerts.size(), 1);
        const QString expected = Localization::Current()->StoreAlertText + QStringLiteral("\n\n") + path + QLatin1Char('\n');
        const QString& message = alerts[0].message;
        EXPECT_TRUE(message.startsWith(expected + cause)) << message.toStdString();
        static const QRegularExpression sqliteWords(QStringLiteral("^( \\([^\n]*\\))?$"));
        EXPECT_TRUE(sqliteWords.match(message.mid(expected.size() + cause.size())).hasMatch()) << message.toStdString();
        EXPECT_EQ(alerts[0].title, App::Name);
    }

    QByteArray oldHome;
    QString mounted;
};

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A store written by a later version of the app.
bool WriteNewerStore(const QString& path)
{
    sqlite3* db = nullptr;
    const bool written = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
                         && sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return written;
}

// Every cause the alert explains, from a real failure at start, in both languages.
TEST_F(StoreErrors, EachFailureAtStartShowsOneAlertInTheUsersLanguage)
{
    const QByteArray garbage = QByteArray("not a database at all ").repeated(200);
    struct Case
    {
        const char* name;
        QString LocalizedTexts::*cause;
        // Runs before the app starts; false where this machine cannot make the failure.
        std::function<bool(const QString& path)> damage;
        bool leftAsItWas = false; // the file's bytes are unchanged after
    };
    const Case cases[] = {
        {"corrupt", &LocalizedTexts::StoreDamagedText, [&](const QString& path) { return WriteFile(path, garbage); }, true},
        {"newer", &LocalizedTexts::StoreNewerVersionText, &WriteNewerStore, true},
        {"read-only file", &LocalizedTexts::StoreReadOnlyText,
         [&](const QString& path) {
             {
                 LocalDatabase good(path);
             }
             return MakeFileReadOnly(path);
         },
         true},
        {"read-only folder", &LocalizedTexts::StoreReadOnlyText,
         [&](const QString& path) {
             const QString folder = QFileInfo(path).absolutePath();
             // Permissions do not stop root: root needs a read-only mount.
             return MountScratch(folder, "ro")
                    || (geteuid() != 0 && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
         }},
        {"full", &LocalizedTexts::StoreFullText,
         [&](const QString& path) { return MountScratch(QFileInfo(path).absolutePath(), "size=16k"); }},
        {"not a file", &LocalizedTexts::StoreInputOutputText, [](const QString& path) { return QDir().mkpath(path); }},
    };
    for (const char* language : {"en", "de"}) {
        UseLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + language);
            const QString path = FreshStorePath(QStringLiteral("%1-%2").arg(QLatin1String(c.name), QLatin1String(language)));
            if (!c.damage(path)) {
                std::cout << "[ SKIPPED  ] " << c.name << ": this machine cannot make that failure\n";
                continue;
            }
            QByteArray bytes;
            if (c.leftAsItWas) {
                QFile before(path);
                ASSERT_TRUE(before.open(QIODevice::ReadOnly));
                bytes = before.readAll();
            }
            dialogs.calls.clear();
            Launch();
            CheckOneAlert(path, Localization::Current()->*c.cause);
            scene.reset(); // the app closes its store before the file goes back to normal
            app.reset();
            Unmount();
            if (c.leftAsItWas) {
                QFile after(path);
                ASSERT_TRUE(after.open(QIODevice::ReadOnly));
                EXPECT_EQ(after.readAll(), bytes); // overwritten by nothing
            }
        }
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
    CheckOneAlert(path, Localization::Current()->StoreOtherText);
    RecordRow row;
    EXPECT_THROW(SyncService::Database().InsertRecord(row), DatabaseError); // a page's save
    CheckOneAlert(path, Localization::Current()->StoreOtherText); // still the one

    // In a later start, a page's failing save raises it too.
    dialogs.calls.clear();
    Launch();
    quicktest::WaitFor([] { return false; }, 200);
    EXPECT_THROW(SyncService::Database().InsertRecord(row), DatabaseError);
    CheckOneAlert(path, Localization::Current()->StoreOtherText);
}

// The store fails the sign-in's clear of another account's rows, damaged since before the start
// or full since after it: the user sees one alert, the sign-in's, holding the store's sentence
// in the user's language and not the file's path; the store's own alert for the same failure
// does not follow.
TEST_F(StoreErrors, ASignInThatTheStoreFailsShowsOneTranslatedAlertWithoutThePath)
{
    const SampleServer::User blair = server->UserWithRole(RoleWords::Level1Scope);
    const SampleServer::User casey = server->UserWithRole(RoleWords::Level2Scope);
    const QByteArray garbage = QByteArray("not a database at all ").repeated(200);
    struct Case
    {
        const char* name;
        QString LocalizedTexts::*cause;
        std::function<bool(const QString& path)> beforeStart;
        std::function<bool(const QString& path)> afterStart;
    };
    const Case cases[] = {
        {"damaged", &LocalizedTexts::StoreDamagedText, [&](const QString& path) { return WriteFile(path, garbage); },
         [](const QString&) { return true; }},
        {"full", &LocalizedTexts::StoreFullText,
         [&](const QString& path) {
             if (!MountScratch(QFileInfo(path).absolutePath(), "size=1m"))
                 return false;
             // Blair's rows, left by a sign-out that did not finish.
             LocalDatabase store(path);
             RecordRow row;
             row.Number = QStringLiteral("P-1");
             row.IsUploaded = false;
             store.InsertRecord(row);
             AppSettings::SetUserId(blair.account.Id);
             AppSettings::SetStoreAccountId(blair.account.Id);
             return true;
         },
         [](const QString& path) {
             QFile filler(QFileInfo(path).absolutePath() + QStringLiteral("/filler"));
             if (!filler.open(QIODevice::WriteOnly))
                 return false;
             const QByteArray block(4096, 'x');
             while (filler.write(block) == block.size() && filler.flush()) {
             }
             return true;
         }},
    };
    for (const char* language : {"en", "de"}) {
        UseLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + language);
            const QString path = FreshStorePath(QStringLiteral("sign-in-%1-%2").arg(QLatin1String(c.name), QLatin1String(language)));
            if (!c.beforeStart(path)) {
                std::cout << "[ SKIPPED  ] " << c.name << ": this machine cannot make that failure\n";
                continue;
            }
            AppSettings::SetLoginRequired(true);
            Launch();
            ASSERT_EQ(app->MainPage(), App::LoginPageUrl);
            ASSERT_TRUE(c.afterStart(path));
            quicktest::WaitFor([] { return false; }, 200); // an alert of the start came before
            dialogs.calls.clear();

            SignInWith(casey.name, casey.password);
            ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.CallsOf(Kind::Alert).isEmpty(); }, 10000));
            quicktest::WaitFor([] { return false; }, 300); // nothing more follows
            const auto alerts = dialogs.CallsOf(Kind::Alert);
            ASSERT_EQ(alerts.size(), 1);
            const LocalizedTexts& texts = *Localization::Current();
            EXPECT_EQ(alerts[0].message, texts.StoreAlertText + QStringLiteral("\n\n") + texts.*c.cause);
            EXPECT_FALSE(alerts[0].message.contains(QFileInfo(path).fileName()));
            EXPECT_EQ(alerts[0].title, LoginViewModel::SignInAlertTitle);
            EXPECT_FALSE(dialogs.loadingVisible);
            EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
            scene.reset();
            app.reset();
            Unmount();
        }
    }
}

} // namespace
