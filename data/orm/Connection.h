#pragma once

#include "DatabaseError.h"
#include "Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace orm {

class Connection;

// A prepared statement borrowed from the connection's cache; reset when it goes out of scope.
class Statement
{
public:
    Statement(Connection& connection, sqlite3_stmt* stmt, QString table);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Handle() const { return m_stmt; }
    void Bind(const std::vector<SqlValue>& values);
    bool Step();     // true while a row is available
    int Execute();   // runs to the end; number of rows changed
    void Reset();    // ready for the next set of parameters
    [[noreturn]] void Fail(int code) const;
    [[noreturn]] void Fail(const QString& detail) const;

private:
    Connection& m_connection;
    sqlite3_stmt* m_stmt;
    QString m_table;
};

// One SQLite connection with a cache of prepared statements. Calls from several threads
// are serialised by the statement guard that callers hold.
class Connection
{
public:
    static constexpr int SchemaVersion = 1;
    static constexpr int BusyTimeoutMs = 30'000;

    explicit Connection(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& Path() const { return m_path; }
    sqlite3* Handle() const { return m_db; }
    std::recursive_mutex& Mutex() { return m_mutex; }

    // The cached statement for this text; the table name only labels errors.
    Statement Prepare(const std::string& sql, const QString& table);
    void Exec(const std::string& sql, const QString& table = {});
    QStringList Columns(const QString& table);
    int Changes() const { return sqlite3_changes(m_db); }
    qint64 LastInsertRowId() const { return sqlite3_last_insert_rowid(m_db); }

    [[noreturn]] void Fail(const QString& table, int code, const QString& context = {}) const;

private:
    QString m_path;
    sqlite3* m_db = nullptr;
    std::recursive_mutex m_mutex;
    std::unordered_map<std::string, sqlite3_stmt*> m_cache;
};

// All-or-nothing work on the connection; nests through savepoints.
class Transaction
{
public:
    // Deferred: for work on this connection's temporary tables only, which needs no lock on the
    // file and so never makes another connection's write wait.
    enum class Lock { Immediate, Deferred };

    explicit Transaction(Connection& connection, const QString& table = {}, Lock lock = Lock::Immediate);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Connection& m_connection;
    std::unique_lock<std::recursive_mutex> m_lock;
    QString m_table;
    bool m_outermost;
    bool m_done = false;
};

} // namespace orm
