/*
 * The record forms' shared behaviour: it reads the picker lists as the form opens, ties ChoiceB to
 * a subset of lookup list 2 and the chosen item to its children, opens sections from the Lookup4
 * and Lookup5 choices, asks before the first Lookup5 choice, and runs the save checks and the
 * navigations. FormReads counts each group of reads in flight and keeps a promise that commands
 * await through ReadsEndedAsync, so a save or navigation sees what the reads delivered. Every
 * picker choice passes through Choose, which keeps the held row and its index in step with the
 * current list. Calls from Qt run inside Guarded and unawaited work inside Launch; both record an
 * error and show one fixed alert.
 */
#include "RecordFormViewModel.h"

#include "RecordFormTexts.h"
#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/Ticks.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PlatformInfo.h"
#include "platform/toolkit/DialogService.h"
#include "platform/toolkit/Navigation.h"
#include "server/SyncService.h"
#include "ui/shared/CaseFoldConverter.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// Copies the row at index, or gives none when At yields no row there.
template <class Row>
std::optional<Row> RowAt(const RowListModel* list, int index)
{
    const Row* row = list->At<Row>(index);
    return row ? std::optional<Row>(*row) : std::nullopt;
}

// Both texts are folded the same way before the substring test, so a marker matches however the
// item's text folds.
bool HasMarker(const QString& text, const QString& marker)
{
    return CaseFoldConverter::Fold(text).contains(CaseFoldConverter::Fold(marker));
}

// Pads to at least two digits: 7 gives "07" and 12 gives "12"; a wider value such as 123 stays
// whole.
QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// Started and finished at once, so Ended() is already finished while no read has begun.
FormReads::FormReads(std::function<void()> changed)
    : m_changed(std::move(changed))
{
    m_ended.start();
    m_ended.finish();
}

// Only the first Begin of a run replaces the finished promise and reports the change; later ones
// just count. With two reads begun, Ended finishes only after both Tokens are gone.
FormReads::Token FormReads::Begin(QObject* owner)
{
    if (m_running++ == 0) {
        m_ended = QPromise<void>(); // the one before is finished
        m_ended.start();
        if (m_changed)
            m_changed();
    }
    return Token(owner, this);
}

// Finishes the promise and reports the change only when the last running read ends.
void FormReads::End()
{
    if (--m_running > 0)
        return;
    m_ended.finish();
    if (m_changed)
        m_changed();
}

// The lists are children of the form and live as long as it does; the list read starts at once and
// is not awaited.
RecordFormViewModel::RecordFormViewModel(QObject* parent)
    : BaseViewModel(parent)
    , m_lookup1Items(new RowListModel(this))
    , m_lookup2Subset(new RowListModel(this))
    , m_lookup3Items(new RowListModel(this))
    , m_lookup4Items(new RowListModel(this))
    , m_lookup5Items(new RowListModel(this))
    , m_lookup6Items(new RowListModel(this))
{
    // The empty lists already answer their kinds' roles to the pickers.
    m_lookup2Subset->SetRows(QList<LookupCRow>{});
    m_lookup3Items->SetRows(QList<LinkTripleRow>{});
    Launch(ReadLookupListsAsync());
}

// Waits on the list reads alone, not on the record or pick reads.
QCoro::Task<bool> RecordFormViewModel::LookupListsTakenAsync()
{
    return ReadsEndedAsync({&m_listReads});
}

// Waits on the first group still running, then checks every group again. Example: the record read
// runs and a pick read starts during it; the first pass awaits the record read, the second the
// pick read, and the third finds none and answers true.
QCoro::Task<bool> RecordFormViewModel::ReadsEndedAsync(std::vector<FormReads*> reads)
{
    const QPointer<RecordFormViewModel> self(this);
    // A read may start while another is awaited: look again until none runs.
    for (;;) {
        const auto running = std::find_if(reads.begin(), reads.end(), [](FormReads* r) { return r->Running(); });
        if (running == reads.end())
            co_return true;
        QFuture<void> ended = (*running)->Ended();
        co_await ended; // also ends when the form, and with it the reads, is destroyed
        if (!self)
            co_return false;
    }
}

