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
    Guard([&] { LoadEntries(value); }); // a failure leaves the page as it was
}

void RecordEntriesViewModel::AddEntryCommand(const QVariant&)
{
    Guard([&] { AddEntry(); }); // a failure stores nothing; the text stays in the box
}

// A server number finds the entries stored under it. Without one, a record is found by its
// local number; downloaded entries all carry local number 0, so 0 (or less) finds nothing.
void RecordEntriesViewModel::LoadEntries(qint32 localNumber)
{
    LocalDatabase& store = SyncService::Database();
    QString key;
    QList<RecordEntryRow> rows;
    if (Record::IsServerNumber(m_recordNumber)) {
        key = m_recordNumber;
        rows = store.GetEntriesByRecordNumber(key);
    } else if (localNumber > 0) {
        key = Formats::NoNumberMarker;
        rows = store.GetEntriesByRecordLocalNumber(localNumber);
        // Entries that already carry a server number belong to a record the server knows.
        rows.removeIf([](const RecordEntryRow& row) { return Record::IsServerNumber(row.RecordNumber); });
    }
    m_localNumber = localNumber;
    m_loadedNumber = key;
    m_parentExists = !key.isNull() && ParentExists(localNumber);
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

bool RecordEntriesViewModel::ParentExists(qint32 localNumber) const
{
    LocalDatabase& store = SyncService::Database();
    if (Record::IsServerNumber(m_loadedNumber))
        return store.GetRecordByNumberText(m_loadedNumber).has_value();
    if (NewRecordViewModel::IsOpenUnsaved(localNumber))
        return true;
    return store.GetRecordByLocalNumber(localNumber).has_value();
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
