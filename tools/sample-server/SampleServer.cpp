/*
 * Runs the sample server's HTTP side. Start builds an httplib server whose one handler turns each
 * request into a SampleRequest, logs it on arrival, picks the longest matching fault rule, lets
 * State::Respond build the answer and reshapes it through Faulty before Send streams it. The fault
 * rules, received uploads, data, its version and the answer cache all sit in the State under one
 * mutex. Cached fills the cache per data version and ChangedData empties it. Stop wakes delayed
 * handlers through the condition variable before stopping httplib and joining the listening
 * thread.
 */
#include "SampleServerState.h"

#include "server/ApiContract.h"
#include "server/Json.h"

#include <QUrl>

#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace {

// Converted once on first use and kept as a function-local static, so every answer passes the same
// std::string without a conversion per request.
const std::string& MediaType()
{
    static const std::string type = ApiContract::JsonMediaType.toStdString();
    return type;
}

// A number that is a member's value becomes a string ("Id": "7"); without one, the first text
// value becomes a number; without either, the whole answer becomes a text.
QByteArray WithWrongType(const QByteArray& json)
{
    // Scans outside strings only and tracks the last significant character to spot value
    // positions: after ':' a member value, after '[' or ',' directly inside an array an item. E.g.
    // {"Id": 7, "Name": "a"} becomes {"Id": "7", "Name": "a"}, and [{"Name": "a"}] becomes
    // [{"Name": 0}].
    bool inString = false;
    qsizetype firstText = -1;
    QByteArray open; // the enclosing '[' and '{'
    char previous = 0; // the last character outside strings that is not white space
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // A backslash skips the escaped character, so an escaped quote never ends the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            // Keys are never picked, since they follow '{' or ',' inside an object, not ':' or an
            // array opener.
            const bool listItem = open.endsWith('[') && (previous == '[' || previous == ',');
            if (firstText < 0 && (previous == ':' || listItem))
                firstText = i;
        } else if ((c == '-' || (c >= '0' && c <= '9')) && previous == ':') {
            qsizetype end = i + 1;
            // The 0 check matters because strchr also finds the terminating NUL. E.g. "A": -1.5e3
            // is wrapped whole as "-1.5e3".
            while (end < json.size() && json[end] != 0 && std::strchr("0123456789.eE+-", json[end]))
                ++end;
            return json.left(i) + '"' + json.mid(i, end - i) + '"' + json.mid(end);
        } else if (c == '[' || c == '{') {
            open.append(c);
        } else if ((c == ']' || c == '}') && !open.isEmpty()) {
            open.chop(1);
        }
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r')
            previous = c;
    }
    // Replaces the whole string, both quotes included, with the number 0; escapes are skipped so
    // an escaped quote does not end it early.
    if (firstText >= 0) {
        qsizetype end = firstText + 1;
        while (end < json.size() && json[end] != '"')
            end += json[end] == '\\' ? 2 : 1;
        return json.left(firstText) + "0" + json.mid(end + 1);
    }
    // Reached with neither a member number nor a value string, e.g. an empty list [] or a bare
    // number, so the whole body becomes a JSON string.
    return QByteArrayLiteral("\"wrong\"");
}

// Body faults drop the original status and answer 200 with a fresh buffer, while ErrorStatus keeps
// the usual body. Delay and DropConnection are handled before Respond, so here the answer passes
// through unchanged.
SampleAnswer Faulty(SampleAnswer answer, SampleServer::Fault fault, int value)
{
    const QByteArray body = answer.body ? *answer.body : QByteArray();
    auto replaced = [](QByteArray text) { return SampleAnswer{200, std::make_shared<const QByteArray>(std::move(text))}; };
    switch (fault) {
    case SampleServer::Fault::ErrorStatus:
        // A value of 0 or below means 500.
        answer.status = value > 0 ? value : 500;
        return answer;
    case SampleServer::Fault::EmptyBody:
        return replaced({});
    case SampleServer::Fault::NullBody:
        return replaced(QByteArrayLiteral("null"));
    case SampleServer::Fault::MalformedJson:
        return replaced(QByteArrayLiteral("[{\"Number\": \"1\", oops}"));
    case SampleServer::Fault::TruncatedJson:
        // Keeps half the bytes, rounded down: a 101-byte body keeps its first 50. A missing body
        // stays empty.
        return replaced(body.left(body.size() / 2));
    case SampleServer::Fault::WrongTypes:
        return replaced(WithWrongType(body));
    case SampleServer::Fault::Delay:
    case SampleServer::Fault::DropConnection:
        break;
    }
    return answer;
}

void Send(httplib::Response& response, const SampleAnswer& answer)
{
    response.status = answer.status;
    // 1xx, 204 and 304 carry no body, so nothing is set for them. Other statuses with a missing or
    // empty body get an empty JSON body.
    const bool noBody = answer.status == 204 || answer.status == 304 || (answer.status >= 100 && answer.status < 200);
    if (noBody || !answer.body || answer.body->isEmpty()) {
        if (!noBody)
            response.set_content("", 0, MediaType());
        return;
    }
    // Streamed from the shared buffer: big cached answers are never copied (and never compressed).
    std::shared_ptr<const QByteArray> body = answer.body;
    response.set_content_provider(size_t(body->size()), MediaType(),
                                  [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                      // Each call writes at most 1 MiB from the requested offset,
                                      // so a large body goes out in chunks. The lambda's copy of
                                      // the shared pointer keeps the buffer alive while httplib
                                      // still reads it.
                                      constexpr size_t Chunk = 1 << 20;
                                      return sink.write(body->constData() + offset, std::min(length, Chunk));
                                  });
}