QCoro::Task<> RecordFormViewModel::ReadLookupListsAsync()
{
    // The Token lives until the coroutine ends, so the list reads count as running until the rows
    // below are in the models.
    const FormReads::Token taking = m_listReads.Begin(this);
    // Each list is read inside one try, so the lists read before a failure still arrive. If list 4
    // throws, lists 1 and 2 are taken and lists 4 to 6 stay empty, and the error surfaces only
    // after they are shown.
    auto reading = ReadStore<LookupLists>(m_listsLoad, [](LocalDatabase& store) {
        LookupLists read;
        try {
            read.list1 = store.GetLookupList1();
            read.list2 = store.GetLookupList2();
            read.list4 = store.GetLookupList4();
            read.list5 = store.GetLookupList5();
            read.list6 = store.GetLookupList6();
        } catch (...) {
            read.error = std::current_exception();
        }
        return read;
    });
    const QPointer<RecordFormViewModel> self(this);
    std::optional<LookupLists> lists = co_await std::move(reading);
    // None from the read means nothing is to be shown.
    if (!self || !lists)
        co_return;
    m_lookup1Items->SetRows(std::move(lists->list1));
    // List 2 is kept as a plain list; the picker only ever sees the subset model built from it.
    m_lookup2Items = std::move(lists->list2);
    m_lookup4Items->SetRows(std::move(lists->list4));
    m_lookup5Items->SetRows(std::move(lists->list5));
    m_lookup6Items->SetRows(std::move(lists->list6));
    // What the form offered of lookup list 2 before its items were there, now with them.
    if (m_wholeLookup2)
        m_lookup2Subset->SetRows(m_lookup2Items);
    else if (m_subsetShown)
        ShowSubset(m_choiceB == 0);
    if (lists->error)
        std::rethrow_exception(lists->error); // recorded and alerted by Launch
}

// When the value had to be cut but the stored text did not change, no change is reported by
// SetProperty, yet the field still shows the longer text. Example: limit 60, field at 60 units,
// one more typed: the cut value equals the stored one, so the name is announced by hand and the
// field reads the 60 back.
void RecordFormViewModel::SetLimitedText(QString& field, const QString& value, int limit, const char* name)
{
    // Stored and picked values stay whole: only what is typed is held to the limit.
    const QString cut = m_takingStoredValues ? value : Formats::CutText(value, limit);
    if (!SetProperty(field, cut, name) && cut.size() != value.size())
        OnPropertyChanged(name); // the field still shows the longer text: let it follow
}

// The value is stored before the form's hook runs, so the hook reads it; Guarded keeps an error
// from reaching QML.
void RecordFormViewModel::SetRecordKey(const QString& value)
{
    Guarded([&] {
        m_recordKey = value;
        OnRecordKey();
    });
}

void RecordFormViewModel::SetRecordKeyKind(const QString& value)
{
    Guarded([&] {
        m_recordKeyKind = value;
        OnRecordKeyKind();
    });
}

void RecordFormViewModel::SetChoiceB(int value)
{
    Guarded([&] { ApplyChoiceB(value); });
}

