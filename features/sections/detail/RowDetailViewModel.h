#pragma once

#include "BreakdownDetail.h"

// One summary row of the sectioned charts, read again from the store: a user's row of a
// level-2 unit (level-2 section) or a level-2 unit's row of a level-1 unit (any other
// section), picked by the id the tap sent. Loads when the level-1 id, the last value, arrives.
class RowDetailViewModel : public BreakdownDetail
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "Id")
    Q_CLASSINFO("query:section", "Section")
    Q_CLASSINFO("query:n1", "Level2Id")
    Q_CLASSINFO("query:n2", "Level1Id")
    // The row's key in its section: a user id (level-2 section) or a level-2 unit id.
    Q_PROPERTY(qint32 Id READ Id WRITE SetId)
    // The section the row was tapped in.
    Q_PROPERTY(QString Section READ Section WRITE SetSection)
    // The row's level-2 unit.
    Q_PROPERTY(qint32 Level2Id READ Level2Id WRITE SetLevel2Id)
    // The row's level-1 unit; each set loads.
    Q_PROPERTY(qint32 Level1Id READ Level1Id WRITE SetLevel1Id)

public:
    explicit RowDetailViewModel(QObject* parent = nullptr);

    qint32 Id() const { return m_id; }
    void SetId(qint32 value) { m_id = value; }
    QString Section() const { return m_section; }
    void SetSection(const QString& value) { m_section = value; }
    qint32 Level2Id() const { return m_level2Id; }
    void SetLevel2Id(qint32 value) { m_level2Id = value; }
    qint32 Level1Id() const { return m_level1Id; }
    void SetLevel1Id(qint32 value);

    // Reads the row and names the page after it; a row not found keeps the title.
    QCoro::Task<> LoadAsync();

private:
    qint32 m_id = 0;
    QString m_section;
    qint32 m_level2Id = 0;
    qint32 m_level1Id = 0;
};
