#pragma once

#include <QString>

#include <stdexcept>

// A failed exchange with the server. The message names the list (or "SignIn") and what
// went wrong; it never holds the address, the credentials or the body.
class ApiError : public std::runtime_error
{
public:
    enum class Kind {
        Network,  // no answer: refused, closed, host not found, TLS
        TimedOut, // no data within the transfer time-out
        Status,   // the server answered with a status that is not success
        Busy,     // a second sign-in look-up while one runs
    };

    ApiError(Kind kind, QString list, int status, const QString& message);

    Kind ErrorKind() const { return m_kind; }
    const QString& List() const { return m_list; }
    int Status() const { return m_status; } // the HTTP status, 0 when none arrived

private:
    Kind m_kind;
    QString m_list;
    int m_status;
};
