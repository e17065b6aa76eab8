#include "Connection.h"

#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace {

QString Described(const QString& file, const QString& table, const QString& detail, const QString& context)
{
    const QString what = context.isEmpty() ? detail : QStringLiteral("%1 (in: %2)").arg(detail, context);
    return table.isEmpty() ? QStringLiteral("Local database %1: %2").arg(file, what)
                           : QStringLiteral("Local database %1, table %2: %3").arg(file, table, what);
}

} // namespace

DatabaseError::DatabaseError(const QString& file, const QString& table, const QString& detail, int code, Cause cause,
                             const QString& context)
    : std::runtime_error(Described(file, table, detail, context).toStdString())
    , m_file(file)
    , m_table(table)
    , m_detail(detail)
    , m_code(code)
    , m_cause(cause)
{
}

namespace orm {

namespace {
std::mutex hookMutex;
std::function<void(const DatabaseError&)> errorHook;
} // namespace

void SetErrorHook(std::function<void(const DatabaseError&)> hook)
{
    std::lock_guard lock(hookMutex);
    errorHook = std::move(hook);
}

void Raise(const DatabaseError& error)
{
    std::function<void(const DatabaseError&)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = errorHook;
    }
    if (hook)
        hook(error);
    throw error;
}

DatabaseError::Cause CauseOf(int code, int systemError)
{
    using Cause = DatabaseError::Cause;
    const int primary = code & 0xff;
    switch (primary) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Cause::Damaged;
    case SQLITE_FULL:
        return Cause::StorageFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Cause::ReadOnly;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        // The system's number is only read here: SQLite keeps it from the last failed call.
        if (systemError == ENOSPC || systemError == EDQUOT)
            return Cause::StorageFull;
        if (systemError == EROFS || systemError == EACCES || systemError == EPERM)
            return Cause::ReadOnly;
        return Cause::InputOutput;
    case SQLITE_NOLFS:
        return Cause::InputOutput;
    default:
        return Cause::Other;
    }
}

void BindValue(sqlite3_stmt* stmt, int index, const SqlValue& value)
{
    if (const auto* i = std::get_if<qint64>(&value))
        sqlite3_bind_int64(stmt, index, *i);
    else if (const auto* t = std::get_if<QString>(&value))
        BindText(stmt, index, *t);
    else
        sqlite3_bind_null(stmt, index);
}

Decimal Value<Decimal>::Read(sqlite3_stmt* s, int c)
{
    // Null only where a column was added to a table of an older version: the old rows read zero.
    if (sqlite3_column_type(s, c) == SQLITE_NULL)
        return Decimal();
    const auto* text = static_cast<const char*>(sqlite3_column_blob(s, c));
    const auto parsed = Decimal::Parse(std::string_view(text ? text : "", size_t(sqlite3_column_bytes(s, c))));
    if (!parsed)
        throw std::invalid_argument("a stored amount is not a decimal");
    return *parsed;
}

Statement::Statement(Connection& connection, sqlite3_stmt* stmt, QString table)
    : m_connection(connection)
    , m_stmt(stmt)
    , m_table(std::move(table))
{
}

Statement::~Statement()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void Statement::Bind(const std::vector<SqlValue>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        BindValue(m_stmt, int(i) + 1, values[i]);
}

bool Statement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail(rc);
}

int Statement::Execute()
{
    while (Step()) {
    }
    return m_connection.Changes();
}

void Statement::Reset()
{
    sqlite3_reset(m_stmt);
}

void Statement::Fail(int code) const
{
    m_connection.Fail(m_table, code);
}

void Statement::Fail(const QString& detail) const
{
    Raise(DatabaseError(m_connection.Path(), m_table, detail));
}

