#pragma once

#include <QMap>
#include <QString>

#include <exception>
#include <mutex>

// Records caught errors for later reports: a local recorder that appends one JSON line per
// error to "<AppDataLocation>/crash-records.jsonl":
//   {"time":..., "userId":..., "keys":{...}, "type":..., "message":...}
// Every text passes through Redact first, so no password, credentials, request text or full
// address is ever written. Collection is off until SetCollectionEnabled(true) (the app
// turns it on at start). Safe to call from any thread.
class CrashReporter
{
public:
    static CrashReporter& Instance();

    void SetCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const;
    void SetUserId(const QString& userId);
    void SetCustomKey(const QString& key, const QString& value);

    void RecordException(const std::exception& error); // type = the exception's class
    void RecordException(const QString& message);      // type = "error"

    // Where the lines go; tests point it at a folder of their own (empty = the default).
    QString RecordPath() const;
    void SetRecordPath(const QString& path);

    // Removes what must never be recorded: keeps only scheme://host/first-segment of an
    // address (no user info, query or further segments), drops API paths after "/api",
    // "Basic"/"Bearer" tokens, Authorization values and everything after "password".
    static QString Redact(const QString& text);

private:
    CrashReporter() = default;
    void Write(const QString& type, const QString& message);

    mutable std::mutex m_mutex;
    bool m_enabled = false;
    QString m_userId;
    QMap<QString, QString> m_keys;
    QString m_path;
};
