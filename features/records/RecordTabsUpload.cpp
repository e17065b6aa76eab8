// The upload of the pending records and the entries that wait to be sent.
#include "RecordTabsViewModel.h"

#include "data/LocalDatabase.h"
#include "data/Ticks.h"
#include "platform/services/CrashReporter.h"
#include "platform/toolkit/DialogService.h"
#include "server/Json.h"
#include "server/SessionGeneration.h"
#include "server/StoreThreads.h"
#include "server/SyncService.h"

#include <QPointer>

#include <stdexcept>

namespace {

QList<RecordRow> RowsToNumber(QList<RecordRow> pending)
{
    pending.removeIf([](const RecordRow& row) { return row.HasServerNumber(); });
    return pending;
}

// Gives the pool's numbers to the rows in pool order, each in its own transaction, so that
// no number is ever given twice; the numbers read and not given leave the pool as well.
// Answers how many rows are left without a number.
qsizetype NumberRows(LocalDatabase& db, const QList<RecordRow>& rows)
{
    const QList<TextItemRow> pool = db.GetNumberPool();
    qsizetype given = 0;
    for (; given < rows.size() && given < pool.size(); ++given)
        db.NumberRecord(rows[given], pool[given].Text);
    db.DeletePoolNumbers(pool.mid(given));
    return rows.size() - given;
}

// What a run sends, read and written as JSON on the store's writer: however many rows wait,
// the UI thread neither reads them nor builds the bodies.
struct Outgoing
{
    qsizetype unnumbered = 0; // pending rows without a number; while there are any, nothing is sent
    QByteArray records;       // the JSON lists to send; empty when nothing waits
    QByteArray entries;
};

// The pending rows that have a server number, and the entries that wait under one.
void WriteBodies(LocalDatabase& db, const QList<RecordRow>& pending, Outgoing& out)
{
    QList<Record> records;
    for (const RecordRow& row : pending) {
        if (row.HasServerNumber())
            records.append(static_cast<const Record&>(row));
    }
    QList<RecordEntry> entries;
    for (const RecordEntryRow& row : db.GetPendingEntries()) {
        if (Record::IsServerNumber(row.RecordNumber))
            entries.append(static_cast<const RecordEntry&>(row));
    }
    if (!records.isEmpty())
        out.records = Json::WriteList(records);
    if (!entries.isEmpty())
        out.entries = Json::WriteList(entries);
}

// One step on the writer, unless the session has ended (none then). With `number` set, the
// rows without a number take the pool's numbers first and are read again, as they are
// written back whole; the bodies are written only when every row has a number.
QCoro::Task<std::optional<Outgoing>> PrepareOnWriter(quint64 session, bool number)
{
    QFuture<std::optional<Outgoing>> prepared = StoreWriter().Run<std::optional<Outgoing>>(
        SyncService::Database().Path(), [session, number](LocalDatabase& db) -> std::optional<Outgoing> {
            if (!SessionGeneration::IsCurrent(session))
                return std::nullopt;
            Outgoing out;
            QList<RecordRow> pending = db.GetPendingRecords();
            if (number) {
                out.unnumbered = NumberRows(db, RowsToNumber(std::move(pending)));
                if (out.unnumbered == 0)
                    pending = db.GetPendingRecords();
            } else {
                out.unnumbered = RowsToNumber(pending).size();
            }
            if (out.unnumbered == 0)
                WriteBodies(db, pending, out);
            return out;
        });
    co_return co_await prepared;
}

// The run's work. It is not awaited by anyone who could stop it: after each wait it goes on
// only while its view model lives and the session that started it has not signed out.
QCoro::Task<> Upload(QPointer<RecordTabsViewModel> self, quint64 session)
{
    const auto live = [&] { return self && SessionGeneration::IsCurrent(session); };

    QCoro::Task<std::optional<Outgoing>> reading = PrepareOnWriter(session, false);
    std::optional<Outgoing> outgoing = co_await std::move(reading);
    if (!outgoing || !live())
        co_return;
    if (outgoing->unnumbered > 0) {
        QCoro::Task<int> reserving = SyncService::RequestReservedNumbers(qint32(outgoing->unnumbered));
        co_await std::move(reserving); // a failed request leaves the pool as it is
        if (!live())
            co_return;
        QCoro::Task<std::optional<Outgoing>> numbering = PrepareOnWriter(session, true);
        outgoing = co_await std::move(numbering);
        if (!outgoing || !live())
            co_return;
        if (outgoing->unnumbered > 0)
            throw std::runtime_error("Upload: the pool holds too few reserved numbers; the rest are numbered next time");
    }
    if (outgoing->records.isEmpty() && outgoing->entries.isEmpty())
        co_return;

    if (!outgoing->records.isEmpty()) {
        QCoro::Task<SyncService::RecordsAnswer> posting = SyncService::UploadRecords(std::exchange(outgoing->records, {}));
        SyncService::RecordsAnswer answer = co_await std::move(posting);
        if (!live())
            co_return;
        QCoro::Task<bool> marking = SyncService::MarkUploaded(std::move(answer), session, Clock::Now());
        const bool listed = co_await std::move(marking);
        if (!listed)
            throw std::runtime_error("Upload: the server answered no list for the records");
        if (!live())
            co_return;
    }
    // Also without a pending record: entries whose earlier sending failed still wait.
    if (!outgoing->entries.isEmpty()) {
        QCoro::Task<SyncService::EntriesAnswer> posting = SyncService::UploadRecordEntries(std::exchange(outgoing->entries, {}));
        SyncService::EntriesAnswer answer = co_await std::move(posting);
        if (!live())
            co_return;
        QCoro::Task<bool> marking = SyncService::MarkSent(std::move(answer), session);
        const bool listed = co_await std::move(marking);
        if (!listed)
            throw std::runtime_error("Upload: the server answered no list for the entries");
        if (!live())
            co_return;
    }

    RecordTabsViewModel::Detach(self->LoadAsync());
    self->SetUpdateCaption(RecordTabsViewModel::CaptionFor(Clock::Now()));
}

} // namespace

QCoro::Task<> RecordTabsViewModel::UploadPendingAsync()
{
    if (m_uploading)
        co_return;
    m_uploading = true;
    QPointer<RecordTabsViewModel> self(this);
    DialogService* dialogs = DialogService::Current();
    dialogs->ShowLoading(UploadingText, DialogService::DarkMask);
    try {
        co_await Upload(self, SessionGeneration::Current());
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
    } catch (...) {
        CrashReporter::Instance().RecordException(QStringLiteral("Upload: unknown error"));
    }
    dialogs->HideLoading();
    if (self)
        self->m_uploading = false;
}
