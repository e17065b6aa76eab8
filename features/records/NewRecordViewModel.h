#pragma once

#include "RecordFormViewModel.h"

#include <QtQml/qqmlregistration.h>

// The form that creates a main record. It numbers the record at once with a local number (one
// above any handed out before) and, as soon as the pool of reserved numbers answers, shows the
// pool's first number, which the save takes out of the pool. The pick lists answer it with a
// parent record (filling the parent's texts) and a Lookup0 item. Entries made before the save
// wait under the no-number marker and the local number; the save gives them the record's
// number, and a form closed without a save deletes them.
class NewRecordViewModel : public RecordFormViewModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NewRecordViewModel(QObject* parent = nullptr);
    ~NewRecordViewModel() override;

    // The stored row once a save has written it; later saves update it.
    const std::optional<RecordRow>& SavedRow() const { return m_savedRow; }
    // Whether the pool fill the constructor started still runs.
    bool IsFillingFromPool() const { return m_filling; }

protected:
    void OnRecordKey() override;     // a parent record's id
    void OnRecordKeyKind() override; // a Lookup0 item's id
    std::optional<LinkTripleRow> ChildAfterLookup2Change(const QList<LinkTripleRow>& children,
                                                         bool childWasChosen) const override;
    std::optional<QString> SaveRefusal() const override;
    QCoro::Task<> SaveFormAsync() override;
    QString EntriesRecordNumber() const override;

private:
    void Number();
    QCoro::Task<> TakePoolNumberAsync();
    void LoadParent(const QString& value);

    std::optional<RecordRow> m_savedRow;
    bool m_numbered = false; // the constructor's reads and writes went through
    bool m_filling = false;
};