Connection::Connection(const QString& path)
    : m_path(path)
{
    // A connection serves one thread at a time (its statement cache asks that already), so
    // SQLite's own lock around every call, several per row read, is left out.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString detail = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        int systemError = m_db ? sqlite3_system_errno(m_db) : 0;
        // A file that cannot be created leaves the number of SQLite's read-only retry (no such
        // file): the folder tells whether it is read-only.
        const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
        if ((rc & 0xff) == SQLITE_CANTOPEN && !QFileInfo::exists(path) && ::access(folder.constData(), W_OK) != 0)
            systemError = errno;
        sqlite3_close(m_db);
        m_db = nullptr;
        Raise(DatabaseError(path, {}, detail, rc, CauseOf(rc, systemError), QStringLiteral("opening the file")));
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Quoted names that match no column are errors, not string literals: a table of another
    // shape must fail its reads, not answer them with the column names as values.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A write waits for another connection's transaction (the sync writer's longest is one
    // list replace) instead of failing with "database is locked".
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    try {
        // The version first: a file of a newer version is left exactly as it is.
        auto version = Prepare("PRAGMA user_version", {});
        version.Step();
        const int stored = sqlite3_column_int(version.Handle(), 0);
        version.Reset();
        if (stored > SchemaVersion)
            Raise(DatabaseError(path, {}, QStringLiteral("written by a newer version of the application (schema %1, this one reads %2)")
                                              .arg(stored).arg(SchemaVersion), 0, DatabaseError::Cause::NewerVersion));
        // SQLite opens a file it may not write read-only without a word; the first save would
        // fail long after the start.
        if (sqlite3_db_readonly(m_db, "main") == 1)
            Raise(DatabaseError(path, {}, QStringLiteral("the file is read-only"), 0, DatabaseError::Cause::ReadOnly));
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        if (stored < SchemaVersion)
            Exec("PRAGMA user_version=" + std::to_string(SchemaVersion));
    } catch (...) {
        for (auto& [sql, stmt] : m_cache)
            sqlite3_finalize(stmt);
        m_cache.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

Connection::~Connection()
{
    for (auto& [sql, stmt] : m_cache)
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

Statement Connection::Prepare(const std::string& sql, const QString& table)
{
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK)
            Fail(table, rc, QString::fromStdString(sql));
        it = m_cache.emplace(sql, stmt).first;
    }
    return Statement(*this, it->second, table);
}

void Connection::Exec(const std::string& sql, const QString& table)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString detail = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        Raise(DatabaseError(m_path, table, detail, rc, CauseOf(rc, sqlite3_system_errno(m_db))));
    }
}

QStringList Connection::Columns(const QString& table)
{
    QStringList names;
    auto stmt = Prepare("SELECT name FROM pragma_table_info(?1)", table);
    stmt.Bind({table});
    while (stmt.Step())
        names << ReadText(stmt.Handle(), 0);
    return names;
}

void Connection::Fail(const QString& table, int code, const QString& context) const
{
    QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (detail.isEmpty() || detail == QLatin1String("not an error"))
        detail = QString::fromUtf8(sqlite3_errstr(code));
    Raise(DatabaseError(m_path, table, detail, code, CauseOf(code, sqlite3_system_errno(m_db)), context));
}

Transaction::Transaction(Connection& connection, const QString& table, Lock lock)
    : m_connection(connection)
    , m_lock(connection.Mutex())
    , m_table(table)
    , m_outermost(sqlite3_get_autocommit(connection.Handle()) != 0)
{
    // The outermost level takes the write lock at once: a transaction that read first and
    // wrote later could find another connection's commit in between and fail without waiting.
    m_connection.Exec(!m_outermost ? "SAVEPOINT txn" : lock == Lock::Immediate ? "BEGIN IMMEDIATE" : "BEGIN", m_table);
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    // Undo everything since the start; errors here cannot be reported any better.
    sqlite3_exec(m_connection.Handle(), m_outermost ? "ROLLBACK" : "ROLLBACK TO txn; RELEASE txn", nullptr, nullptr,
                 nullptr);
}

void Transaction::Commit()
{
    m_connection.Exec(m_outermost ? "COMMIT" : "RELEASE txn", m_table);
    m_done = true;
}

} // namespace orm
