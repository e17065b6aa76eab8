#pragma once

// Inside of SampleServer, shared by its source files.

#include "SampleScope.h"
#include "SampleServer.h"

#include <httplib.h>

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
    QStringList requestPaths; // "raw\ndecoded" per request, for RequestCount

    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    std::string host;
    quint16 port = 0;
};
