#pragma once

#include "app/AppFixture.h"
#include "tests/HeldReader.h"

#include "core/Routes.h"
#include "data/records/Record.h"
#include "platform/toolkit/Navigation.h"

#include <QFile>

#include <optional>

// The signed-in application with the record pages: a demo user of the in-process sample server
// is stored as a finished sign-in leaves it (so uploads and downloads are answered), and the
// shell is up. Pages are opened by route and driven through their view models and QML.
class RecordsFixture : public AppFixture
{
protected:
    // Stores `user`'s account and password as a sign-in does and starts the app in its shell.
    void StartSignedInAs(const QString& user = QStringLiteral("alex"))
    {
        for (const SampleServer::User& demo : server->Users()) {
            if (demo.name != user)
                continue;
            ApiClient::SetSignedInUserName(demo.name);
            AppSettings::SetSignInUserName(demo.name);
            AppSettings::SetUserId(demo.account.Id);
            AppSettings::SetUserCode(demo.account.Code);
            AppSettings::SetUserText6(demo.account.Text6);
            AppSettings::SetUserText7(demo.account.Text7);
            AppSettings::SetUserLevel1Id(demo.account.Level1Id);
            AppSettings::SetUserLevel2Id(demo.account.Level2Id);
            AppSettings::SetPassword(demo.password);
            AppSettings::SetStoreAccountId(demo.account.Id);
            AppSettings::SetLoginRequired(false);
        }
        ASSERT_NE(AppSettings::UserId(), 0) << "no demo user " << user.toStdString();
        Launch();
        ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("appShell")) != nullptr; }));
    }

    // How many errors the crash reporter has recorded.
    static int CrashRecords()
    {
        QFile file(CrashReporter::Instance().RecordPath());
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

    // Runs a navigation text to its end.
    void GoTo(const QString& text) { quicktest::Await(Navigation::Current()->GoToAsync(text)); }

    QQuickItem* TopPage() const { return Navigation::Current()->CurrentPage(); }

    // The view model of the page on top, when it is a T.
    template <class T>
    T* Top() const
    {
        QQuickItem* page = TopPage();
        return page ? qobject_cast<T*>(page->property("vm").value<QObject*>()) : nullptr;
    }

    // Opens `route` while the store reader is held, types `search` into its page before the
    // page's read lands, then lets it land; answers the page's view model once `landed` holds.
    template <class T, class Landed>
    T* OpenAndSearchBeforeTheRead(const QString& route, const QString& search, Landed landed)
    {
        std::optional<HeldReader> reader(database->Path());
        GoTo(route);
        T* vm = Top<T>();
        if (!vm)
            return nullptr;
        vm->SetSearchText(search);
        reader.reset();
        return quicktest::WaitFor([&] { return landed(*vm); }) ? vm : nullptr;
    }

    // A main record of the signed-in user as the store keeps it; `number` none = unnumbered.
    RecordRow MakeRecord(const QString& textA, qint32 kind, std::optional<QString> number, bool dated = true,
                         bool uploaded = true)
    {
        RecordRow row;
        row.Number = number ? *number : QString();
        row.TextA = textA;
        row.ChoiceA = kind;
        row.UserId = AppSettings::UserId();
        row.RecordDate = QDateTime(QDate(2024, 5, 1), QTime(9, 0));
        if (dated)
            row.RecordDate2 = QDateTime(QDate(2024, 5, 2), QTime(10, 0));
        row.SavedAt = QDateTime(QDate(2024, 5, 3), QTime(11, 0));
        row.IsUploaded = uploaded;
        if (uploaded)
            row.UploadedAt = row.SavedAt;
        return row;
    }

    // Inserts rows into the app's store; answers them with their keys.
    QList<RecordRow> Store(QList<RecordRow> rows)
    {
        for (RecordRow& row : rows)
            database->InsertRecord(row);
        return rows;
    }
};
