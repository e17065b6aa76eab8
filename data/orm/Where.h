/*
 * Builds the condition part of a WHERE clause from typed column tests, keeping its SQL text and
 * its bound values side by side. Eq, IsNull and NotNull each make one test on a quoted column. &&
 * and || join two conditions into a bracketed pair, with parameters in the same left-to-right
 * order as their question marks. Select, SelectFirst and Count pass Sql() and Params() together to
 * the table queries, with any ORDER BY from OrderBy placed after the condition.
 */
#pragma once

#include "Table.h"

// Typed conditions on a row kind's columns, for the query builder. Values are always bound
// parameters; an equality test with none (a null text, an absent optional) tests IS NULL.
namespace orm {

template <class Row>
class Where
{
public:
    Where() = default; // no condition

    template <class T, class Owner>
    static Where Eq(T Owner::*member, const std::type_identity_t<T>& value)
    {
        // ToSql turns a null QString or an empty optional into monostate, so Eq(&R::name,
        // QString()) becomes "name" IS NULL with no parameter; = NULL would match no row.
        SqlValue bound = Value<T>::ToSql(value);
        if (std::holds_alternative<std::monostate>(bound))
            return Where(Quoted(member) + " IS NULL", {});
        return Where(Quoted(member) + " = ?", {std::move(bound)});
    }

    template <class T, class Owner>
    static Where IsNull(std::optional<T> Owner::*member) { return Where(Quoted(member) + " IS NULL", {}); }

    template <class T, class Owner>
    static Where NotNull(std::optional<T> Owner::*member) { return Where(Quoted(member) + " IS NOT NULL", {}); }

    Where operator&&(const Where& other) const { return Join(other, " AND "); }
    Where operator||(const Where& other) const { return Join(other, " OR "); }

    // "WHERE ..." or nothing.
    std::string Sql() const { return m_sql.empty() ? std::string() : "WHERE " + m_sql; }
    const std::vector<SqlValue>& Params() const { return m_params; }

    template <class T, class Owner>
    static std::string Quoted(T Owner::*member)
    {
        const char* name = ColumnName<Row>(member);
        // A member missing from Row::Columns() has no name, so this throws logic_error before any
        // statement is built.
        if (!name)
            throw std::logic_error("condition on a member that is not a column");
        return std::string("\"") + name + "\"";
    }

private:
    Where(std::string sql, std::vector<SqlValue> params)
        : m_sql(std::move(sql))
        , m_params(std::move(params))
    {
    }

    Where Join(const Where& other, const char* op) const
    {
        // An empty side yields the other unchanged, for OR as for AND, so a default Where can
        // start a chain.
        if (m_sql.empty())
            return other;
        if (other.m_sql.empty())
            return *this;
        // The left parameters come first, which matches the order of the anonymous ? marks in the
        // joined text.
        std::vector<SqlValue> params = m_params;
        params.insert(params.end(), other.m_params.begin(), other.m_params.end());
        return Where("(" + m_sql + ")" + op + "(" + other.m_sql + ")", std::move(params));
    }

    std::string m_sql;
    std::vector<SqlValue> m_params;
};

template <class Row, class T, class Owner>
std::string OrderBy(T Owner::*member, bool descending = false)
{
    return "ORDER BY " + Where<Row>::Quoted(member) + (descending ? " DESC" : " ASC");
}

template <class Row>
QList<Row> Select(Connection& db, const Where<Row>& where, const std::string& order = {})
{
    return Query<Row>(db, where.Sql() + (order.empty() ? "" : " " + order), where.Params());
}

template <class Row>
std::optional<Row> SelectFirst(Connection& db, const Where<Row>& where, const std::string& order = {})
{
    return QueryFirst<Row>(db, where.Sql() + (order.empty() ? "" : " " + order), where.Params());
}

template <class Row>
qint64 Count(Connection& db, const Where<Row>& where = {})
{
    return Scalar<Row>(db, "SELECT COUNT(*) FROM \"" + std::string(Row::TableName) + "\" " + where.Sql(), where.Params())
        .value_or(0);
}

} // namespace orm
