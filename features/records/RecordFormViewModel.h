#pragma once

#include "FormControls.h"
#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"
#include "data/RowListModel.h"
#include "data/records/Record.h"
#include "data/records/Reference.h"

#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Reads of a form in flight, each from its start until what it read is in the form; a command
// that uses their results waits until none is left. A read holds a Token while it runs.
class FormReads
{
public:
    explicit FormReads(std::function<void()> changed = {});

    class Token
    {
    public:
        Token(QObject* owner, FormReads* reads) : m_owner(owner), m_reads(reads) {}
        Token(Token&& other) noexcept : m_owner(std::move(other.m_owner)), m_reads(std::exchange(other.m_reads, nullptr)) {}
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        Token& operator=(Token&&) = delete;
        // The reads live in their owner: touched only while it does.
        ~Token()
        {
            if (m_reads && m_owner)
                m_reads->End();
        }

    private:
        QPointer<QObject> m_owner;
        FormReads* m_reads;
    };

    // `owner` holds these reads.
    [[nodiscard]] Token Begin(QObject* owner);
    bool Running() const { return m_running > 0; }
    // Finished once no read runs (at once when none does), or cancelled with the owner.
    QFuture<void> Ended() { return m_ended.future(); }

private:
    void End();

    int m_running = 0;
    QPromise<void> m_ended;
    std::function<void()> m_changed; // called when Running() changes
};

