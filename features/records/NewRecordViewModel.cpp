#include "NewRecordViewModel.h"

#include "RecordFormTexts.h"
#include "core/Localization.h"
#include "core/Routes.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/Ticks.h"
#include "platform/services/CrashReporter.h"
#include "server/SyncService.h"

#include <QPointer>

namespace {

// The form shows a reserved number padded to 9 digits, one less than a stored row's own text.
constexpr int PoolNumberWidth = 9;

QString Padded(const QString& number, int width)
{
    return number.rightJustified(width, QLatin1Char('0'));
}

} // namespace

QList<const NewRecordViewModel*> NewRecordViewModel::s_open;

bool NewRecordViewModel::IsOpenUnsaved(qint32 localNumber)
{
    return std::any_of(s_open.cbegin(), s_open.cend(), [&](const NewRecordViewModel* form) {
        return form->m_numbered && !form->m_savedRow && form->m_localNumber == localNumber;
    });
}

QString NewRecordViewModel::TextCCaption()
{
    return Localization::IsAlternate() ? TextCCaptionAlternate : TextCCaptionText;
}

QString NewRecordViewModel::TextDCaption()
{
    return Localization::IsAlternate() ? TextDCaptionAlternate : TextDCaptionText;
}

NewRecordViewModel::NewRecordViewModel(QObject* parent)
    : RecordFormViewModel(parent)
{
    s_open.append(this);
    SetTitle(Localization::Current()->NewRecordTitle);
    SetParentText(Formats::NoNumberMarker);
    SetChoiceA(1);
    SetChoiceB(2);
    m_recordDate = Clock::Now();
    SetTextF(DateText(m_recordDate.date()));
    Guarded([this] { Number(); });
    if (m_numbered)
        Detach(TakePoolNumberAsync());
}

NewRecordViewModel::~NewRecordViewModel()
{
    s_open.removeOne(this);
    if (m_savedRow || !m_numbered)
        return;
    // Closed without a save: the entries made for this record would never be uploaded.
    Guard([&] { SyncService::Database().DeletePendingEntriesOfLocalNumber(m_localNumber); });
}

// The local number is kept as handed out, so no later form takes it again.
void NewRecordViewModel::Number()
{
    LocalDatabase& store = SyncService::Database();
    m_localNumber = qint32(quint32(store.GetMaxLocalNumber()) + 1u);
    ShowNumber();
    store.ApplyLocalNumber(m_localNumber);
    m_numbered = true;
}

// Shows the pool's first number; the server is asked for one only when the pool is empty. The
// number stays in the pool until the save takes it.
QCoro::Task<> NewRecordViewModel::TakePoolNumberAsync()
{
    QPointer<NewRecordViewModel> self(this);
    m_filling = true;
    const auto readPool = [this] {
        return ReadStore<QList<TextItemRow>>(m_poolLoad, [](LocalDatabase& store) { return store.GetNumberPool(); });
    };
    try {
        std::optional<QList<TextItemRow>> pool = co_await readPool();
        if (pool && pool->isEmpty()) {
            co_await SyncService::RequestReservedNumbers(1); // a failure records itself
            if (!self)
                co_return;
            pool = co_await readPool();
        }
        if (pool && !pool->isEmpty() && !m_savedRow) {
            m_recordNumber = pool->first().Text;
            ShowNumber();
        }
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error); // the form keeps its local number
    }
    if (self)
        m_filling = false;
}

void NewRecordViewModel::ShowNumber()
{
    SetNumberText(Record::IsServerNumber(m_recordNumber)
                      ? Formats::ServerNumberPrefix + Padded(m_recordNumber, PoolNumberWidth)
                      : Formats::LocalNumberPrefix + Padded(QString::number(m_localNumber), Formats::LocalNumberWidth));
}

void NewRecordViewModel::OnRecordKey()
{
    const QString value = RecordKey();
    bool isId = false;
    const qint32 id = value.toInt(&isId);
    if (value != Formats::NoNumberMarker && isId)
        Launch(LoadParentAsync(id));
}

