#pragma once

#include "Connection.h"
#include "Schema.h"

#include <QList>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

// Generic table operations for any row kind declared with Columns() and TableName.
namespace orm {

struct TableInfo
{
    QString name;
    std::string createSql;
    std::string columnList; // "A","B",... in declaration order
    std::string insertColumns; // the columns an insert names (all but the key), quoted
    std::string insertValues;  // its parameters: ?1,?2,...
    std::string insertSql;
    std::string updateSql;  // empty when the kind has no key
    std::vector<std::pair<std::string, std::string>> columnDefs; // name, declaration
    int keyIndex = -1;
};

template <class Row>
const TableInfo& Info()
{
    static const TableInfo info = [] {
        TableInfo t;
        t.name = QString::fromLatin1(Row::TableName);
        const std::string table = std::string("\"") + Row::TableName + "\"";
        std::string insertCols, insertParams, updateSet, keyName;
        int param = 0;
        ForEachIndexed(Row::Columns(), [&](const auto& c, std::size_t i) {
            using T = typename std::remove_cvref_t<decltype(c)>::Type;
            const std::string quoted = std::string("\"") + c.name + "\"";
            t.columnList += (i ? "," : "") + quoted;
            std::string def = std::string(Value<T>::SqlType);
            if (c.key) {
                def = "INTEGER PRIMARY KEY AUTOINCREMENT";
                t.keyIndex = int(i);
                keyName = quoted;
            } else {
                insertCols += (insertCols.empty() ? "" : ",") + quoted;
                insertParams += (insertParams.empty() ? "?" : ",?") + std::to_string(++param);
                updateSet += (updateSet.empty() ? "" : ",") + quoted + "=?" + std::to_string(param);
            }
            t.columnDefs.emplace_back(quoted, def);
        });
        t.createSql = "CREATE TABLE IF NOT EXISTS " + table + " (";
        for (size_t i = 0; i < t.columnDefs.size(); ++i)
            t.createSql += (i ? ", " : "") + t.columnDefs[i].first + " " + t.columnDefs[i].second;
        t.createSql += ")";
        t.insertColumns = insertCols;
        t.insertValues = insertParams;
        t.insertSql = "INSERT INTO " + table + " (" + insertCols + ") VALUES (" + insertParams + ")";
        if (!keyName.empty())
            t.updateSql = "UPDATE " + table + " SET " + updateSet + " WHERE " + keyName + "=?" + std::to_string(param + 1);
        return t;
    }();
    return info;
}

// The kind's table name, quoted for a statement.
template <class Row>
std::string QuotedName()
{
    return std::string("\"") + Row::TableName + "\"";
}

template <class Row>
std::string SelectSql(const std::string& tail)
{
    return "SELECT " + Info<Row>().columnList + " FROM " + QuotedName<Row>() + (tail.empty() ? "" : " " + tail);
}

// Creates the table when missing; a table written by an older version gains the columns and
// indexes it lacks.
template <class Row>
void CreateTable(Connection& db)
{
    std::lock_guard lock(db.Mutex());
    const TableInfo& t = Info<Row>();
    db.Exec(t.createSql, t.name);
    const QStringList existing = db.Columns(t.name);
    for (const auto& [name, def] : t.columnDefs) {
        const QString plain = QString::fromStdString(name.substr(1, name.size() - 2));
        if (!existing.contains(plain) && def.find("PRIMARY KEY") == std::string::npos)
            db.Exec("ALTER TABLE \"" + std::string(Row::TableName) + "\" ADD COLUMN " + name + " " + def, t.name);
    }
    if constexpr (HasIndexes<Row>) {
        ForEach(Row::Indexes(), [&](const auto& index) {
            std::string name = Row::TableName;
            std::string columns;
            const auto add = [&](auto member) {
                const char* column = ColumnName<Row>(member);
                if (!column)
                    throw std::logic_error("index on a member that is not a column");
                name += std::string("_") + column;
                columns += (columns.empty() ? "\"" : ",\"") + std::string(column) + "\"";
            };
            if constexpr (IsTuple<std::remove_cvref_t<decltype(index)>>)
                ForEach(index, add);
            else
                add(index);
            db.Exec("CREATE INDEX IF NOT EXISTS \"" + name + "\" ON \"" + Row::TableName + "\" (" + columns + ")", t.name);
        });
    }
}

template <class Row>
void DropTable(Connection& db)
{
    db.Exec("DROP TABLE IF EXISTS \"" + std::string(Row::TableName) + "\"", Info<Row>().name);
}

template <class Row>
void BindRow(sqlite3_stmt* stmt, const Row& row, bool withKeyLast)
{
    int param = 0;
    ForEach(Row::Columns(), [&](const auto& c) {
        using T = typename std::remove_cvref_t<decltype(c)>::Type;
        if (!c.key)
            Value<T>::Bind(stmt, ++param, row.*(c.member));
    });
    if (withKeyLast) {
        ForEach(Row::Columns(), [&](const auto& c) {
            using T = typename std::remove_cvref_t<decltype(c)>::Type;
            if (c.key)
                Value<T>::Bind(stmt, ++param, row.*(c.member));
        });
    }
}

template <class Row>
void AssignKey(Row& row, qint64 rowId)
{
    ForEach(Row::Columns(), [&](const auto& c) {
        using T = typename std::remove_cvref_t<decltype(c)>::Type;
        if constexpr (std::is_integral_v<T>) {
            if (c.key)
                row.*(c.member) = T(rowId);
        }
    });
}

// What one query's row before held in its date and text columns. Rows read together often
// repeat a value (every downloaded row the download's time, a site's name on its visits): a
// value equal to the row before's shares its storage instead of being built again.
template <class Row>
class RepeatMemo
{
public:
    template <class T>
    T Read(sqlite3_stmt* stmt, std::size_t column)
    {
        const int c = int(column);
        if constexpr (std::is_same_v<T, QDateTime>) {
            LastDate& last = m_dates[column];
            const qint64 ticks = sqlite3_column_int64(stmt, c);
            if (ticks != last.ticks)
                last = {ticks, Value<QDateTime>::Read(stmt, c)};
            return last.value;
        } else if constexpr (std::is_same_v<T, QString>) {
            QString& last = m_texts[column];
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                return {};
            const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, c));
            const int size = sqlite3_column_bytes(stmt, c);
            if (last.isNull() || !QAnyStringView::equal(QUtf8StringView(text, size), last))
                last = size == 0 ? EmptyText() : QString::fromUtf8(text, size);
            return last;
        } else if constexpr (std::is_same_v<T, std::optional<QDateTime>>) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                return std::nullopt;
            return Read<QDateTime>(stmt, column);
        } else {
            return Value<T>::Read(stmt, c);
        }
    }