// What the record forms share: the lookup lists of their pickers (read on the store reader as
// the form opens; IsBusy shows while the form's reads run, and each read's rows are taken in the
// order the reads were asked for), the chain from ChoiceB to the
// Lookup2 subset and the chosen item's children, the sections that Lookup4 and Lookup5 open, the
// confirmed first Lookup5 choice, the save checks and the navigations to the pick lists and to
// the entries. Each picker's choice is a row held here (a save reads its id), shown as its index
// in the picker's list (-1 for none); a chosen row that leaves its list is chosen no more.
class RecordFormViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the record forms")
    Q_CLASSINFO("query:id", "RecordKey")
    Q_CLASSINFO("query:kind", "RecordKeyKind")
    // First query value: a record key, a parent id or the no-value text "0".
    Q_PROPERTY(QString RecordKey READ RecordKey WRITE SetRecordKey)
    // Second query value: a truth text that loads a record, or a Lookup0 item's id.
    Q_PROPERTY(QString RecordKeyKind READ RecordKeyKind WRITE SetRecordKeyKind)
    // Items of the pickers of lookup lists 1, 4, 5 and 6, read once.
    Q_PROPERTY(RowListModel* Lookup1Items READ Lookup1Items CONSTANT)
    Q_PROPERTY(RowListModel* Lookup4Items READ Lookup4Items CONSTANT)
    Q_PROPERTY(RowListModel* Lookup5Items READ Lookup5Items CONSTANT)
    Q_PROPERTY(RowListModel* Lookup6Items READ Lookup6Items CONSTANT)
    // The part of lookup list 2 that ChoiceB selects; empty until ChoiceB is first set.
    Q_PROPERTY(RowListModel* Lookup2Subset READ Lookup2Subset CONSTANT)
    // The children of the chosen Lookup2 item (role Label shows them).
    Q_PROPERTY(RowListModel* Lookup3Items READ Lookup3Items CONSTANT)
    // The parent record's name, or "0" while there is none.
    Q_PROPERTY(QString ParentText READ ParentText NOTIFY ParentTextChanged)
    // The record's four texts and its note.
    Q_PROPERTY(QString TextA READ TextA WRITE SetTextA NOTIFY TextAChanged)
    Q_PROPERTY(QString TextB READ TextB WRITE SetTextB NOTIFY TextBChanged)
    Q_PROPERTY(QString TextC READ TextC WRITE SetTextC NOTIFY TextCChanged)
    Q_PROPERTY(QString TextD READ TextD WRITE SetTextD NOTIFY TextDChanged)
    Q_PROPERTY(QString NoteText READ NoteText WRITE SetNoteText NOTIFY NoteTextChanged)
    // The chosen Lookup0 item's text; chosen on the simple pick list.
    Q_PROPERTY(QString Lookup0Text READ Lookup0Text NOTIFY Lookup0TextChanged)
    // The record's number text, as the form and its confirmation show it.
    Q_PROPERTY(QString NumberText READ NumberText NOTIFY NumberTextChanged)
    // The record date as text.
    Q_PROPERTY(QString TextF READ TextF NOTIFY TextFChanged)
    // The day of the Lookup5 choice, "dd.MM.yyyy".
    Q_PROPERTY(QString TextG READ TextG NOTIFY TextGChanged)
    // The two whole numbers.
    Q_PROPERTY(int NumberA READ NumberA WRITE SetNumberA NOTIFY NumberAChanged)
    Q_PROPERTY(int NumberB READ NumberB WRITE SetNumberB NOTIFY NumberBChanged)
    // Selected option of the two-option and of the three-option segmented control.
    Q_PROPERTY(int ChoiceA READ ChoiceA WRITE SetChoiceA NOTIFY ChoiceAChanged)
    Q_PROPERTY(int ChoiceB READ ChoiceB WRITE SetChoiceB NOTIFY ChoiceBChanged)
    // Each picker's choice as its index in the picker's items, -1 for none. The Lookup5 picker
    // reports its changes through OnSelectionChanged instead.
    Q_PROPERTY(int SelectedLookup1Index READ SelectedLookup1Index WRITE SetSelectedLookup1Index NOTIFY SelectedLookup1IndexChanged)
    Q_PROPERTY(int SelectedLookup2Index READ SelectedLookup2Index WRITE SetSelectedLookup2Index NOTIFY SelectedLookup2IndexChanged)
    Q_PROPERTY(int SelectedLookup3Index READ SelectedLookup3Index WRITE SetSelectedLookup3Index NOTIFY SelectedLookup3IndexChanged)
    Q_PROPERTY(int SelectedLookup4Index READ SelectedLookup4Index WRITE SetSelectedLookup4Index NOTIFY SelectedLookup4IndexChanged)
    Q_PROPERTY(int SelectedLookup5Index READ SelectedLookup5Index NOTIFY SelectedLookup5IndexChanged)
    Q_PROPERTY(int SelectedLookup6Index READ SelectedLookup6Index WRITE SetSelectedLookup6Index NOTIFY SelectedLookup6IndexChanged)
    // Section A (the note) follows Lookup4; sections B (Lookup6, NumberB) and C (TextG) Lookup5.
    Q_PROPERTY(bool ShowSectionA READ ShowSectionA NOTIFY ShowSectionAChanged)
    Q_PROPERTY(bool ShowSectionB READ ShowSectionB NOTIFY ShowSectionBChanged)
    Q_PROPERTY(bool ShowSectionC READ ShowSectionC NOTIFY ShowSectionCChanged)
    // Texts other pages show as well: ChoiceA's options are the two count kinds; the Lookup2
    // and Lookup3 captions are the view page's too.
    Q_PROPERTY(QStringList ChoiceAOptions READ ChoiceAOptions CONSTANT)
    Q_PROPERTY(QString Lookup2Caption READ Lookup2Caption CONSTANT)
    Q_PROPERTY(QString Lookup3Caption READ Lookup3Caption CONSTANT)
    // While the record the form opens is being read: the form shows its busy state and takes
    // no input, so nothing typed is overwritten by the row as it lands.
    Q_PROPERTY(bool AwaitsRecord READ AwaitsRecord NOTIFY AwaitsRecordChanged)

