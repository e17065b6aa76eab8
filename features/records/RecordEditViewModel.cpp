#include "RecordEditViewModel.h"

#include "RecordFormTexts.h"
#include "core/Routes.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/Ticks.h"
#include "server/SyncService.h"

RecordEditViewModel::RecordEditViewModel(QObject* parent)
    : RecordFormViewModel(parent)
{
    SetTitle(FormTitle);
}

void RecordEditViewModel::OnRecordKeyKind()
{
    const QString kind = RecordKeyKind();
    if (TakeLookup0Answer(kind) || !(Routes::IsTrueText(kind) || Routes::IsFalseText(kind)))
        return;
    const QString key = RecordKey();
    if (!key.isEmpty() && key != Formats::NoNumberMarker)
        Launch(LoadRecordAsync(key, Routes::IsTrueText(kind)));
}

// The order matters: ChoiceB builds the subset that the Lookup2 item is sought in, and the
// Lookup2 item's children are chosen by the loaded row.
QCoro::Task<> RecordEditViewModel::LoadRecordAsync(QString key, bool byNumberText)
{
    const FormReads::Token loading = RecordReadStarts();
    auto reading = ReadStore<OpenedRecord>(m_recordLoad, [key, byNumberText](LocalDatabase& store) {
        if (byNumberText)
            return OpenedRecord::Read(store, store.GetRecordByNumberText(key));
        // Every downloaded row has local number 0: only a positive one names a row.
        bool ok = false;
        const qint32 localNumber = key.toInt(&ok);
        return OpenedRecord::Read(store, ok && localNumber > 0 ? store.GetRecordByLocalNumber(localNumber) : std::nullopt);
    });
    const std::optional<OpenedRecord> opened = co_await std::move(reading);
    if (!opened)
        co_return;
    const std::optional<RecordRow>& row = opened->row;
    if (!row) {
        Alert(FormTexts::RecordNotFound);
        co_return;
    }
    auto listsTaken = LookupListsTakenAsync();
    if (!co_await std::move(listsTaken))
        co_return;
    m_loaded = false;
    m_parentMissing = false;
    m_loadedRow = row;
    SetChoiceA(row->ChoiceA - 1);
    ApplyChoiceB(row->ChoiceB - 1);
    SetSelectedLookup1(FindById<LookupBRow>(Lookup1Items(), row->Lookup1Id));
    m_parentId = row->ParentId;
    SetParentText(Formats::NoNumberMarker);
    if (m_parentId > 0) {
        if (!opened->parent) {
            m_parentMissing = true;
            Alert(FormTexts::ParentNotFound);
            co_return; // the form stays unfinished and never writes
        }
        SetParentText(opened->parent->Code);
    }
    TakeRowValues(*row, opened->lookup0);
    SetNumberB(row->NumberB.value_or(0));
    SetSelectedLookup2(FindById<LookupCRow>(Lookup2Subset(), row->Lookup2Id));
    SetSelectedLookup4(FindById<LookupDRow>(Lookup4Items(), row->Lookup4Id));
    {
        const TakingStoredValues taking(*this);
        SetNoteText(row->NoteText);
    }
    SetSelectedLookup6(FindById<LookupFRow>(Lookup6Items(), row->Lookup6Id));
    // A stored Lookup5 item is taken as a new choice: it is dated now.
    SetSelectedLookup5(FindById<LookupERow>(Lookup5Items(), row->Lookup5Id));
    m_loaded = true;
}

std::optional<LinkTripleRow> RecordEditViewModel::ChildAfterLookup2Change(const QList<LinkTripleRow>& children,
                                                                          bool childWasChosen) const
{
    if (!childWasChosen && m_loadedRow && m_loadedRow->Lookup3Id > 0) {
        if (SelectedLookup2()->Id != m_loadedRow->Lookup2Id)
            return children.first();
        for (const LinkTripleRow& child : children) {
            if (child.Id1 == m_loadedRow->Lookup3Id)
                return child;
        }
        return std::nullopt;
    }
    return children.first();
}

std::optional<QString> RecordEditViewModel::SaveRefusal() const
{
    // A load that did not finish leaves defaults that must not overwrite the row; the record
    // is on screen when only its parent was missing, so that is what the refusal names.
    if (m_loaded)
        return std::nullopt;
    return m_parentMissing ? FormTexts::ParentNotFound : FormTexts::RecordNotFound;
}

QCoro::Task<> RecordEditViewModel::SaveFormAsync()
{
    RecordRow row = *m_loadedRow;
    WriteInto(row, Clock::Now());
    // A row replaced meanwhile (a download gives it a new key) takes no update: say so. Its
    // number stays the stored one, not the one read when the form opened.
    if (SyncService::Database().UpdateEditedRecord(row) < 1) {
        Alert(FormTexts::RecordNotFound);
        co_return;
    }
    m_loadedRow = row;
    co_await NavigateAsync(Routes::BackRoute);
}
