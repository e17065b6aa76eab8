#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The read-only page of one period record, found by the key its route carries. Shows twelve
// fields of the row: eleven caption/value rows in two blocks, then a footer.
class RecordViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:key", "RecordKey")
    // The key of the period record to show; each set reads the row again.
    Q_PROPERTY(QString RecordKey READ RecordKey WRITE SetRecordKey)
    // The row shown, as role name -> value (dates in the shared date format); empty when no
    // row has the key.
    Q_PROPERTY(QVariantMap Items READ Items NOTIFY ItemsChanged)
    // The caption/value rows above and below the section header, each {Caption, Role}.
    Q_PROPERTY(QVariantList FirstBlock READ FirstBlock CONSTANT)
    Q_PROPERTY(QVariantList SecondBlock READ SecondBlock CONSTANT)
    // The role the footer shows.
    Q_PROPERTY(QString FooterRole READ FooterRole CONSTANT)
    // The section header's and the close button's texts.
    Q_PROPERTY(QString SectionCaption READ SectionCaption CONSTANT)
    Q_PROPERTY(QString CloseText READ CloseText CONSTANT)

public:
    // The page's own captions; rows 2, 4 and 6 take theirs from SharedTexts.
    static inline const QString KeyCaption = QStringLiteral("Number");
    static inline const QString CustomerCaption = QStringLiteral("Customer");
    static inline const QString ContactCaption = QStringLiteral("Contact");
    static inline const QString CampaignCaption = QStringLiteral("Campaign");
    static inline const QString PeriodCaption = QStringLiteral("Period");
    static inline const QString PhoneCaption = QStringLiteral("Phone");
    static inline const QString DateCaption = QStringLiteral("Date");
    static inline const QString SavedAtCaption = QStringLiteral("Saved");
    static inline const QString SectionCaptionText = QStringLiteral("Details");
    explicit RecordViewModel(QObject* parent = nullptr);

    QString RecordKey() const { return m_recordKey; }
    void SetRecordKey(const QString& value);
    QVariantMap Items() const { return m_items; }
    static QVariantList FirstBlock();
    static QVariantList SecondBlock();
    static QString FooterRole() { return QStringLiteral("Text9"); }
    static QString SectionCaption() { return SectionCaptionText; }
    static QString CloseText();

    // Commands.
    Q_INVOKABLE void CloseCommand(const QVariant& parameter = {});

    // Shows the row with the key, once read; none for an empty key, which names no record.
    QCoro::Task<> Load(QString key);
    QCoro::Task<> Close();

signals:
    void ItemsChanged();

private:
    StoreLoad m_load{this}; // the rows show empty until the row is there
    QString m_recordKey;
    QVariantMap m_items;
};
