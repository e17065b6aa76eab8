#include "ServerFixture.h"

#include "server/ApiContract.h"
#include "server/SessionGeneration.h"
#include "server/StoreThreads.h"

#include <QCoroFuture>

#include <future>
#include <thread>

namespace {

using TestAsync::Wait;

// Keeps the writer inside one write transaction until released, as a long list replace would.
class HeldTransaction
{
public:
    HeldTransaction(const QString& path, std::function<void(LocalDatabase&)> inside = {})
    {
        auto entered = std::make_shared<std::promise<void>>();
        auto release = m_release.get_future().share();
        m_done = StoreWriter().Run<int>(path, [entered, release, inside](LocalDatabase& db) {
            db.InTransaction([&] {
                if (inside)
                    inside(db);
                entered->set_value();
                release.wait();
            });
            return 1;
        });
        entered->get_future().wait();
    }

    void Release() { m_release.set_value(); }
    QFuture<int>& Done() { return m_done; }

private:
    std::promise<void> m_release;
    QFuture<int> m_done;
};

QCoro::Task<int> Await(QFuture<int> future)
{
    co_return co_await future;
}

class StoreWriterTest : public ServerFixture
{
};

TEST_F(StoreWriterTest, WorkRunsInOrderOffTheCallingThreadAndErrorsReachTheAwaiter)
{
    const auto caller = std::this_thread::get_id();
    QList<int> order;
    std::thread::id writer;
    auto first = StoreWriter().Run<int>(database->Path(), [&](LocalDatabase&) {
        writer = std::this_thread::get_id();
        order.append(1);
        return 1;
    });
    auto failing = StoreWriter().Run<int>(database->Path(), [&](LocalDatabase& db) -> int {
        order.append(2);
        db.Connection().Exec("INSERT INTO \"NoSuchTable\" VALUES (1)");
        return 2;
    });
    auto third = StoreWriter().Run<int>(database->Path(), [&](LocalDatabase&) {
        order.append(3);
        return 3;
    });
    EXPECT_EQ(Wait(Await(first)), 1);
    EXPECT_THROW(Wait(Await(failing)), DatabaseError);
    EXPECT_EQ(Wait(Await(third)), 3);
    EXPECT_EQ(order, (QList<int>{1, 2, 3}));
    EXPECT_NE(writer, caller);
}

// Notes the thread it is destroyed on.
struct ReleaseProbe
{
    std::shared_ptr<std::thread::id> destroyedOn;
    ~ReleaseProbe()
    {
        if (destroyedOn)
            *destroyedOn = std::this_thread::get_id();
    }
};

TEST_F(StoreWriterTest, AReleasedListIsFreedOnTheReaderUnlessStillShared)
{
    const auto settled = [&] { // the reader's thread, once the work queued before is done
        std::thread::id reader;
        StoreReader().Run<int>(database->Path(), [&](LocalDatabase&) {
            reader = std::this_thread::get_id();
            return 0;
        }).waitForFinished();
        return reader;
    };
    auto destroyedOn = std::make_shared<std::thread::id>();
    QList<ReleaseProbe> list(1);
    list.first().destroyedOn = destroyedOn;
    QList<ReleaseProbe> shared = list;
    StoreReader().Release(std::move(list));
    settled();
    EXPECT_EQ(*destroyedOn, std::thread::id()); // `shared` still holds the row
    ASSERT_EQ(shared.size(), 1);

    StoreReader().Release(std::move(shared));
    const std::thread::id reader = settled();
    EXPECT_EQ(*destroyedOn, reader);
    EXPECT_NE(reader, std::this_thread::get_id());
}

TEST_F(StoreWriterTest, AUiWriteDuringTheWritersTransactionWaitsForItAndLands)
{
    RecordRow mine;
    mine.Number = QStringLiteral("ui");
    {
        HeldTransaction held(database->Path(), [](LocalDatabase& db) {
            RecordRow downloaded;
            downloaded.Number = QStringLiteral("writer");
            db.InsertRecord(downloaded);
        });
        // The UI store still reads the old state while the writer holds its transaction.
        EXPECT_TRUE(database->GetAllRecords().isEmpty());
        std::thread release([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            held.Release();
        });
        EXPECT_NO_THROW(database->InsertRecord(mine)); // waits instead of "database is locked"
        release.join();
        EXPECT_EQ(Wait(Await(held.Done())), 1);
    }
    const auto rows = database->GetAllRecords();
    ASSERT_EQ(rows.size(), 2);
    // The UI's row landed after the writer's commit.
    EXPECT_EQ(rows[0].Number, QStringLiteral("writer"));
    EXPECT_EQ(rows[1].Number, QStringLiteral("ui"));
    EXPECT_GT(rows[1].RowId, rows[0].RowId);
}

TEST_F(StoreWriterTest, TheReaderReadsTheCommittedRowsWhileTheWriterHoldsItsTransaction)
{
    RecordRow committed;
    committed.Number = QStringLiteral("committed");
    database->InsertRecord(committed);
    HeldTransaction held(database->Path(), [](LocalDatabase& db) {
        RecordRow downloading;
        downloading.Number = QStringLiteral("downloading");
        db.InsertRecord(downloading);
    });
    auto read = StoreReader().Run<int>(database->Path(), [](LocalDatabase& db) { return int(db.GetAllRecords().size()); });
    EXPECT_EQ(Wait(Await(read)), 1); // no wait for the writer, and none of its rows yet
    held.Release();
    EXPECT_EQ(Wait(Await(held.Done())), 1);
    StoreReader().Close();
}

TEST_F(StoreWriterTest, AStepStartedBeforeSignOutWritesNothingAfterTheClear)
{
    // The step's answer waits behind another writer transaction while the user signs out; when
    // its turn comes the session has ended.
    auto held = std::make_unique<HeldTransaction>(database->Path());
    auto step = SyncService::DownloadLookupC();
    ASSERT_TRUE(TestAsync::WaitUntil([&] { return server->RequestCount(PathOf(ApiContract::Paths::LookupC)) > 0; }));
    TestAsync::WaitUntil([] { return false; }, 200); // the answer arrives and queues its write
    // Sign-out: the session ends, then the UI store's clear waits for the writer.
    SessionGeneration::Advance();
    std::thread release([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        held->Release();
    });
    database->ClearAll();
    release.join();
    EXPECT_EQ(Wait(std::move(step)), 0);
    EXPECT_TRUE(database->GetAll<LookupCRow>().isEmpty());
}

} // namespace

namespace {

// A test or tool that swaps its store for a new file at the same path (as the benchmark does)
// must find the writer on the new file, not on the deleted one's journal.
TEST_F(StoreWriterTest, ANewFileAtTheSamePathIsWrittenAfterTheOldOneWasDeleted)
{
    const QString path = database->Path();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Wait(SyncService::DownloadLookupC()), 1);
        SyncService::UseDatabase(nullptr);
        database.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        database = std::make_unique<LocalDatabase>(path);
        SyncService::UseDatabase(database.get());
        EXPECT_TRUE(database->GetAll<LookupCRow>().isEmpty());
    }
    EXPECT_EQ(Wait(SyncService::DownloadLookupC()), 1);
    EXPECT_EQ(database->GetAll<LookupCRow>().size(), server->Data().LookupsC.size());
}

} // namespace
