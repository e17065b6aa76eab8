#pragma once

#include "BreakdownDetail.h"

// One stored breakdown row of the breakdown list, found by its local id; the top bar shows the
// row's item name (TextA). Title stays empty.
class UserRecordDetailViewModel : public BreakdownDetail
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "Id")
    // The local id of the row to show; each set loads.
    Q_PROPERTY(qint32 Id READ Id WRITE SetId)
    // The top bar's text: the row's item name; none until a row is found.
    Q_PROPERTY(QString TextA READ TextA NOTIFY TextAChanged)

public:
    explicit UserRecordDetailViewModel(QObject* parent = nullptr);

    qint32 Id() const { return m_id; }
    void SetId(qint32 value);
    QString TextA() const { return m_textA; }

    // Reads the row; a row not found keeps the top bar's text.
    QCoro::Task<> LoadAsync(qint32 id);

signals:
    void TextAChanged();

private:
    qint32 m_id = 0;
    QString m_textA;
};
