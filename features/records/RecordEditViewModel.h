#pragma once

#include "RecordFormViewModel.h"

#include <QtQml/qqmlregistration.h>

// The form that edits one main record of the device: opened with the record's number text or
// local number and a truth text saying which, it loads the row, keeps the user's changes and
// writes them back into that row as pending upload. The pick lists answer it through the same
// two query values: the simple pick list's item id arrives as the second.
class RecordEditViewModel : public RecordFormViewModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString FormTitle = QStringLiteral("Edit record");

    explicit RecordEditViewModel(QObject* parent = nullptr);

    // The row being edited, as it was read (and as the last save wrote it).
    const std::optional<RecordRow>& LoadedRow() const { return m_loadedRow; }
    // Whether the load ran to its end; only then does a save write.
    bool IsLoaded() const { return m_loaded; }

protected:
    // "0" does nothing, an integer is a Lookup0 item's id, a truth text loads RecordKey's row
    // (true: by number text, false: by local number); anything else is only kept.
    void OnRecordKeyKind() override;
    // The row's own child while none is chosen and the item is the row's own; else the first.
    std::optional<LinkTripleRow> ChildAfterLookup2Change(const QList<LinkTripleRow>& children,
                                                         bool childWasChosen) const override;
    std::optional<QString> SaveRefusal() const override;
    QCoro::Task<> SaveFormAsync() override;

private:
    QCoro::Task<> LoadRecordAsync(QString key, bool byNumberText);

    StoreLoad m_recordLoad{this, false};
    std::optional<RecordRow> m_loadedRow;
    bool m_loaded = false;
    bool m_parentMissing = false; // the last load stopped at a missing parent
};
