#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// A failure of the local store. The message names the database file and, where one is
// involved, the table, so that a report points at what went wrong.
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(const QString& file, const QString& table, const QString& detail, int code = 0);

    const QString& File() const { return m_file; }
    const QString& Table() const { return m_table; }
    int Code() const { return m_code; } // the SQLite result code, 0 when none

private:
    QString m_file;
    QString m_table;
    int m_code;
};

namespace orm {

// The one listener for local-store failures (the app tells the user). It runs on the thread
// that hit the failure, before the error is thrown; nullptr removes it.
void SetErrorHook(std::function<void(const DatabaseError&)> hook);
[[noreturn]] void Raise(const DatabaseError& error);

} // namespace orm