private:
    static constexpr std::size_t kColumns = std::tuple_size_v<decltype(Row::Columns())>;
    struct LastDate
    {
        qint64 ticks = 0; // the zero tick reads as no date
        QDateTime value;
    };
    std::array<LastDate, kColumns> m_dates;
    std::array<QString, kColumns> m_texts;
};

// Reads the current result row, whose columns are the kind's columns in declaration order.
template <class Row>
Row ReadRow(sqlite3_stmt* stmt, RepeatMemo<Row>& memo)
{
    Row row;
    ForEachIndexed(Row::Columns(), [&](const auto& c, std::size_t i) {
        using T = typename std::remove_cvref_t<decltype(c)>::Type;
        try {
            row.*(c.member) = memo.template Read<T>(stmt, i);
        } catch (const std::invalid_argument& e) {
            // The caller adds file and table; the column is only known here.
            throw std::invalid_argument(std::string(e.what()) + " (column " + c.name + ")");
        }
    });
    return row;
}

// Inserts one row through a statement already prepared from Info<Row>().insertSql;
// a keyed row receives the key the database assigned.
template <class Row>
void InsertWith(Statement& stmt, Connection& db, Row& row)
{
    BindRow(stmt.Handle(), row, false);
    stmt.Execute();
    stmt.Reset();
    if (Info<Row>().keyIndex >= 0)
        AssignKey(row, db.LastInsertRowId());
}

template <class Row>
int Insert(Connection& db, Row& row)
{
    std::lock_guard lock(db.Mutex());
    auto stmt = db.Prepare(Info<Row>().insertSql, Info<Row>().name);
    InsertWith(stmt, db, row);
    return db.Changes();
}

template <class Row>
int Update(Connection& db, const Row& row)
{
    static_assert(requires { Row::Columns(); });
    std::lock_guard lock(db.Mutex());
    const TableInfo& t = Info<Row>();
    if (t.updateSql.empty())
        Raise(DatabaseError(db.Path(), t.name, QStringLiteral("rows of this table have no key to update by")));
    auto stmt = db.Prepare(t.updateSql, t.name);
    BindRow(stmt.Handle(), row, true);
    return stmt.Execute();
}

// Runs SELECT <all columns> FROM <table> <tail> with the given parameters and hands each row
// to take(Row&&) as it is read.
template <class Row, class Take>
void QueryEach(Connection& db, const std::string& tail, const std::vector<SqlValue>& params, Take&& take)
{
    std::lock_guard lock(db.Mutex());
    auto stmt = db.Prepare(SelectSql<Row>(tail), Info<Row>().name);
    stmt.Bind(params);
    try {
        RepeatMemo<Row> memo;
        while (stmt.Step())
            take(ReadRow<Row>(stmt.Handle(), memo));
    } catch (const DatabaseError&) {
        throw;
    } catch (const std::exception& e) {
        stmt.Fail(QString::fromUtf8(e.what()));
    }
}

template <class Row>
QList<Row> Query(Connection& db, const std::string& tail, const std::vector<SqlValue>& params = {})
{
    QList<Row> rows;
    QueryEach<Row>(db, tail, params, [&](Row&& row) { rows.append(std::move(row)); });
    return rows;
}

template <class Row>
std::optional<Row> QueryFirst(Connection& db, const std::string& tail, const std::vector<SqlValue>& params = {})
{
    auto rows = Query<Row>(db, tail + " LIMIT 1", params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.takeFirst();
}

// Runs a statement that returns no rows (a delete, say); the number of rows it changed.
template <class Row>
int Execute(Connection& db, const std::string& sql, const std::vector<SqlValue>& params = {})
{
    std::lock_guard lock(db.Mutex());
    auto stmt = db.Prepare(sql, Info<Row>().name);
    stmt.Bind(params);
    return stmt.Execute();
}

// A scalar read: the first column of the first row, as a 64-bit integer, or none.
template <class Row>
std::optional<qint64> Scalar(Connection& db, const std::string& sql, const std::vector<SqlValue>& params = {})
{
    std::lock_guard lock(db.Mutex());
    auto stmt = db.Prepare(sql, Info<Row>().name);
    stmt.Bind(params);
    if (!stmt.Step() || sqlite3_column_type(stmt.Handle(), 0) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(stmt.Handle(), 0);
}

} // namespace orm