public:
    // The scroll after an accepted first Lookup5 choice: its share of the form's content
    // height (single-precision constants); on Android the whole of it.
    static constexpr float ScrollShare = 0.71f;
    static constexpr float SectionBScrollShare = 0.87f;
    static inline const QString AndroidPlatformName = QStringLiteral("android");
    // The most UTF-16 units a typed text keeps (the fields hold the same limits).
    static constexpr int TextLength = 60;

    QString RecordKey() const { return m_recordKey; }
    void SetRecordKey(const QString& value);
    QString RecordKeyKind() const { return m_recordKeyKind; }
    void SetRecordKeyKind(const QString& value);
    RowListModel* Lookup1Items() const { return m_lookup1Items; }
    RowListModel* Lookup2Subset() const { return m_lookup2Subset; }
    RowListModel* Lookup3Items() const { return m_lookup3Items; }
    RowListModel* Lookup4Items() const { return m_lookup4Items; }
    RowListModel* Lookup5Items() const { return m_lookup5Items; }
    RowListModel* Lookup6Items() const { return m_lookup6Items; }
    QString ParentText() const { return m_parentText; }
    QString TextA() const { return m_textA; }
    void SetTextA(const QString& value) { SetLimitedText(m_textA, value, TextLength, "TextA"); }
    QString TextB() const { return m_textB; }
    void SetTextB(const QString& value) { SetLimitedText(m_textB, value, TextLength, "TextB"); }
    QString TextC() const { return m_textC; }
    void SetTextC(const QString& value) { SetLimitedText(m_textC, value, TextCLength(), "TextC"); }
    QString TextD() const { return m_textD; }
    void SetTextD(const QString& value) { SetLimitedText(m_textD, value, TextLength, "TextD"); }
    QString NoteText() const { return m_noteText; }
    void SetNoteText(const QString& value) { SetLimitedText(m_noteText, value, TextLength, "NoteText"); }
    QString Lookup0Text() const { return m_lookup0Text; }
    QString NumberText() const { return m_numberText; }
    QString TextF() const { return m_textF; }
    QString TextG() const { return m_textG; }
    int NumberA() const { return m_numberA; }
    void SetNumberA(int value) { SetProperty(m_numberA, value, "NumberA"); }
    int NumberB() const { return m_numberB; }
    void SetNumberB(int value) { SetProperty(m_numberB, value, "NumberB"); }
    int ChoiceA() const { return m_choiceA; }
    void SetChoiceA(int value) { SetProperty(m_choiceA, value, "ChoiceA"); }
    int ChoiceB() const { return m_choiceB; }
    void SetChoiceB(int value);
    int SelectedLookup1Index() const { return m_lookup1Index; }
    void SetSelectedLookup1Index(int index);
    int SelectedLookup2Index() const { return m_lookup2Index; }
    void SetSelectedLookup2Index(int index);
    int SelectedLookup3Index() const { return m_lookup3Index; }
    void SetSelectedLookup3Index(int index);
    int SelectedLookup4Index() const { return m_lookup4Index; }
    void SetSelectedLookup4Index(int index);
    int SelectedLookup5Index() const { return m_lookup5Index; }
    int SelectedLookup6Index() const { return m_lookup6Index; }
    void SetSelectedLookup6Index(int index);
    bool ShowSectionA() const { return m_showSectionA; }
    bool ShowSectionB() const { return m_showSectionB; }
    bool ShowSectionC() const { return m_showSectionC; }
    bool AwaitsRecord() const { return m_recordReads.Running(); }
    static QStringList ChoiceAOptions();
    static QString Lookup2Caption();
    static QString Lookup3Caption();

    // The chosen rows. Setting Lookup2 fills Lookup3Items and chooses a child, Lookup4 opens
    // or closes section A, Lookup5 sections B and C (and dates the choice).
    const std::optional<LookupBRow>& SelectedLookup1() const { return m_lookup1; }
    void SetSelectedLookup1(std::optional<LookupBRow> row);
    const std::optional<LookupCRow>& SelectedLookup2() const { return m_lookup2; }
    void SetSelectedLookup2(std::optional<LookupCRow> row);
    const std::optional<LinkTripleRow>& SelectedLookup3() const { return m_lookup3; }
    void SetSelectedLookup3(std::optional<LinkTripleRow> row);
    const std::optional<LookupDRow>& SelectedLookup4() const { return m_lookup4; }
    void SetSelectedLookup4(std::optional<LookupDRow> row);
    const std::optional<LookupERow>& SelectedLookup5() const { return m_lookup5; }
    void SetSelectedLookup5(std::optional<LookupERow> row);
    const std::optional<LookupFRow>& SelectedLookup6() const { return m_lookup6; }
    void SetSelectedLookup6(std::optional<LookupFRow> row);

    // The first row of list whose id is id; none for no id or no such row.
    template <class Row>
    static std::optional<Row> FindById(const RowListModel* list, std::optional<qint32> id);

    // What a save writes besides the shown values.
    qint32 ParentId() const { return m_parentId; }
    qint32 Lookup0Id() const { return m_lookup0Id; }
    QDateTime RecordDate() const { return m_recordDate; }
    std::optional<QDateTime> RecordDate2() const { return m_recordDate2; }
    QString RecordNumber() const { return m_recordNumber; } // none (null) while there is none
    qint32 LocalNumber() const { return m_localNumber; }

    // The stored forms of the two choices: 0 -> 1, else 2; 0, 1, 2 -> 1, 2, 3, else 3.
    static qint32 ChoiceAStoredValue(int choiceA);
    static qint32 ChoiceBStoredValue(int choiceB);
    // "dd", separator, "MM", separator, the year unpadded.
    static QString DateText(const QDate& date);

    // The Lookup5 picker's shown selection changed to index (-1: none): a first choice is
    // confirmed by a question, queued after the current event; once a choice is taken, every
    // change is taken at once. `controls` resets the picker and scrolls the form.
    void OnSelectionChanged(int index, std::shared_ptr<FormControls> controls);

    // The commands' work. A save first waits for the form's reads (its record, its lookup lists,
    // a picked item), then runs the checks, writes and goes back; a save started while one runs
    // or waits does nothing. The entries open once the reads have ended too. A failed
    // navigation or write is recorded and alerted.
    QCoro::Task<> SaveAsync();
    QCoro::Task<> OpenEntriesAsync();
    QCoro::Task<> OpenPickListAsync();
    QCoro::Task<> OpenSimplePickListAsync();

    // Commands; each ignores its parameter and starts its work without waiting for it.
    Q_INVOKABLE void OpenEntriesCommand(const QVariant& parameter = {});
    Q_INVOKABLE void OpenPickListCommand(const QVariant& parameter = {});
    Q_INVOKABLE void OpenSimplePickListCommand(const QVariant& parameter = {});
    Q_INVOKABLE void SaveCommand(const QVariant& parameter = {});
    // The page's handler of its Lookup5 picker (a ComboBox) and its form's scroll view.
    Q_INVOKABLE void OnSelectionChanged(int index, QQuickItem* picker, QQuickItem* scrollView);

