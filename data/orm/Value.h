#pragma once

#include "../Decimal.h"
#include "../Ticks.h"

#include <QString>
#include <sqlite3.h>

#include <optional>
#include <variant>

// How each field type of the record kinds maps onto an SQLite column: its declared type,
// how it is bound as a parameter and how it is read back. Null text and empty text stay
// different: a null QString is SQL NULL.
namespace orm {

using SqlValue = std::variant<std::monostate, qint64, QString>;

void BindValue(sqlite3_stmt* stmt, int index, const SqlValue& value);

// A non-null QString of length zero: the empty text, as opposed to none.
inline QString EmptyText()
{
    return QStringLiteral("");
}

inline QString ReadText(sqlite3_stmt* stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return {};
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return size == 0 ? EmptyText() : QString::fromUtf8(text, size);
}

inline void BindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    if (text.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text64(stmt, index, utf8.constData(), quint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

template <class T>
struct Value;

template <class T>
    requires std::is_integral_v<T>
struct Value<T>
{
    static constexpr const char* SqlType = "INTEGER";
    static void Bind(sqlite3_stmt* s, int i, T v) { sqlite3_bind_int64(s, i, qint64(v)); }
    static T Read(sqlite3_stmt* s, int c) { return T(sqlite3_column_int64(s, c)); }
    static SqlValue ToSql(T v) { return qint64(v); }
};

template <>
struct Value<QString>
{
    static constexpr const char* SqlType = "TEXT";
    static void Bind(sqlite3_stmt* s, int i, const QString& v) { BindText(s, i, v); }
    static QString Read(sqlite3_stmt* s, int c) { return ReadText(s, c); }
    static SqlValue ToSql(const QString& v) { return v.isNull() ? SqlValue{} : SqlValue{v}; }
};

template <>
struct Value<QDateTime>
{
    static constexpr const char* SqlType = "BIGINT";
    static void Bind(sqlite3_stmt* s, int i, const QDateTime& v) { sqlite3_bind_int64(s, i, Ticks::FromDateTime(v)); }
    static QDateTime Read(sqlite3_stmt* s, int c) { return Ticks::ToDateTime(sqlite3_column_int64(s, c)); }
    static SqlValue ToSql(const QDateTime& v) { return Ticks::FromDateTime(v); }
};

// Amounts are kept exact as canonical decimal text.
template <>
struct Value<Decimal>
{
    static constexpr const char* SqlType = "TEXT";
    static void Bind(sqlite3_stmt* s, int i, const Decimal& v)
    {
        const std::string text = v.ToStdString();
        sqlite3_bind_text64(s, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    static Decimal Read(sqlite3_stmt* s, int c);
    static SqlValue ToSql(const Decimal& v) { return v.ToString(); }
};

template <class T>
struct Value<std::optional<T>>
{
    static constexpr const char* SqlType = Value<T>::SqlType;
    static void Bind(sqlite3_stmt* s, int i, const std::optional<T>& v)
    {
        if (v)
            Value<T>::Bind(s, i, *v);
        else
            sqlite3_bind_null(s, i);
    }
    static std::optional<T> Read(sqlite3_stmt* s, int c)
    {
        if (sqlite3_column_type(s, c) == SQLITE_NULL)
            return std::nullopt;
        return Value<T>::Read(s, c);
    }
    static SqlValue ToSql(const std::optional<T>& v) { return v ? Value<T>::ToSql(*v) : SqlValue{}; }
};

} // namespace orm