// Which subset shows is told by its size alone: the marker items are at most 4, the rest at
// least 5, so a switch between the options above 0 changes no list.
void RecordFormViewModel::ApplyChoiceB(int value)
{
    SetProperty(m_choiceB, value, "ChoiceB");
    // With the whole list offered, ChoiceB only keeps its value.
    if (m_wholeLookup2)
        return;
    // Option 0 shows the marker items. The first time, only the subset is built; afterwards a
    // subset above four items means the other one showed, so it is replaced and the first item
    // holding the preferred marker is chosen, or none.
    if (value == 0) {
        if (!m_subsetShown) {
            ShowSubset(true);
        } else if (m_lookup2Subset->Count() > 4) {
            ShowSubset(true);
            std::optional<LookupCRow> preferred;
            for (int i = 0; i < m_lookup2Subset->Count() && !preferred; ++i) {
                const LookupCRow* item = m_lookup2Subset->At<LookupCRow>(i);
                if (HasMarker(item->Text, SharedTexts::Lookup2PreferredMarker))
                    preferred = *item;
            }
            SetSelectedLookup2(preferred);
        }
    } else if (value > 0) {
        // Options above 0 show the items without the marker; coming from the marker subset, the
        // chosen child is also cleared. A negative value only changes ChoiceB.
        if (!m_subsetShown) {
            ShowSubset(false);
        } else if (m_lookup2Subset->Count() < 5) {
            ShowSubset(false);
            if (m_lookup3)
                SetSelectedLookup3(std::nullopt);
        }
    }
}

// The flag is set first, so later ChoiceB changes leave the list alone and a list read still in
// flight fills in the whole list when it lands.
void RecordFormViewModel::OfferWholeLookup2()
{
    m_wholeLookup2 = true;
    m_lookup2Subset->SetRows(m_lookup2Items);
}

// markerItems picks the items holding the subset marker; false picks all the others.
void RecordFormViewModel::ShowSubset(bool markerItems)
{
    QList<LookupCRow> items;
    for (const LookupCRow& item : std::as_const(m_lookup2Items)) {
        if (HasMarker(item.Text, SharedTexts::Lookup2SubsetMarker) == markerItems)
            items.append(item);
    }
    m_lookup2Subset->SetRows(std::move(items));
    m_subsetShown = true;
    // An item no longer offered is chosen no more: the save must not write what the picker hides.
    Choose(m_lookup2, m_lookup2, m_lookup2Subset, m_lookup2Index, "SelectedLookup2Index");
}

// Matching is by id, so a row from elsewhere, such as a stored record's, maps to the list's own
// copy; no row or an id not in the list leaves none held and index -1. row is a copy, so held may
// be passed as row.
template <class Row>
void RecordFormViewModel::Choose(std::optional<Row>& held, std::optional<Row> row, const RowListModel* list,
                                 int& index, const char* name)
{
    const int at = row ? recordform::IndexOf<Row>(list, recordform::IdOf(*row)) : -1;
    held = RowAt<Row>(list, at);
    SetProperty(index, at, name);
}

void RecordFormViewModel::SetSelectedLookup1(std::optional<LookupBRow> row)
{
    Choose(m_lookup1, std::move(row), m_lookup1Items, m_lookup1Index, "SelectedLookup1Index");
}

void RecordFormViewModel::SetSelectedLookup2(std::optional<LookupCRow> row)
{
    // Read before Choose replaces the held child list's parent, for the form's own choice of child
    // below.
    const bool childWasChosen = m_lookup3.has_value();
    Choose(m_lookup2, std::move(row), m_lookup2Subset, m_lookup2Index, "SelectedLookup2Index");
    if (!m_lookup2)
        return; // the children of the last item stay offered
    // A handful of rows of a small reference table, read again on each choice.
    const QList<LinkTripleRow> children = SyncService::Database().GetChildLookupItems(m_lookup2->Id);
    m_lookup3Items->SetRows(children);
    // Without children the chosen child has left the list with the others.
    SetSelectedLookup3(children.isEmpty() ? std::nullopt : ChildAfterLookup2Change(children, childWasChosen));
}

void RecordFormViewModel::SetSelectedLookup3(std::optional<LinkTripleRow> row)
{
    Choose(m_lookup3, std::move(row), m_lookup3Items, m_lookup3Index, "SelectedLookup3Index");
}

void RecordFormViewModel::SetSelectedLookup4(std::optional<LookupDRow> row)
{
    Choose(m_lookup4, std::move(row), m_lookup4Items, m_lookup4Index, "SelectedLookup4Index");
    // Section A opens only when the chosen text equals the section text exactly.
    SetProperty(m_showSectionA, m_lookup4 && m_lookup4->Text == SharedTexts::FormSectionAText, "ShowSectionA");
}

