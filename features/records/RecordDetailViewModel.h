#pragma once

#include "RecordFormViewModel.h"

#include <QtQml/qqmlregistration.h>

// The read-only form of one main record: opened with the record's number text or local number
// and a truth text saying which, it shows the stored row. Its entries, segments and picker take
// input, but nothing of it is ever written to the store; the entries page opens read-only.
class RecordDetailViewModel : public RecordFormViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Texts of the chosen items of lookups 1 to 5, as their rows show them (empty for none).
    Q_PROPERTY(QString SelectedLookup1Text READ SelectedLookup1Text NOTIFY SelectedTextsChanged)
    Q_PROPERTY(QString SelectedLookup2Text READ SelectedLookup2Text NOTIFY SelectedTextsChanged)
    Q_PROPERTY(QString SelectedLookup3Text READ SelectedLookup3Text NOTIFY SelectedTextsChanged)
    Q_PROPERTY(QString SelectedLookup4Text READ SelectedLookup4Text NOTIFY SelectedTextsChanged)
    Q_PROPERTY(QString SelectedLookup5Text READ SelectedLookup5Text NOTIFY SelectedTextsChanged)

public:
    static inline const QString FormTitle = QStringLiteral("Record");
    // A local key that is no positive whole number names no row (every downloaded row has 0).
    static inline const QString InvalidLocalKey = QStringLiteral("This record key is not valid.");
    // The answer to a save, which this form never makes.
    static inline const QString ReadOnlyText = QStringLiteral("This record is shown read-only.");

    explicit RecordDetailViewModel(QObject* parent = nullptr);

    QString SelectedLookup1Text() const;
    QString SelectedLookup2Text() const;
    QString SelectedLookup3Text() const;
    QString SelectedLookup4Text() const;
    QString SelectedLookup5Text() const;

    // The row the last load read; none before it.
    const std::optional<RecordRow>& LoadedRow() const { return m_loadedRow; }

signals:
    void SelectedTextsChanged();

protected:
    // "0" does nothing, an integer is a Lookup0 item's id, a truth text in any case loads
    // RecordKey's row (true: by number text, false: by local number); anything else is kept.
    void OnRecordKeyKind() override;
    // The loaded row's child when it names one (none when no child matches), else the first.
    std::optional<LinkTripleRow> ChildAfterLookup2Change(const QList<LinkTripleRow>& children,
                                                         bool childWasChosen) const override;
    bool EntriesEditable() const override { return false; }
    // The second date is the stored one; a shown Lookup5 item only opens its sections.
    bool DatesLookup5Choice() const override { return false; }
    // Nothing is ever saved here.
    std::optional<QString> SaveRefusal() const override { return ReadOnlyText; }
    QCoro::Task<> SaveFormAsync() override { co_return; }

private:
    // By the number text, or by the local number when it is positive.
    QCoro::Task<> LoadRecordAsync(QString key, qint32 localNumber);

    StoreLoad m_recordLoad{this, false};
    std::optional<RecordRow> m_loadedRow;
};
