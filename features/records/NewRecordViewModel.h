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
    // The captions of the rows a picked parent fills, named after what they receive: its name,
    // its district, its address and its code's locality. A and B read the same in every
    // language, C and D follow it.
    Q_PROPERTY(QString TextACaption READ TextACaption CONSTANT)
    Q_PROPERTY(QString TextBCaption READ TextBCaption CONSTANT)
    Q_PROPERTY(QString TextCCaption READ TextCCaption CONSTANT)
    Q_PROPERTY(QString TextDCaption READ TextDCaption CONSTANT)

public:
    static inline const QString TextACaptionText = QStringLiteral("Name");
    static inline const QString TextBCaptionText = QStringLiteral("District");
    static inline const QString TextCCaptionText = QStringLiteral("Address");
    static inline const QString TextCCaptionAlternate = QStringLiteral("Adresse");
    static inline const QString TextDCaptionText = QStringLiteral("Locality");
    static inline const QString TextDCaptionAlternate = QStringLiteral("Ort");
    // The most UTF-16 units this form's TextC keeps.
    static constexpr int NewTextCLength = 35;

    explicit NewRecordViewModel(QObject* parent = nullptr);
    ~NewRecordViewModel() override;

    static QString TextACaption() { return TextACaptionText; }
    static QString TextBCaption() { return TextBCaptionText; }
    static QString TextCCaption();
    static QString TextDCaption();

    // The stored row once a save has written it; later saves update it.
    const std::optional<RecordRow>& SavedRow() const { return m_savedRow; }
    // Whether the pool fill the constructor started still runs.
    bool IsFillingFromPool() const { return m_filling; }
    // Whether an open new form holds this local number and has not saved its record yet: its
    // entries wait under it until the save.
    static bool IsOpenUnsaved(qint32 localNumber);

protected:
    void OnRecordKey() override;     // a parent record's id
    void OnRecordKeyKind() override; // a Lookup0 item's id
    std::optional<LinkTripleRow> ChildAfterLookup2Change(const QList<LinkTripleRow>& children,
                                                         bool childWasChosen) const override;
    std::optional<QString> SaveRefusal() const override;
    QCoro::Task<> SaveFormAsync() override;
    QString EntriesRecordNumber() const override;
    int TextCLength() const override { return NewTextCLength; }

private:
    void Number();
    // The number text: the server number once there is one, else the local number.
    void ShowNumber();
    QCoro::Task<> TakePoolNumberAsync();
    QCoro::Task<> LoadParentAsync(qint32 id);

    static QList<const NewRecordViewModel*> s_open;

    StoreLoad m_poolLoad{this, false};
    StoreLoad m_parentLoad{this, false};
    std::optional<RecordRow> m_savedRow;
    bool m_numbered = false; // the constructor's reads and writes went through
    bool m_filling = false;
};