void RecordFormViewModel::SetSelectedLookup5(std::optional<LookupERow> row)
{
    Choose(m_lookup5, std::move(row), m_lookup5Items, m_lookup5Index, "SelectedLookup5Index");
    // Only a taken item dates; clearing the choice keeps TextG and the second date as they were.
    if (m_lookup5 && DatesLookup5Choice()) {
        // One reading of the clock: the day shown and the time stored always agree.
        const QDateTime now = Clock::Now();
        SetProperty(m_textG, DateText(now.date()), "TextG");
        m_recordDate2 = now;
    }
    // Section B needs the exact section text; section C opens for any choice.
    SetProperty(m_showSectionB, m_lookup5 && m_lookup5->Text == SharedTexts::FormSectionBText, "ShowSectionB");
    SetProperty(m_showSectionC, m_lookup5.has_value(), "ShowSectionC");
}

void RecordFormViewModel::SetSelectedLookup6(std::optional<LookupFRow> row)
{
    Choose(m_lookup6, std::move(row), m_lookup6Items, m_lookup6Index, "SelectedLookup6Index");
}

// An index with no row there clears the choice. Lookup5 has no index setter: its picker goes
// through OnSelectionChanged.
void RecordFormViewModel::SetSelectedLookup1Index(int index)
{
    Guarded([&] { SetSelectedLookup1(RowAt<LookupBRow>(m_lookup1Items, index)); });
}

void RecordFormViewModel::SetSelectedLookup2Index(int index)
{
    Guarded([&] { SetSelectedLookup2(RowAt<LookupCRow>(m_lookup2Subset, index)); });
}

void RecordFormViewModel::SetSelectedLookup3Index(int index)
{
    Guarded([&] { SetSelectedLookup3(RowAt<LinkTripleRow>(m_lookup3Items, index)); });
}

void RecordFormViewModel::SetSelectedLookup4Index(int index)
{
    Guarded([&] { SetSelectedLookup4(RowAt<LookupDRow>(m_lookup4Items, index)); });
}

void RecordFormViewModel::SetSelectedLookup6Index(int index)
{
    Guarded([&] { SetSelectedLookup6(RowAt<LookupFRow>(m_lookup6Items, index)); });
}

void RecordFormViewModel::TakeLookup0(const std::optional<LookupARow>& item)
{
    // None leaves an empty text, which the save check reports as a missing category.
    SetLookup0Text(item ? item->Text : QStringLiteral(""));
    m_lookup0Id = item ? item->Id : 0;
}

QCoro::Task<> RecordFormViewModel::TakeLookup0Async(qint32 id)
{
    // The pick Token lasts until the item is taken, so a save tapped meanwhile waits for it.
    const FormReads::Token picking = PickReadStarts();
    auto reading = ReadStore<std::optional<LookupARow>>(
        m_lookup0Load, [id](LocalDatabase& store) { return store.GetLookupItemById(id); });
    const std::optional<std::optional<LookupARow>> item = co_await std::move(reading);
    // An outer none means nothing to show; an inner none, an id with no item, clears the choice.
    if (item)
        TakeLookup0(*item);
}

// The marker answers true and changes nothing; a whole number starts the item's read and answers
// true; any other text, such as "abc", answers false.
bool RecordFormViewModel::TakeLookup0Answer(const QString& value)
{
    if (value == Formats::NoNumberMarker)
        return true;
    bool isId = false;
    const qint32 id = value.toInt(&isId);
    if (isId)
        Launch(TakeLookup0Async(id));
    return isId;
}

QStringList RecordFormViewModel::ChoiceAOptions()
{
    return {SharedTexts::Kind1Text, SharedTexts::Kind2Text};
}

QString RecordFormViewModel::Lookup2Caption()
{
    return SharedTexts::Lookup2RowCaption;
}

QString RecordFormViewModel::Lookup3Caption()
{
    return SharedTexts::Lookup3RowCaption;
}

