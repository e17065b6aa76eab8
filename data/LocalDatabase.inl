// Template members of LocalDatabase.

#include "records/TrimOnSave.h"

template <class F>
void LocalDatabase::InTransaction(F&& work, const QString& label)
{
    orm::Transaction transaction(*m_connection, label);
    work();
    transaction.Commit();
}

template <class Row>
void LocalDatabase::ResetTable()
{
    InTransaction([&] {
        if (!m_connection->Columns(orm::Info<Row>().name).isEmpty())
            orm::DropTable<Row>(*m_connection);
        orm::CreateTable<Row>(*m_connection);
    }, orm::Info<Row>().name);
}

template <class Row>
void LocalDatabase::ClearTable()
{
    orm::Execute<Row>(*m_connection, "DELETE FROM \"" + std::string(Row::TableName) + "\"");
}

template <class Kind>
void LocalDatabase::SaveList(QList<Kind>& list)
{
    using Row = decltype(std::declval<Kind>().ToLocalRow());
    // One transaction: a list lands whole or not at all, and far faster than row by row.
    InTransaction([&] {
        auto stmt = m_connection->Prepare(orm::Info<Row>().insertSql, orm::Info<Row>().name);
        for (Kind& record : list) {
            TrimOnSave(record);
            Row row = record.ToLocalRow();
            orm::InsertWith(stmt, *m_connection, row);
        }
    }, orm::Info<Row>().name);
}

template <class Row>
QList<Row> LocalDatabase::GetAll()
{
    return orm::Query<Row>(*m_connection, {});
}

template <class Row>
std::string LocalDatabase::StagedName(quint64 staging)
{
    return std::string("temp.\"Staged") + Row::TableName + std::to_string(staging) + "\"";
}

template <class Row>
void LocalDatabase::BeginStaging(quint64 staging)
{
    DropStaging<Row>(staging); // its columns follow the table's current ones
    m_connection->Exec("CREATE TEMP TABLE " + StagedName<Row>(staging) + " AS SELECT " + orm::Info<Row>().insertColumns
                           + " FROM main." + orm::QuotedName<Row>() + " WHERE 0",
                       orm::Info<Row>().name);
}

template <class Row>
void LocalDatabase::DropStaging(quint64 staging)
{
    m_connection->Exec("DROP TABLE IF EXISTS " + StagedName<Row>(staging), orm::Info<Row>().name);
}

template <class Row>
void LocalDatabase::Stage(quint64 staging, const QList<Row>& rows)
{
    const orm::TableInfo& info = orm::Info<Row>();
    orm::Transaction transaction(*m_connection, info.name, orm::Transaction::Lock::Deferred);
    auto stmt = m_connection->Prepare("INSERT INTO " + StagedName<Row>(staging) + " (" + info.insertColumns + ") VALUES ("
                                          + info.insertValues + ")",
                                      info.name);
    for (const Row& row : rows) {
        orm::BindRow(stmt.Handle(), row, false);
        stmt.Execute();
        stmt.Reset();
    }
    transaction.Commit();
}