void Drop(httplib::Response& response)
{
    response.status = 200;
    // Announces a 4096-byte body, but the provider returns false on its first call, so httplib
    // abandons the response after the headers.
    response.set_content_provider(4096, MediaType(), [](size_t, size_t, httplib::DataSink&) { return false; });
}

// A fault or count prefix matches the path as sent or as decoded.
bool StartsWith(const LoggedRequest& request, const QString& prefix)
{
    return request.rawPath.startsWith(prefix) || request.path.startsWith(prefix);
}

} // namespace

std::pair<SampleData, quint64> SampleServer::State::Snapshot() const
{
    // The returned version tells Cached which data the copy matches.
    std::lock_guard lock(mutex);
    return {data, version};
}

// A hit returns the stored buffer with status 200. On a miss the build runs without the mutex, so
// other requests go on; two callers that miss together may both build.
SampleAnswer SampleServer::State::Cached(const QString& key, const std::function<QByteArray(const SampleData&)>& build)
{
    {
        std::lock_guard lock(mutex);
        if (const auto it = answers.constFind(key); it != answers.constEnd())
            return {200, *it};
    }
    // Built outside the lock from a snapshot; a change meanwhile makes the answer one-off.
    const auto [snapshot, builtFrom] = Snapshot();
    auto body = std::make_shared<const QByteArray>(build(snapshot));
    std::lock_guard lock(mutex);
    // E.g. built from version 3 while ModifyData moved to 4: the answer is returned once but not
    // cached.
    if (builtFrom == version) {
        if (answers.size() > 1000) // distinct entry requests could pile up
            answers.clear();
        answers.insert(key, body);
    }
    return {200, body};
}

void SampleServer::State::Keep(const SampleRequest& request, const QString& user)
{
    std::lock_guard lock(mutex);
    // Only requests marked keep are recorded, with the path still percent-encoded.
    if (request.keep)
        received.append({request.rawPath, user, request.body});
}

// The caller holds the mutex. The bump also keeps a build still running on older data out of the
// cache.
void SampleServer::State::ChangedData()
{
    ++version;
    answers.clear();
}

SampleServer::SampleServer(SampleServerOptions options)
    : d(std::make_unique<State>(options))
{
}

SampleServer::~SampleServer()
{
    Stop();
}