qint32 RecordFormViewModel::ChoiceAStoredValue(int choiceA)
{
    // Every value but 0, negatives included, is stored as 2.
    return choiceA == 0 ? 1 : 2;
}

qint32 RecordFormViewModel::ChoiceBStoredValue(int choiceB)
{
    // 0 gives 1, 1 gives 2, and anything else, -1 included, gives 3.
    return choiceB == 0 ? 1 : choiceB == 1 ? 2 : 3;
}

QString RecordFormViewModel::DateText(const QDate& date)
{
    // Day 5 and month 3 become "05" and "03"; the year is written as its plain number.
    return TwoDigits(date.day()) + FormTexts::DateTextSeparator + TwoDigits(date.month()) + FormTexts::DateTextSeparator
           + QString::number(date.year());
}

void RecordFormViewModel::OnSelectionChanged(int index, QQuickItem* picker, QQuickItem* scrollView)
{
    // The picker and scroll view are wrapped in shared controls because the queued question uses
    // them after this call returns.
    Guarded([&] { OnSelectionChanged(index, std::make_shared<QuickFormControls>(picker, scrollView)); });
}

void RecordFormViewModel::OnSelectionChanged(int index, std::shared_ptr<FormControls> controls)
{
    // Stored first, so a question already open takes the latest shown index when it is answered.
    m_lookup5Shown = index;
    // A valid index with nothing taken yet asks; further changes while the question is open only
    // update the shown index.
    if (index >= 0 && !m_lookup5) {
        if (m_confirming)
            return; // its question is open: the answer takes what the picker shows then
        m_confirming = true;
        // Asked once the selection event has been handled.
        QTimer::singleShot(0, this, [this, controls] { Launch(ConfirmLookup5Async(controls)); });
        return;
    }
    // The taken item again would re-date it: only another item is taken.
    if (m_lookup5 && index != m_lookup5Index)
        SetSelectedLookup5(RowAt<LookupERow>(m_lookup5Items, index));
}

QCoro::Task<> RecordFormViewModel::ConfirmLookup5Async(std::shared_ptr<FormControls> controls)
{
    // m_confirming is cleared on every way out while the form lives, so a later first choice can
    // ask again.
    QPointer<RecordFormViewModel> self(this);
    bool accepted = false;
    try {
        accepted = co_await DialogService::Current()->ConfirmAsync(
            FormTexts::ConfirmTextBefore + m_numberText + FormTexts::ConfirmTextAfter, SharedTexts::ConfirmationTitle,
            FormTexts::ConfirmAcceptText, FormTexts::ConfirmCancelText);
    } catch (...) {
        if (self)
            m_confirming = false;
        throw;
    }
    if (!self)
        co_return;
    m_confirming = false;
    if (!accepted) {
        controls->ClearPicker(); // its change back to none comes in and changes nothing
        co_return;
    }
    // Takes the picker's latest index, not the one that raised the question; an index with no row
    // takes nothing and skips the scroll.
    SetSelectedLookup5(RowAt<LookupERow>(m_lookup5Items, m_lookup5Shown));
    if (!m_lookup5)
        co_return;
    // Example: a Section B item scrolls to 0.87 of the content height, any other to 0.71, and on
    // Android to the whole height.
    float share = m_lookup5->Text == SharedTexts::FormSectionBText ? SectionBScrollShare : ScrollShare;
    if (PlatformInfo::Instance()->PlatformName() == AndroidPlatformName)
        share = 1.0f;
    co_await controls->ScrollToShareAsync(double(share));
}

QCoro::Task<> RecordFormViewModel::SaveAsync()
{
    // m_saving is cleared both after success and after an error while the form lives; the error
    // still goes on to Launch.
    if (m_saving)
        co_return; // a second tap while the first save runs or waits
    m_saving = true;
    QPointer<RecordFormViewModel> self(this);
    try {
        co_await SaveOnceReadAsync();
    } catch (...) {
        if (self)
            m_saving = false;
        throw;
    }
    if (self)
        m_saving = false;
}

