#pragma once

#include "SampleData.h"

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <string>

struct SampleServerOptions
{
    using Scale = SampleScale;
    Scale scale = Scale::Demo; // Demo: a few dozen rows per list, 145 records; Large: 200 000 records, ~300 000 entries
    quint64 seed = 1;
    QDate today; // dates and report year are generated around it; invalid = the current date
    // Where the uploads received and the next reserved number are kept, so that a restarted
    // server still serves those uploads and never hands out a number twice; empty: nowhere.
    QString stateFile;
    // The file every request is appended to as it arrives, one JSON line each (see RequestLog);
    // empty: the log is kept in memory only.
    QString requestLog;
};

// Stands in for the organisation's server: serves the whole REST contract of
// server/ApiContract.h over plain HTTP with generated data, checks the credentials of every
// call, scopes per-user lists to the signed-in user's role, keeps what it receives and injects
// faults per address. It runs on its own threads and needs no Qt event loop. Thread-safe.
//
// Role scopes: the dashboard reports and the records, entries and period records follow the
// user's role (UserAccount.Text6); the breakdowns and month totals its second role (Text7).
class SampleServer
{
public:
    using User = SampleUser;

    // How an answer goes wrong. The request is still handled (and kept); the fault only shapes
    // the answer. Body faults answer status 200.
    enum class Fault {
        ErrorStatus,    // the given status (500 when 0) with the usual body
        EmptyBody,      // no body at all
        NullBody,       // the JSON text null
        MalformedJson,  // text that is not JSON
        TruncatedJson,  // the usual JSON cut in the middle
        WrongTypes,     // the first number member becomes a string (else the first text a number)
        Delay,          // waits the given milliseconds, then answers as usual
        DropConnection, // sends the headers and closes the connection mid-answer
    };

    struct Received
    {
        QString path; // as sent: still percent-encoded, without the query
        QString user;
        QByteArray body;
    };

    // Throws std::runtime_error when the state file exists but cannot be read, or when the
    // request log cannot be opened for appending.
    explicit SampleServer(SampleServerOptions options = {});
    ~SampleServer(); // stops
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Listens on host:port (0 = an ephemeral port) and serves on its own threads; returns the
    // bound port once connections are accepted. Throws std::runtime_error when it cannot bind.
    quint16 Start(const std::string& host = "127.0.0.1", quint16 port = 0);
    void Stop(); // ends waiting delays at once; in-flight answers finish
    quint16 Port() const;
    QString BaseUrl() const; // "http://127.0.0.1:<port>"

    QList<User> Users() const; // the demo users, the same for every seed and scale
    User UserWithRole(const QString& role) const; // the first demo user whose Text6 is that word

    // Faults per address: a prefix of the path after the base URL, matched against the path as
    // sent and as decoded. The longest matching prefix wins; injecting a prefix again replaces it.
    void InjectFault(const QString& pathPrefix, Fault fault, int statusOrDelayMs = 0);
    void ClearFaults();

    // The uploads, entry requests and reserved-number requests received, in order.
    QList<Received> ReceivedRequests() const;
    // How many requests of any kind arrived whose path starts with the prefix (all when empty).
    int RequestCount(const QString& pathPrefix = {}) const;
    // Every request that arrived, in order, as its line in the request log: "time" (ISO 8601,
    // local with offset, milliseconds), "user" (the caller whose credentials hold, else empty),
    // "method", "path" (percent-decoded, without the query), "query" (decoded; only when there
    // is one) and, for a POST, "body" (its JSON value, or its text when it is not JSON). The
    // credentials themselves are never logged.
    QList<QJsonObject> RequestLog() const;

    // The served lists. Uploads change them (records by number, entries appended); read while
    // no upload or ModifyData runs.
    const SampleData& Data() const;
    // Changes the served lists, e.g. empties one; answers built before are dropped.
    void ModifyData(const std::function<void(SampleData&)>& change);
    // Builds the big answers (the lists and the full entry request of every demo user) ahead,
    // so that a benchmark times the transfer rather than the first JSON build.
    void WarmUp();

private:
    struct State;
    std::unique_ptr<State> d;
};