signals:
    void ParentTextChanged();
    void TextAChanged();
    void TextBChanged();
    void TextCChanged();
    void TextDChanged();
    void NoteTextChanged();
    void Lookup0TextChanged();
    void NumberTextChanged();
    void TextFChanged();
    void TextGChanged();
    void NumberAChanged();
    void NumberBChanged();
    void ChoiceAChanged();
    void ChoiceBChanged();
    void SelectedLookup1IndexChanged();
    void SelectedLookup2IndexChanged();
    void SelectedLookup3IndexChanged();
    void SelectedLookup4IndexChanged();
    void SelectedLookup5IndexChanged();
    void SelectedLookup6IndexChanged();
    void ShowSectionAChanged();
    void ShowSectionBChanged();
    void ShowSectionCChanged();
    void AwaitsRecordChanged();

protected:
    // Starts reading the lookup lists; a failed read is alerted and leaves the lists after it
    // empty.
    explicit RecordFormViewModel(QObject* parent);

    // Reads through `load` on the store reader, with IsBusy on while any of the form's reads
    // runs; none when nothing is to be shown (see StoreLoad). A failed read throws here.
    template <class Rows>
    QCoro::Task<std::optional<Rows>> ReadStore(StoreLoad& load, std::function<Rows(LocalDatabase&)> work);
    // Ends once the look-up lists are in the form (a loaded row's items are sought in them),
    // whichever of the two reads ends first; false when the form is gone meanwhile.
    QCoro::Task<bool> LookupListsTakenAsync();
    // Held by the read of the record the form opens, and by the read of a pick's item, for as
    // long as each runs: the commands wait for them.
    [[nodiscard]] FormReads::Token RecordReadStarts() { return m_recordReads.Begin(this); }
    [[nodiscard]] FormReads::Token PickReadStarts() { return m_pickReads.Begin(this); }

    // What each form does with an arriving query value (already stored).
    virtual void OnRecordKey() {}
    virtual void OnRecordKeyKind() = 0;
    // The child chosen after a Lookup2 item's children were shown; `childWasChosen`: whether
    // a child was chosen before they replaced the list.
    virtual std::optional<LinkTripleRow> ChildAfterLookup2Change(const QList<LinkTripleRow>& children,
                                                                 bool childWasChosen) const = 0;
    // Why the form cannot save at all (its record or numbering failed); none when it can.
    virtual std::optional<QString> SaveRefusal() const = 0;
    // The form's own write and way back, once the checks have passed and no other save runs.
    virtual QCoro::Task<> SaveFormAsync() = 0;
    // The number text the entries page is opened with: the record's server number, or the
    // no-number marker (its entries then go by the local number).
    virtual QString EntriesRecordNumber() const;
    // Whether the entries page opened from the form may add entries.
    virtual bool EntriesEditable() const { return true; }
    // Whether taking a Lookup5 item dates it now (TextG and the second date).
    virtual bool DatesLookup5Choice() const { return true; }
    // The most UTF-16 units TextC keeps.
    virtual int TextCLength() const { return TextLength; }

    // A record as a form opens it: the row, its parent and its Lookup0 item, each read by its key.
    struct OpenedRecord
    {
        std::optional<RecordRow> row;
        std::optional<InfoRecordRow> parent; // for a positive parent id only
        std::optional<LookupARow> lookup0;

        // On the store reader: what goes with `row`.
        static OpenedRecord Read(LocalDatabase& store, std::optional<RecordRow> row);
    };

    // While one lives, the text setters take stored or picked values whole, uncut.
    class TakingStoredValues
    {
    public:
        explicit TakingStoredValues(RecordFormViewModel& form) : m_form(form) { m_form.m_takingStoredValues = true; }
        ~TakingStoredValues() { m_form.m_takingStoredValues = false; }

    private:
        RecordFormViewModel& m_form;
    };

    // Offers the whole of lookup list 2 for good: ChoiceB then only keeps its index.
    void OfferWholeLookup2();

    // ChoiceB's setter: the subset it selects, replaced when the other one shows.
    void ApplyChoiceB(int value);

    void SetParentText(const QString& value) { SetProperty(m_parentText, value, "ParentText"); }
    void SetLookup0Text(const QString& value) { SetProperty(m_lookup0Text, value, "Lookup0Text"); }
    void SetNumberText(const QString& value) { SetProperty(m_numberText, value, "NumberText"); }
    void SetTextF(const QString& value) { SetProperty(m_textF, value, "TextF"); }
    void SetTextG(const QString& value) { SetProperty(m_textG, value, "TextG"); }
    // Takes a Lookup0 item: its text, or the empty text and id 0 when it is gone.
    void TakeLookup0(const std::optional<LookupARow>& item);
    // The simple pick list's answer in the second query value: "0" (nothing) or an item id
    // (taken). Answers whether the value was one of these.
    bool TakeLookup0Answer(const QString& value);

    // Takes a loaded row's texts, dates, numbers and its Lookup0 item (read with the row; fields
    // 1, 3 to 7, 10, 20, 21 and the local number), in the order the rows show them.
    void TakeRowValues(const RecordRow& row, const std::optional<LookupARow>& lookup0);
    // Writes the form into row: every field but the number, the user and the local number.
    void WriteInto(RecordRow& row, const QDateTime& savedAt) const;

    // Runs a call that Qt makes into the form: an error is recorded and alerted, the form stays.
    void Guarded(const std::function<void()>& body);
    void AlertError(const std::exception& error);
    // An alert of the form: the message under the forms' alert title, not awaited.
    static void Alert(const QString& message);
    // Starts work nobody awaits; an error that escapes it is recorded and, while the form
    // lives, alerted.
    void Launch(QCoro::Task<> work);
    // Runs a navigation; a failed one is recorded and alerted.
    QCoro::Task<> NavigateAsync(QString text);

    qint32 m_parentId = 0;
    qint32 m_lookup0Id = 0;
    QDateTime m_recordDate;
    std::optional<QDateTime> m_recordDate2;
    QString m_recordNumber;
    qint32 m_localNumber = 0;