QCoro::Task<> RecordFormViewModel::SaveOnceReadAsync()
{
    // Tapped before the form's reads landed: the save takes what they give, a pick included.
    auto reads = AllReadsEndedAsync();
    if (!co_await std::move(reads))
        co_return;
    // The form's refusal goes before the field checks, so a form without a record says so rather
    // than naming an empty field.
    std::optional<QString> refusal = SaveRefusal();
    if (!refusal)
        refusal = FailedCheck();
    if (refusal) {
        Alert(*refusal); // the first failed check alone; nothing is written
        co_return;
    }
    co_await SaveFormAsync();
}

QCoro::Task<> RecordFormViewModel::OpenEntriesAsync()
{
    // The entries go by the record's numbers, which arrive with its row.
    auto reads = AllReadsEndedAsync();
    if (!co_await std::move(reads))
        co_return;
    co_await NavigateAsync(Routes::RouteQuery(Routes::RecordEntriesRoute, Routes::IdQueryKey, EntriesRecordNumber())
                           + Routes::QueryPair(Routes::EditableQueryKey, EntriesEditable() ? Routes::TrueText : Routes::FalseText)
                           + Routes::QueryPair(Routes::LocalNumberQueryKey, QString::number(m_localNumber)));
}

QString RecordFormViewModel::EntriesRecordNumber() const
{
    // A record without a server number has its entries under the marker and its local number.
    return Record::IsServerNumber(m_recordNumber) ? m_recordNumber : Formats::NoNumberMarker;
}

QCoro::Task<> RecordFormViewModel::OpenPickListAsync()
{
    // Both pick lists open with the marker as their id.
    co_await NavigateAsync(Routes::RouteQuery(Routes::PickListRoute, Routes::IdQueryKey, Formats::NoNumberMarker));
}

QCoro::Task<> RecordFormViewModel::OpenSimplePickListAsync()
{
    co_await NavigateAsync(Routes::RouteQuery(Routes::SimplePickListRoute, Routes::IdQueryKey, Formats::NoNumberMarker));
}

void RecordFormViewModel::OpenEntriesCommand(const QVariant&)
{
    // Each command starts its work unawaited; errors reach the user through Launch.
    Launch(OpenEntriesAsync());
}

void RecordFormViewModel::OpenPickListCommand(const QVariant&)
{
    Launch(OpenPickListAsync());
}

void RecordFormViewModel::OpenSimplePickListCommand(const QVariant&)
{
    Launch(OpenSimplePickListAsync());
}

void RecordFormViewModel::SaveCommand(const QVariant&)
{
    Launch(SaveAsync());
}

// Checks run in a fixed order and only the first failure is returned: an empty TextA with no
// Lookup1 reports only the missing info. The section B checks apply only while it shows, and a
// NumberB of 0 counts as missing.
std::optional<QString> RecordFormViewModel::FailedCheck() const
{
    if (m_textA.isEmpty())
        return FormTexts::TextAMissing;
    if (m_textB.isEmpty())
        return FormTexts::TextBMissing;
    if (m_lookup0Text.isEmpty())
        return FormTexts::Lookup0Missing;
    if (m_textC.isEmpty() && m_textD.isEmpty())
        return FormTexts::TextCOrDMissing;
    if (!m_lookup1)
        return FormTexts::Lookup1Missing;
    if (m_showSectionB && !m_lookup6)
        return FormTexts::Lookup6Missing;
    if (m_showSectionB && m_numberB == 0)
        return FormTexts::NumberBMissing;
    return std::nullopt;
}

RecordFormViewModel::OpenedRecord RecordFormViewModel::OpenedRecord::Read(LocalDatabase& store, std::optional<RecordRow> row)
{
    OpenedRecord opened;
    // No row reads nothing else; the parent is read only for a positive parent id, the Lookup0
    // item for any row.
    if (row) {
        if (row->ParentId > 0)
            opened.parent = store.GetInfoRecordById(row->ParentId);
        opened.lookup0 = store.GetLookupItemById(row->Lookup0Id);
    }
    opened.row = std::move(row);
    return opened;
}