quint16 SampleServer::Start(const std::string& host, quint16 port)
{
    // A second Start while running returns the current port without binding again.
    if (d->http)
        return d->port;
    // A client that hangs up mid-answer must not kill the process with SIGPIPE.
    static std::once_flag ignorePipe;
    std::call_once(ignorePipe, [] { std::signal(SIGPIPE, SIG_IGN); });

    auto http = std::make_unique<httplib::Server>();
    // One request per connection: Stop never waits for idle keep-alive connections, and the
    // client opens a new connection for every call anyway.
    http->set_keep_alive_max_count(1);
    http->set_keep_alive_timeout(2);
    http->set_tcp_nodelay(true);
    // The handler keeps a raw State pointer. The destructor calls Stop, which joins the serving
    // thread before the State goes.
    const auto handle = [state = d.get()](const httplib::Request& req, httplib::Response& res) {
        SampleRequest request;
        request.method = QByteArray::fromStdString(req.method);
        const size_t question = req.target.find('?');
        request.rawPath = QString::fromUtf8(req.target.substr(0, question));
        request.segments = request.rawPath.split(QLatin1Char('/'));
        if (!request.segments.isEmpty() && request.segments.first().isEmpty())
            request.segments.removeFirst();
        // Segments are decoded after splitting, so an encoded slash stays inside one segment.
        for (QString& segment : request.segments)
            segment = QUrl::fromPercentEncoding(segment.toUtf8());
        request.authorization = QByteArray::fromStdString(req.get_header_value("Authorization"));
        request.body = QByteArray::fromStdString(req.body);

        // Logged on arrival, so that a request whose answer is delayed or dropped is there too.
        LoggedRequest logged;
        // The caller is resolved before faults apply, so even faulted requests are logged with
        // their user.
        const SampleUser* caller = state->Caller(request);
        logged.user = caller ? caller->name : QString();
        logged.method = request.method;
        logged.rawPath = request.rawPath;
        logged.path = QLatin1Char('/') + request.segments.join(QLatin1Char('/'));
        // A target that ends in a bare '?' leaves the query null, the same as no query.
        if (question != std::string::npos && question + 1 < req.target.size())
            logged.query = QUrl::fromPercentEncoding(QByteArray::fromStdString(req.target.substr(question + 1)));
        if (request.method == "POST")
            logged.body = request.body;
        state->Log(logged);

        std::optional<State::FaultRule> fault;
        {
            std::unique_lock lock(state->mutex);
            // When both /a and /a/b match, /a/b wins. A Delay waits with the mutex released and
            // returns early once stopping is set.
            for (const State::FaultRule& rule : state->faults) {
                if (StartsWith(logged, rule.prefix) && (!fault || rule.prefix.size() > fault->prefix.size()))
                    fault = rule;
            }
            if (fault && fault->fault == Fault::Delay)
                state->wake.wait_for(lock, std::chrono::milliseconds(fault->value), [state] { return state->stopping; });
        }
        // Returns before Respond, so the request is logged but never answered.
        if (fault && fault->fault == Fault::DropConnection)
            return Drop(res);
        SampleAnswer answer = state->Respond(request);
        Send(res, fault ? Faulty(std::move(answer), fault->fault, fault->value) : answer);
    };
    // Every path of these four methods reaches the same handler; routing happens in Respond.
    http->Get(".*", handle);
    http->Post(".*", handle);
    http->Put(".*", handle);
    http->Delete(".*", handle);

    // A failed fixed-port bind maps to -1, so both failures land in the check below.
    const int bound = port == 0 ? http->bind_to_any_port(host) : (http->bind_to_port(host, port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("sample server: cannot listen on " + host + ":" + std::to_string(port));
    {
        std::lock_guard lock(d->mutex);
        // Reset so that a server restarted after Stop does not end its delays at once.
        d->stopping = false;
    }
    d->http = std::move(http);
    d->host = host;
    d->port = quint16(bound);
    d->thread = std::thread([server = d->http.get()] { server->listen_after_bind(); });
    // stop() only works on a running server, so wait until the accept loop has begun.
    while (!d->http->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return d->port;
}

void SampleServer::Stop()
{
    // Stop before Start, or a second Stop, does nothing.
    if (!d->http)
        return;
    {
        std::lock_guard lock(d->mutex);
        // Set under the mutex before notifying, so a delay that checks its predicate afterwards
        // cannot miss the wake-up.
        d->stopping = true;
    }
    d->wake.notify_all();
    d->http->stop();
    d->thread.join();
    // Clearing http lets Start run again.
    d->http.reset();
    d->port = 0;
}

quint16 SampleServer::Port() const
{
    return d->port;
}

QString SampleServer::BaseUrl() const
{
    return QStringLiteral("http://%1:%2").arg(QString::fromStdString(d->host)).arg(d->port);
}

QList<SampleServer::User> SampleServer::Users() const
{
    return d->users;
}

SampleServer::User SampleServer::UserWithRole(const QString& role) const
{
    for (const User& user : d->users) {
        // The role word must match Text6 exactly; throws when no demo user has it.
        if (user.account.Text6 == role)
            return user;
    }
    throw std::invalid_argument("sample server: no demo user with role " + role.toStdString());
}

void SampleServer::InjectFault(const QString& pathPrefix, Fault fault, int statusOrDelayMs)
{
    std::lock_guard lock(d->mutex);
    // Each prefix keeps one rule, the newest.
    d->faults.removeIf([&](const State::FaultRule& rule) { return rule.prefix == pathPrefix; });
    d->faults.append({pathPrefix, fault, statusOrDelayMs});
}

void SampleServer::ClearFaults()
{
    std::lock_guard lock(d->mutex);
    d->faults.clear();
}

QList<SampleServer::Received> SampleServer::ReceivedRequests() const
{
    std::lock_guard lock(d->mutex);
    return d->received;
}

int SampleServer::RequestCount(const QString& pathPrefix) const
{
    // Only logMutex is taken, so counting never waits on the data mutex; an empty prefix matches
    // every request.
    std::lock_guard lock(d->logMutex);
    return int(std::count_if(d->requestLog.cbegin(), d->requestLog.cend(),
                             [&](const LoggedRequest& request) { return StartsWith(request, pathPrefix); }));
}

const SampleData& SampleServer::Data() const
{
    // Returned without the lock, so reading it races with uploads and ModifyData.
    return d->data;
}

void SampleServer::ModifyData(const std::function<void(SampleData&)>& change)
{
    // change runs with the non-recursive mutex held, so it must not call this server's locking
    // methods.
    std::lock_guard lock(d->mutex);
    change(d->data);
    d->ChangedData();
}

void SampleServer::WarmUp()
{
    namespace P = ApiContract::Paths;
    for (const User& user : d->users) {
        for (const QString* path : {&P::Records, &P::UserAccounts, &P::InfoRecords, &P::LookupA, &P::LookupB,
                                    &P::LookupC, &P::LookupD, &P::LookupE, &P::LookupF, &P::LookupG, &P::LinkTriples,
                                    &P::Level1Units, &P::Level2Units, &P::PeriodRecords, &P::Breakdowns})
            d->Respond(d->RequestAs(user, *path));
        // After the lists, each user sends one entry request carrying every record number that
        // user may see, as a full sync posts.
        d->Respond(d->RequestAs(user, P::EntriesOfRecords, Json::WriteTexts(d->VisibleRecordNumbers(user))));
    }
}