private:
    // The pickers' lists as one read.
    struct LookupLists
    {
        QList<LookupBRow> list1;
        QList<LookupCRow> list2;
        QList<LookupDRow> list4;
        QList<LookupERow> list5;
        QList<LookupFRow> list6;
        std::exception_ptr error; // the lists from the failing one on stay empty
    };

    QCoro::Task<> ReadLookupListsAsync();
    // The save once the form's reads have ended: the checks, then the form's own write.
    QCoro::Task<> SaveOnceReadAsync();
    // Ends once none of `reads` runs; false when the form is gone meanwhile.
    QCoro::Task<bool> ReadsEndedAsync(std::vector<FormReads*> reads);
    QCoro::Task<bool> AllReadsEndedAsync() { return ReadsEndedAsync({&m_listReads, &m_recordReads, &m_pickReads}); }
    QCoro::Task<> TakeLookup0Async(qint32 id);
    // Stores value cut to limit; a field that shows more than was kept is told to follow.
    void SetLimitedText(QString& field, const QString& value, int limit, const char* name);
    // The message of the first failed save check; none when all pass.
    std::optional<QString> FailedCheck() const;
    void ShowSubset(bool markerItems);
    QCoro::Task<> ConfirmLookup5Async(std::shared_ptr<FormControls> controls);
    template <class Row>
    void Choose(std::optional<Row>& held, std::optional<Row> row, const RowListModel* list, int& index, const char* name);

    StoreLoad m_listsLoad{this, false};
    FormReads m_listReads;
    FormReads m_recordReads{[this] { emit AwaitsRecordChanged(); }};
    FormReads m_pickReads;
    StoreLoad m_lookup0Load{this, false};
    int m_reads = 0; // the form's reads still running
    QString m_recordKey;
    QString m_recordKeyKind;
    RowListModel* m_lookup1Items = nullptr;
    RowListModel* m_lookup2Subset = nullptr;
    RowListModel* m_lookup3Items = nullptr;
    RowListModel* m_lookup4Items = nullptr;
    RowListModel* m_lookup5Items = nullptr;
    RowListModel* m_lookup6Items = nullptr;
    QList<LookupCRow> m_lookup2Items;
    bool m_subsetShown = false; // Lookup2Subset holds one of the two subsets
    bool m_wholeLookup2 = false; // Lookup2Subset holds the whole list, whatever ChoiceB says
    QString m_parentText, m_textA, m_textB, m_textC, m_textD, m_noteText;
    QString m_lookup0Text, m_numberText, m_textF, m_textG;
    int m_numberA = 0, m_numberB = 0, m_choiceA = 0, m_choiceB = 0;
    std::optional<LookupBRow> m_lookup1;
    std::optional<LookupCRow> m_lookup2;
    std::optional<LinkTripleRow> m_lookup3;
    std::optional<LookupDRow> m_lookup4;
    std::optional<LookupERow> m_lookup5;
    std::optional<LookupFRow> m_lookup6;
    int m_lookup1Index = -1, m_lookup2Index = -1, m_lookup3Index = -1;
    int m_lookup4Index = -1, m_lookup5Index = -1, m_lookup6Index = -1;
    bool m_showSectionA = false, m_showSectionB = false, m_showSectionC = false;
    int m_lookup5Shown = -1;   // the Lookup5 picker's last reported index
    bool m_confirming = false; // a first Lookup5 choice waits for its question
    bool m_saving = false;
    bool m_takingStoredValues = false;
};