void RecordFormViewModel::TakeRowValues(const RecordRow& row, const std::optional<LookupARow>& lookup0)
{
    // While this lives, stored texts go in uncut; its destructor clears the flag even if a setter
    // throws. The record and local numbers are set without notification.
    const TakingStoredValues taking(*this);
    SetTextA(row.TextA);
    SetTextB(row.TextB);
    TakeLookup0(lookup0);
    SetTextC(row.TextC);
    SetTextD(row.TextD);
    SetTextF(Formats::FormatDateTime(row.RecordDate));
    m_recordDate = row.RecordDate;
    m_recordDate2 = row.RecordDate2;
    m_recordNumber = row.Number;
    m_localNumber = row.LocalNumber;
    SetNumberText(row.NumberText());
    SetNumberA(row.NumberA);
}

void RecordFormViewModel::WriteInto(RecordRow& row, const QDateTime& savedAt) const
{
    // A choice with none held is written as id 0; both choices are converted to their stored
    // values.
    const auto idOr0 = [](const auto& chosen) { return chosen ? recordform::IdOf(*chosen) : 0; };
    row.ParentId = m_parentId;
    row.TextA = m_textA;
    row.TextB = m_textB;
    row.Lookup0Id = m_lookup0Id;
    row.TextC = m_textC;
    row.TextD = m_textD;
    row.ChoiceA = ChoiceAStoredValue(m_choiceA);
    row.Lookup1Id = idOr0(m_lookup1);
    row.NumberA = m_numberA;
    row.ChoiceB = ChoiceBStoredValue(m_choiceB);
    row.Lookup2Id = idOr0(m_lookup2);
    row.Lookup3Id = idOr0(m_lookup3);
    row.Lookup4Id = idOr0(m_lookup4);
    row.NoteText = m_noteText;
    row.Lookup5Id = idOr0(m_lookup5); // always with a value, 0 for none
    row.Lookup6Id = idOr0(m_lookup6);
    row.NumberB = m_numberB;
    row.RecordDate = m_recordDate;
    row.RecordDate2 = m_recordDate2;
    row.SavedAt = savedAt;
    // Every save marks the row as not yet uploaded.
    row.IsUploaded = false;
}

void RecordFormViewModel::Guarded(const std::function<void()>& body)
{
    // Only std::exception errors are alerted here; they are then rethrown for Guard to record, and
    // other errors pass to Guard unalerted.
    Guard([&] {
        try {
            body();
        } catch (const std::exception& error) {
            AlertError(error);
            throw; // recorded by Guard
        }
    });
}

void RecordFormViewModel::AlertError(const std::exception&)
{
    // Recorded where it was caught; the user gets one fixed text, never a path or a cause.
    Alert(Localization::IsAlternate() ? FormTexts::ErrorAlertAlternate : FormTexts::ErrorAlert);
}

void RecordFormViewModel::Alert(const QString& message)
{
    DialogService::Current()->Alert(message, FormTexts::AlertTitle);
}

void RecordFormViewModel::Launch(QCoro::Task<> work)
{
    // The wrapper holds a QPointer, so the alert appears only while the form lives; the error is
    // recorded either way, and only std::exception errors are caught.
    Detach([](QPointer<RecordFormViewModel> self, QCoro::Task<> work) -> QCoro::Task<> {
        try {
            co_await std::move(work);
        } catch (const std::exception& error) {
            CrashReporter::Instance().RecordException(error);
            if (self)
                self->AlertError(error);
        }
    }(this, std::move(work)));
}

QCoro::Task<> RecordFormViewModel::NavigateAsync(QString text)
{
    // A failed navigation is recorded and alerted but not rethrown, so the caller carries on as if
    // it had gone.
    QPointer<RecordFormViewModel> self(this);
    try {
        co_await Navigation::Current()->GoToAsync(std::move(text));
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
        if (self)
            self->AlertError(error);
    }
}
