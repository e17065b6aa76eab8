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