namespace recordform {

// A picker item's id: a lookup row's Id, a child row's own Id1.
template <class Row>
qint32 IdOf(const Row& row)
{
    return row.Id;
}
inline qint32 IdOf(const LinkTripleRow& row)
{
    return row.Id1;
}

// The index of the first row of list with id, -1 for none.
template <class Row>
int IndexOf(const RowListModel* list, std::optional<qint32> id)
{
    if (!id)
        return -1;
    for (int i = 0; i < list->Count(); ++i) {
        if (const Row* row = list->At<Row>(i); row && IdOf(*row) == *id)
            return i;
    }
    return -1;
}

} // namespace recordform

template <class Rows>
QCoro::Task<std::optional<Rows>> RecordFormViewModel::ReadStore(StoreLoad& load, std::function<Rows(LocalDatabase&)> work)
{
    const QPointer<RecordFormViewModel> self(this);
    ++m_reads;
    SetIsBusy(true);
    auto reading = load.ReadOrThrow<Rows>(std::move(work));
    std::optional<Rows> rows;
    std::exception_ptr error;
    try {
        rows = co_await std::move(reading);
    } catch (...) {
        error = std::current_exception();
    }
    if (self && --self->m_reads == 0)
        self->SetIsBusy(false);
    if (error)
        std::rethrow_exception(error);
    co_return rows;
}

template <class Row>
std::optional<Row> RecordFormViewModel::FindById(const RowListModel* list, std::optional<qint32> id)
{
    const Row* row = list->At<Row>(recordform::IndexOf<Row>(list, id));
    return row ? std::optional<Row>(*row) : std::nullopt;
}

