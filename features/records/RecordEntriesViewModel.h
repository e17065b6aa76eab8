#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"
#include "data/RowListModel.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The text entries of one main record: read when the local number arrives (by the record's
// server number, else by its local number) and, where the opener allows it, added one at a
// time; an add marks a numbered parent record as pending for the next upload. Adding needs a
// record stored on the device, or the open new form's local number: otherwise the page says
// so once and adds nothing.
class RecordEntriesViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "RecordNumber")
    Q_CLASSINFO("query:CanAddEntries", "CanAddEntries")
    Q_CLASSINFO("query:local", "LocalNumber")
    // The parent record's number text as the opener sent it: a server number, the no-number
    // marker or empty. Read by the next load only.
    Q_PROPERTY(QString RecordNumber READ RecordNumber WRITE SetRecordNumber)
    // What the user typed for the next entry; cut at MaxEntryLength.
    Q_PROPERTY(QString EntryText READ EntryText WRITE SetEntryText NOTIFY EntryTextChanged)
    // The loaded entries, in the store's order, followed by the ones added on this page.
    Q_PROPERTY(RowListModel* Entries READ Entries CONSTANT)
    // Whether the opener allows adding: a bool, or a truth text read ignoring case.
    Q_PROPERTY(QVariant CanAddEntries READ CanAddEntries WRITE SetCanAddEntries NOTIFY CanAddEntriesChanged)
    // Whether the entry and its button are enabled: adding is allowed and a list was loaded.
    Q_PROPERTY(bool CanAdd READ CanAdd NOTIFY CanAddChanged)
    // The parent record's local number; its arrival loads the entries.
    Q_PROPERTY(qint32 LocalNumber READ LocalNumber WRITE SetLocalNumber)
    // The most characters an entry keeps.
    Q_PROPERTY(int MaxEntryLength READ MaxEntryLength CONSTANT)
    // The prompt of the empty entry box.
    Q_PROPERTY(QString EntryPlaceholder READ EntryPlaceholder CONSTANT)

public:
    static constexpr int MaxLength = 650;
    static inline const QString Placeholder = QStringLiteral("Write an entry");

    explicit RecordEntriesViewModel(QObject* parent = nullptr);

    QString RecordNumber() const { return m_recordNumber; }
    void SetRecordNumber(const QString& value) { m_recordNumber = value; }
    QString EntryText() const { return m_entryText; }
    void SetEntryText(const QString& value);
    RowListModel* Entries() const { return m_entries; }
    bool CanAddEntries() const { return m_canAddEntries; }
    void SetCanAddEntries(const QVariant& value);
    bool CanAdd() const { return m_canAdd; }
    qint32 LocalNumber() const { return m_localNumber; }
    void SetLocalNumber(qint32 value);
    int MaxEntryLength() const { return MaxLength; }
    QString EntryPlaceholder() const { return Placeholder; }
    // The number text the list was loaded with and every added entry carries; none before a load.
    QString LoadedNumber() const { return m_loadedNumber; }

    // Stores EntryText as a new entry of the loaded record, shows it at the end of the list
    // and clears the box; the parameter is not used. Does nothing while CanAdd is false or
    // the box is empty.
    Q_INVOKABLE void AddEntryCommand(const QVariant& parameter = {});

signals:
    void EntryTextChanged();
    void CanAddEntriesChanged();
    void CanAddChanged();

private:
    QCoro::Task<> LoadEntriesAsync(qint32 localNumber);
    // Shows a load's entries; `parentExists`: the key names a stored record or the open unsaved
    // new form.
    void Show(const QString& key, qint32 localNumber, QList<RecordEntryRow> rows, bool parentExists);
    void AddEntry();
    void UpdateCanAdd();

    StoreLoad m_load{this}; // the list stays empty until its rows are there
    QString m_recordNumber;
    QString m_entryText;
    QString m_loadedNumber;
    RowListModel* m_entries = nullptr;
    bool m_canAddEntries = false;
    bool m_canAdd = false;
    bool m_parentExists = false;
    bool m_missingAlerted = false;
    bool m_localArrived = false;
    qint32 m_localNumber = 0;
};
