// The upload of the pending records and the entries that wait to be sent.
#include "RecordTabsViewModel.h"

#include "data/LocalDatabase.h"
#include "data/Ticks.h"
#include "platform/services/CrashReporter.h"
#include "platform/toolkit/DialogService.h"
#include "server/SessionGeneration.h"
#include "server/SyncService.h"

#include <QPointer>

#include <stdexcept>

namespace {

QList<RecordRow> RowsToNumber(LocalDatabase& db)
{
    QList<RecordRow> rows = db.GetPendingRecords();
    rows.removeIf([](const RecordRow& row) { return row.HasServerNumber(); });
    return rows;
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

QList<Record> RecordsToSend(LocalDatabase& db)
{
    QList<Record> records;
    for (const RecordRow& row : db.GetPendingRecords()) {
        if (row.HasServerNumber())
            records.append(static_cast<const Record&>(row));
    }
    return records;
}

// An entry goes only under its record's server number.
QList<RecordEntry> EntriesToSend(LocalDatabase& db)
{
    QList<RecordEntry> entries;
    for (const RecordEntryRow& row : db.GetPendingEntries()) {
        if (Record::IsServerNumber(row.RecordNumber))
            entries.append(static_cast<const RecordEntry&>(row));
    }
    return entries;
}

void MarkUploaded(LocalDatabase& db, const QList<Record>& accepted)
{
    const QDateTime now = Clock::Now();
    db.InTransaction([&] {
        for (const Record& record : accepted) {
            if (!Record::IsServerNumber(record.Number))
                continue;
            std::optional<RecordRow> row = db.GetRecordByNumberText(record.Number);
            if (!row)
                continue;
            row->IsUploaded = true;
            row->UploadedAt = now;
            db.UpdateRecord(*row);
        }
    });
}

void MarkSent(LocalDatabase& db, const QList<RecordEntry>& accepted)
{
    db.InTransaction([&] {
        for (const RecordEntry& entry : accepted)
            db.AfterEntriesSent(entry.RecordNumber);
    });
}

// The run's work. It is not awaited by anyone who could stop it: after each wait it goes on
// only while its view model lives and the session that started it has not signed out.
QCoro::Task<> Upload(QPointer<RecordTabsViewModel> self, quint64 session)
{
    const auto live = [&] { return self && SessionGeneration::IsCurrent(session); };

    const qsizetype toNumber = RowsToNumber(SyncService::Database()).size();
    if (toNumber > 0) {
        co_await SyncService::RequestReservedNumbers(qint32(toNumber)); // a failed request leaves the pool as it is
        if (!live())
            co_return;
        // Read again: the rows are written back whole.
        if (NumberRows(SyncService::Database(), RowsToNumber(SyncService::Database())) > 0)
            throw std::runtime_error("Upload: the pool holds too few reserved numbers; the rest are numbered next time");
    }

    const QList<Record> records = RecordsToSend(SyncService::Database());
    const QList<RecordEntry> entries = EntriesToSend(SyncService::Database());
    if (records.isEmpty() && entries.isEmpty())
        co_return;

    if (!records.isEmpty()) {
        const std::optional<QList<Record>> accepted = co_await SyncService::UploadRecords(records);
        if (!live())
            co_return;
        if (!accepted)
            throw std::runtime_error("Upload: the server answered no list for the records");
        MarkUploaded(SyncService::Database(), *accepted);
    }
    // Also without a pending record: entries whose earlier sending failed still wait.
    if (!entries.isEmpty()) {
        const std::optional<QList<RecordEntry>> accepted = co_await SyncService::UploadRecordEntries(entries);
        if (!live())
            co_return;
        if (!accepted)
            throw std::runtime_error("Upload: the server answered no list for the entries");
        MarkSent(SyncService::Database(), *accepted);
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