void NewRecordViewModel::OnRecordKeyKind()
{
    TakeLookup0Answer(RecordKeyKind());
}

// Fills the parent's fields: TextA its second text, TextB its fourth, TextC its third, the
// Lookup0 item its last, TextD the text of the code item its code names.
QCoro::Task<> NewRecordViewModel::LoadParentAsync(qint32 id)
{
    struct Parent
    {
        std::optional<InfoRecordRow> row;
        std::optional<LookupARow> item;
        std::exception_ptr itemError; // recorded; the parent fills all the same
        std::optional<LookupGRow> codeItem;
    };
    const FormReads::Token picking = PickReadStarts();
    auto reading = ReadStore<Parent>(m_parentLoad, [id](LocalDatabase& store) {
        Parent read;
        read.row = store.GetInfoRecordById(id);
        if (!read.row)
            return read;
        try {
            read.item = store.GetLookupItemByText(read.row->Lookup0Text);
        } catch (...) {
            read.itemError = std::current_exception();
        }
        bool isCode = false;
        const qint32 code = read.row->Code.toInt(&isCode);
        if (isCode)
            read.codeItem = store.GetCodeItemById(code);
        return read;
    });
    const std::optional<Parent> parent = co_await std::move(reading);
    if (!parent)
        co_return;
    if (!parent->row) {
        Alert(FormTexts::ParentNotFound);
        co_return;
    }
    const InfoRecordRow& row = *parent->row;
    SetParentText(row.Code);
    m_parentId = row.Id;
    const TakingStoredValues taking(*this);
    SetTextA(row.Text1);
    SetTextB(row.Text3);
    SetTextC(row.Text2);
    SetLookup0Text(row.Lookup0Text);
    if (parent->itemError)
        RecordFailure(parent->itemError);
    else if (!parent->item)
        CrashReporter::Instance().RecordException(QStringLiteral("no Lookup0 item has the parent record's text"));
    m_lookup0Id = parent->item ? parent->item->Id : 0;
    if (!parent->item)
        SetLookup0Text(QStringLiteral("")); // the save asks for an item from the pick list
    SetTextD(parent->codeItem ? parent->codeItem->Text : QStringLiteral(""));
}

std::optional<LinkTripleRow> NewRecordViewModel::ChildAfterLookup2Change(const QList<LinkTripleRow>& children,
                                                                         bool) const
{
    return children.first();
}

QString NewRecordViewModel::EntriesRecordNumber() const
{
    // Until the save the record has no number: its entries wait under the marker.
    return m_savedRow && Record::IsServerNumber(m_savedRow->Number) ? m_savedRow->Number : Formats::NoNumberMarker;
}

std::optional<QString> NewRecordViewModel::SaveRefusal() const
{
    // Without a kept local number the row and its entries could share one with another form.
    return m_numbered ? std::nullopt : std::optional<QString>(FormTexts::FormNotReady);
}

// The first save inserts the row, takes its number out of the pool and gives the waiting
// entries that number, all in one transaction; a later one (its navigation failed) updates it.
QCoro::Task<> NewRecordViewModel::SaveFormAsync()
{
    LocalDatabase& store = SyncService::Database();
    RecordRow row = m_savedRow.value_or(RecordRow{});
    WriteInto(row, Clock::Now());
    row.UserId = AppSettings::UserId();
    row.LocalNumber = m_localNumber;
    if (m_savedRow) {
        if (store.UpdateEditedRecord(row) < 1) {
            Alert(FormTexts::RecordNotFound);
            co_return;
        }
    } else {
        row.Number = QString(); // the pool number, if any, is the store's to give
        store.SaveNewRecord(row, m_recordNumber);
        // Another record may have taken the shown number: show the one saved under.
        m_recordNumber = row.Number;
        ShowNumber();
    }
    m_savedRow = row;
    co_await NavigateAsync(Routes::BackRoute);
}
