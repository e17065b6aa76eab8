#include "RecordEntriesViewModel.h"

#include "NewRecordViewModel.h"
#include "RecordFormTexts.h"
#include "core/Localization.h"
#include "core/Routes.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/Ticks.h"
#include "platform/toolkit/DialogService.h"
#include "server/SyncService.h"

RecordEntriesViewModel::RecordEntriesViewModel(QObject* parent)
    : BaseViewModel(parent)
    , m_entries(new RowListModel(this))
{
    SetTitle(Localization::Current()->EntriesTitle);
}

void RecordEntriesViewModel::SetEntryText(const QString& value)
{
    const QString cut = Formats::CutText(value, MaxLength);
    if (!SetProperty(m_entryText, cut, "EntryText") && cut.size() != value.size())
        emit EntryTextChanged(); // the box still shows the longer text: let it follow
}

void RecordEntriesViewModel::SetCanAddEntries(const QVariant& value)
{
    const bool allowed = value.typeId() == QMetaType::Bool ? value.toBool() : Routes::IsTrueText(value.toString());
    SetProperty(m_canAddEntries, allowed, "CanAddEntries");
    UpdateCanAdd();
}

void RecordEntriesViewModel::SetLocalNumber(qint32 value)
{
    m_localArrived = true;
    Detach(LoadEntriesAsync(value)); // a failure leaves the page as it was
}

void RecordEntriesViewModel::AddEntryCommand(const QVariant&)
{
    Guard([&] { AddEntry(); }); // a failure stores nothing; the text stays in the box
}

// A server number finds the entries stored under it. Without one, a record is found by its
// local number; downloaded entries all carry local number 0, so 0 (or less) finds nothing.
QCoro::Task<> RecordEntriesViewModel::LoadEntriesAsync(qint32 localNumber)
{
    struct Read
    {
        QList<RecordEntryRow> rows;
        bool parentStored = false;
    };
    const QString number = m_recordNumber;
    const bool byNumber = Record::IsServerNumber(number);
    const bool byLocalNumber = !byNumber && localNumber > 0;
    // Through the reader also without a key, so that it overtakes a load still running.
    auto reading = m_load.Read<Read>([number, byNumber, byLocalNumber, localNumber](LocalDatabase& db) {
        Read found;
        if (!byNumber && !byLocalNumber)
            return found;
        if (byNumber) {
            found.rows = db.GetEntriesByRecordNumber(number);
            found.parentStored = db.GetRecordByNumberText(number).has_value();
            return found;
        }
        found.rows = db.GetEntriesByRecordLocalNumber(localNumber);
        // Entries that already carry a server number belong to a record the server knows.
        found.rows.removeIf([](const RecordEntryRow& row) { return Record::IsServerNumber(row.RecordNumber); });
        found.parentStored = db.GetRecordByLocalNumber(localNumber).has_value();
        return found;
    });
    const std::optional<Read> read = co_await std::move(reading);
    if (!read)
        co_return;
    const QString key = byNumber ? number : byLocalNumber ? Formats::NoNumberMarker : QString();
    // The open unsaved new form holds its entries before its record is stored.
    Show(key, localNumber, read->rows, byNumber ? read->parentStored : read->parentStored || NewRecordViewModel::IsOpenUnsaved(localNumber));
}

void RecordEntriesViewModel::Show(const QString& key, qint32 localNumber, QList<RecordEntryRow> rows, bool parentExists)
{
    m_localNumber = localNumber;
    m_loadedNumber = key;
    m_parentExists = !key.isNull() && parentExists;
    m_entries->SetRows(std::move(rows));
    UpdateCanAdd();
}

void RecordEntriesViewModel::AddEntry()
{
    if (!m_canAdd || m_entryText.isEmpty())
        return;
    RecordEntryRow row;
    row.RecordNumber = m_loadedNumber;
    row.RecordLocalNumber = m_localNumber;
    row.Text = m_entryText;
    row.UserId = AppSettings::UserId();
    row.CreatedAt = Clock::Now();
    row.Flag = true;
    row.SavedAt = Clock::Now();
    LocalDatabase& store = SyncService::Database();
    // The entry and its parent's pending mark land together or not at all.
    store.InTransaction([&] {
        store.InsertEntry(row);
        if (!Record::IsServerNumber(m_loadedNumber))
            return; // a record without a number is pending anyway
        if (std::optional<RecordRow> parent = store.GetRecordByNumberText(m_loadedNumber)) {
            parent->IsUploaded = false;
            store.UpdateRecord(*parent);
        }
    });
    m_entries->Append(std::move(row));
    SetEntryText(QStringLiteral(""));
}

void RecordEntriesViewModel::UpdateCanAdd()
{
    SetProperty(m_canAdd, m_canAddEntries && m_parentExists, "CanAdd");
    // Only a page that would add says so; a read-only page stays silently empty.
    if (m_canAddEntries && m_localArrived && !m_parentExists && !m_missingAlerted) {
        m_missingAlerted = true;
        DialogService::Current()->Alert(FormTexts::RecordNotFound, FormTexts::AlertTitle);
    }
}
