#pragma once

// Inside of SampleServer, shared by its source files.

#include "SampleScope.h"
#include "SampleServer.h"

#include <httplib.h>

#include <QFile>
#include <QHash>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

// One request as the routes see it.
struct SampleRequest
{
    QByteArray method;
    QString rawPath;      // as sent, without the query
    QStringList segments; // the decoded path segments
    QByteArray authorization;
    QByteArray body;
    bool keep = true; // false for the server's own warm-up requests
};

// One request as it arrived, for the request log; turned into JSON only when read or written.
struct LoggedRequest
{
    qint64 time = 0; // ms since the epoch
    QString user;    // the caller whose credentials hold, else empty
    QByteArray method;
    QString rawPath; // as sent, for RequestCount
    QString path;    // decoded
    QString query;   // decoded; null when the target has none
    QByteArray body;

    QJsonObject ToJson() const;
    QByteArray ToLine() const; // one line of the log file, members in the order above
};

struct SampleAnswer
{
    int status = 200;
    std::shared_ptr<const QByteArray> body;
};

struct SampleServer::State
{
    struct FaultRule
    {
        QString prefix;
        Fault fault;
        int value;
    };

    explicit State(SampleServerOptions options);

    // Routing, credentials and the answers of every address (SampleApi.cpp).
    SampleAnswer Respond(const SampleRequest& request);
    // The demo user whose credentials the request carries, or none.
    const SampleUser* Caller(const SampleRequest& request) const;
    // The request WarmUp sends on a user's behalf.
    SampleRequest RequestAs(const SampleUser& user, const QString& pathFormat, const QByteArray& body = {}) const;
    // The numbers of the records the user may see, in list order: what a full sync posts.
    QStringList VisibleRecordNumbers(const SampleUser& user) const;

    // A consistent copy of the data (the lists are shared, not copied) and its version.
    std::pair<SampleData, quint64> Snapshot() const;
    // The JSON built for `key` from the current data, built once per data version.
    SampleAnswer Cached(const QString& key, const std::function<QByteArray(const SampleData&)>& build);
    void Keep(const SampleRequest& request, const QString& user);
    void ChangedData(); // with the mutex held
    // Uploaded records replace the served ones of the same number; new numbers are added.
    // With the mutex held.
    void ApplyRecords(const QList<Record>& records);

    // The state file (SampleStateFile.cpp). Saving runs with the mutex held, after every
    // change, and answers false when the file could not be written.
    void LoadStateFile();
    bool SaveStateFile() const;

    // The request log (SampleRequestLog.cpp). Opening throws std::runtime_error when the file
    // cannot be opened for appending. A write that fails later is dropped: the log must not
    // stop the server from answering.
    void OpenRequestLog();
    void Log(LoggedRequest request);

    const SampleServerOptions options;

    mutable std::mutex mutex; // guards everything below
    std::condition_variable wake; // ends delays when stopping
    bool stopping = false;
    SampleData data;
    QList<SampleUser> users;
    QHash<QString, QString> transformedPasswords; // by user name
    quint64 version = 0; // bumped by every change of data
    QHash<QString, std::shared_ptr<const QByteArray>> answers; // built JSON by scope and address
    quint64 nextNumber = 0;
    QList<Record> uploadedRecords; // as applied (numbers given), one per number: for the state file
    QList<RecordEntry> uploadedEntries;
    QList<FaultRule> faults;
    QList<Received> received;

    mutable std::mutex logMutex; // guards the two below, so the log never waits on an answer
    QList<LoggedRequest> requestLog;
    std::unique_ptr<QFile> requestLogFile; // none when no file was asked for

    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    std::string host;
    quint16 port = 0;
};
