#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// A failure of the local store. The message names the database file and, where one is
// involved, the table, so that a report points at what went wrong.
class DatabaseError : public std::runtime_error
{
public:
    // What went wrong, in the terms the store's alert explains to the user.
    enum class Cause { Other, Damaged, StorageFull, ReadOnly, InputOutput, NewerVersion };

    // `detail` is SQLite's own message where `code` is SQLite's result code; `context` (the
    // statement, the step) only adds to what().
    DatabaseError(const QString& file, const QString& table, const QString& detail, int code = 0,
                  Cause cause = Cause::Other, const QString& context = {});

    const QString& File() const { return m_file; }
    const QString& Table() const { return m_table; }
    const QString& Detail() const { return m_detail; }
    int Code() const { return m_code; } // the SQLite result code, 0 when none
    Cause Kind() const { return m_cause; }

private:
    QString m_file;
    QString m_table;
    QString m_detail;
    int m_code;
    Cause m_cause;
};

namespace orm {

// The one listener for local-store failures (the app tells the user). It runs on the thread
// that hit the failure, before the error is thrown; nullptr removes it.
void SetErrorHook(std::function<void(const DatabaseError&)> hook);
[[noreturn]] void Raise(const DatabaseError& error);
// The cause of an (extended) SQLite result code; the system's error number tells a full or
// read-only file system behind an I/O error or a failed open.
DatabaseError::Cause CauseOf(int code, int systemError);

} // namespace orm
