/*
 * Shows one stored main record without writing it. The constructor relays every chosen-item
 * change, and a refill of Lookup3's list, to SelectedTextsChanged so the five text properties read
 * again. OnRecordKeyKind passes integer answers to the Lookup0 handling and turns truth texts into
 * a LoadRecordAsync, which reads the row with its parent and Lookup0 item, waits for the lookup
 * lists and then sets the form in a fixed order. ChildAfterLookup2Change uses the loaded row to
 * choose Lookup3's child after each Lookup2 change.
 */
#include "RecordDetailViewModel.h"

#include "RecordFormTexts.h"
#include "core/Routes.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"

namespace {

template <class Row>
QString TextOf(const std::optional<Row>& row)
{
    return row ? row->Text : QString();
}

} // namespace

RecordDetailViewModel::RecordDetailViewModel(QObject* parent)
    : RecordFormViewModel(parent)
{
    SetTitle(FormTitle);
    OfferWholeLookup2();
    // Lookup3's list can be refilled under an unchanged index: its text follows the list too.
    for (auto changed : {&RecordFormViewModel::SelectedLookup1IndexChanged, &RecordFormViewModel::SelectedLookup2IndexChanged,
                         &RecordFormViewModel::SelectedLookup3IndexChanged, &RecordFormViewModel::SelectedLookup4IndexChanged,
                         &RecordFormViewModel::SelectedLookup5IndexChanged})
        connect(this, changed, this, &RecordDetailViewModel::SelectedTextsChanged);
    connect(Lookup3Items(), &QAbstractItemModel::modelReset, this, &RecordDetailViewModel::SelectedTextsChanged);
}

QString RecordDetailViewModel::SelectedLookup1Text() const
{
    return TextOf(SelectedLookup1());
}

QString RecordDetailViewModel::SelectedLookup2Text() const
{
    return TextOf(SelectedLookup2());
}

QString RecordDetailViewModel::SelectedLookup3Text() const
{
    // Lookup3 items are shown by their Label, not by a Text field as the other lookups are.
    return SelectedLookup3() ? SelectedLookup3()->Label() : QString();
}

QString RecordDetailViewModel::SelectedLookup4Text() const
{
    return TextOf(SelectedLookup4());
}

QString RecordDetailViewModel::SelectedLookup5Text() const
{
    return TextOf(SelectedLookup5());
}

void RecordDetailViewModel::OnRecordKeyKind()
{
    const QString kind = RecordKeyKind();
    // Integer kinds are taken as a Lookup0 answer; anything that is not a truth text stays
    // unhandled.
    if (TakeLookup0Answer(kind) || !(Routes::IsTrueText(kind) || Routes::IsFalseText(kind)))
        return;
    const QString key = RecordKey();
    // An empty key or the no-number marker names no stored record, so nothing is read.
    if (key.isEmpty() || key == Formats::NoNumberMarker)
        return;
    qint32 localNumber = 0;
    // Only a false kind uses the local number: "0", "-3" or "abc" is alerted as invalid, and a
    // true kind keeps 0 so the read goes by the number text.
    if (Routes::IsFalseText(kind)) {
        bool ok = false;
        localNumber = key.toInt(&ok);
        if (!ok || localNumber < 1) {
            Alert(InvalidLocalKey);
            return;
        }
    }
    Launch(LoadRecordAsync(key, localNumber));
}

// The order is the order of the rows' change notices; Lookup2's children are chosen by the row.
// Checks that need no read are made before: the coroutine always reads first.
QCoro::Task<> RecordDetailViewModel::LoadRecordAsync(QString key, qint32 localNumber)
{
    // The token lives as a local until the coroutine ends, so it covers the read and every step
    // after it.
    const FormReads::Token loading = RecordReadStarts();
    auto reading = ReadStore<OpenedRecord>(m_recordLoad, [key, localNumber](LocalDatabase& store) {
            return OpenedRecord::Read(store, localNumber > 0 ? store.GetRecordByLocalNumber(localNumber)
                                                             : store.GetRecordByNumberText(key));
        });
    const std::optional<OpenedRecord> opened =
        co_await std::move(reading);
    // No result from the read: the form is left untouched.
    if (!opened)
        co_return;
    const std::optional<RecordRow>& row = opened->row;
    if (!row) {
        Alert(FormTexts::RecordNotFound);
        co_return;
    }
    // Items are sought by id in the lookup lists, so they must be there first; when they are not,
    // nothing is set.
    auto listsTaken = LookupListsTakenAsync();
    if (!co_await std::move(listsTaken))
        co_return;
    m_loadedRow = row;
    // The stored choices count from 1 and the segments from 0: a stored 1 becomes index 0.
    SetChoiceA(row->ChoiceA - 1);
    ApplyChoiceB(row->ChoiceB - 1);
    SetSelectedLookup1(FindById<LookupBRow>(Lookup1Items(), row->Lookup1Id));
    m_parentId = row->ParentId;
    // A positive parent id that no stored parent matches shows an empty parent text; no parent
    // shows the no-number marker.
    if (m_parentId > 0)
        SetParentText(opened->parent ? opened->parent->Code : QStringLiteral(""));
    else
        SetParentText(Formats::NoNumberMarker);
    TakeRowValues(*row, opened->lookup0);
    // Lookup2 is sought in Lookup2Subset, which exists only after ApplyChoiceB and TakeRowValues
    // have run.
    SetSelectedLookup2(FindById<LookupCRow>(Lookup2Subset(), row->Lookup2Id));
    SetTextG(row->RecordDate2 ? Formats::FormatDateTime(*row->RecordDate2) : QStringLiteral(""));
    SetSelectedLookup4(FindById<LookupDRow>(Lookup4Items(), row->Lookup4Id));
    {
        // The note text is set while a TakingStoredValues object lives; it ends at the closing
        // brace.
        const TakingStoredValues taking(*this);
        SetNoteText(row->NoteText);
    }
    SetSelectedLookup6(FindById<LookupFRow>(Lookup6Items(), row->Lookup6Id));
    SetSelectedLookup5(FindById<LookupERow>(Lookup5Items(), row->Lookup5Id));
    // A row without NumberB shows 0.
    SetNumberB(row->NumberB.value_or(0));
}

std::optional<LinkTripleRow> RecordDetailViewModel::ChildAfterLookup2Change(const QList<LinkTripleRow>& children,
                                                                            bool) const
{
    // Without a loaded row, or with a Lookup3 id of 0 or less, the first child is chosen.
    const qint32 key = m_loadedRow ? m_loadedRow->Lookup3Id : 0;
    if (key <= 0)
        return children.first();
    for (const LinkTripleRow& child : children) {
        if (child.Id1 == key)
            return child;
    }
    // The row names a child that is not in this list: no child is chosen.
    return std::nullopt;
}
