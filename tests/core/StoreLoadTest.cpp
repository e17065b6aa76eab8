/*
 * Tests of StoreLoad, a reader that a BaseViewModel page owns. It runs a function against the
 * LocalDatabase and hands back an optional result, setting the page's busy state while it runs. A
 * load that a newer one on the same StoreLoad overtakes, or that outlives a sign-out or its page,
 * gives nullopt. A failing read gives nullopt and is recorded by CrashReporter, while ReadOrThrow
 * passes a kept load's error to its caller. Shared futures hold a read open so that the overtaking
 * event lands while it is still reading.
 */
#include "core/StoreLoad.h"
#include "data/orm/DatabaseError.h"
#include "platform/services/CrashReporter.h"
#include "tools/common/TaskWait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace {

class Page : public BaseViewModel
{
public:
    // The StoreLoad is given its page, whose IsBusy the tests check.
    StoreLoad load{this};
};

QList<RecordRow> Records(LocalDatabase& db)
{
    return db.GetAllRecords();
}

class StoreLoadTest : public ::testing::Test
{
protected:
    // A fresh store holding one record, so every successful read returns exactly one row.
    void SetUp() override
    {
        database = std::make_unique<LocalDatabase>(folder.filePath(QStringLiteral("store.db3")));
        SyncService::UseDatabase(database.get());
        RecordRow row;
        row.Number = QStringLiteral("R1");
        database->InsertRecord(row);
    }
    // Unregisters the store before the fixture's database is destroyed.
    void TearDown() override
    {
        SyncService::UseDatabase(nullptr);
        StoreReader().Close();
    }

    // Declared before the database, so the database is destroyed before its folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<LocalDatabase> database;
};

TEST_F(StoreLoadTest, ALoadOvertakenByANewerOneGivesNothingAndTheNewerEndsTheBusyState)
{
    Page page;
    std::promise<void> release;
    auto released = release.get_future().share();
    auto first = page.load.Read<QList<RecordRow>>([released](LocalDatabase& db) {
        released.wait(); // still reading when the newer load starts
        return db.GetAllRecords();
    });
    auto second = page.load.Read<QList<RecordRow>>(Records);
    EXPECT_TRUE(page.IsBusy());
    release.set_value();
    // The overtaken load gives nothing even though its read completes.
    EXPECT_EQ(TaskWait::Run(std::move(first), 10'000), std::nullopt);
    const auto rows = TaskWait::Run(std::move(second), 10'000);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->size(), 1);
    // The busy state ends only when the newer load finishes.
    EXPECT_FALSE(page.IsBusy());
    EXPECT_FALSE(page.load.IsLoading());
}

TEST_F(StoreLoadTest, AFailingReadIsRecordedAndEndsTheBusyState)
{
    QTemporaryDir records;
    const QString path = records.filePath(QStringLiteral("crash-records.jsonl"));
    // Failures are recorded to a file in a temporary folder, and collection is switched off again
    // after the read.
    CrashReporter::Instance().SetRecordPath(path);
    CrashReporter::Instance().SetCollectionEnabled(true);
    Page page;
    auto failing = page.load.Read<int>([](LocalDatabase& db) -> int {
        db.Connection().Exec("SELECT * FROM \"NoSuchTable\"");
        return 1;
    });
    EXPECT_EQ(TaskWait::Run(std::move(failing), 10'000), std::nullopt);
    CrashReporter::Instance().SetCollectionEnabled(false);
    CrashReporter::Instance().SetRecordPath({});
    EXPECT_FALSE(page.IsBusy());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The record names the missing table from the failed statement.
    EXPECT_TRUE(file.readAll().contains("NoSuchTable"));
}

TEST_F(StoreLoadTest, ALoadThatEndsAfterSignOutOrAfterItsPageGivesNothing)
{
    Page page;
    std::promise<void> release;
    auto released = release.get_future().share();
    auto signedOut = page.load.Read<QList<RecordRow>>([released](LocalDatabase& db) {
        released.wait();
        return db.GetAllRecords();
    });
    // Signing out while the read is still blocked.
    SessionGeneration::Advance();
    release.set_value();
    EXPECT_EQ(TaskWait::Run(std::move(signedOut), 10'000), std::nullopt);

    auto closed = std::make_unique<Page>();
    std::promise<void> release2;
    auto released2 = release2.get_future().share();
    auto orphaned = closed->load.Read<QList<RecordRow>>([released2](LocalDatabase& db) {
        released2.wait();
        return db.GetAllRecords();
    });
    closed.reset(); // the page closes while its rows are read
    release2.set_value();
    EXPECT_EQ(TaskWait::Run(std::move(orphaned), 10'000), std::nullopt);
}

// The caller's own handling of a failed read: a kept load throws its error, a dropped one gives
// nothing and throws nothing.
TEST_F(StoreLoadTest, ReadOrThrowHandsAKeptLoadsErrorToItsCaller)
{
    const auto failing = [](LocalDatabase& db) -> int {
        db.Connection().Exec("SELECT * FROM \"NoSuchTable\"");
        return 1;
    };
    Page page;
    auto kept = page.load.ReadOrThrow<int>(failing);
    // A load that is not overtaken rethrows the store's error, and the busy state still ends.
    EXPECT_THROW(TaskWait::Run(std::move(kept), 10'000), DatabaseError);
    EXPECT_FALSE(page.IsBusy());

    std::promise<void> release;
    auto released = release.get_future().share();
    auto overtaken = page.load.ReadOrThrow<int>([released, failing](LocalDatabase& db) {
        released.wait();
        return failing(db);
    });
    auto newer = page.load.ReadOrThrow<int>([](LocalDatabase&) { return 2; });
    release.set_value();
    // The overtaken load fails in its read, yet gives nullopt instead of throwing.
    EXPECT_EQ(TaskWait::Run(std::move(overtaken), 10'000), std::nullopt);
    EXPECT_EQ(TaskWait::Run(std::move(newer), 10'000), 2);
}

} // namespace
