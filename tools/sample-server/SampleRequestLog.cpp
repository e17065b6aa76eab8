// The request log: every request as it arrived, kept in memory and appended to a file of JSON
// lines when one is set.

#include "SampleServerState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

namespace {

// A body that is JSON as its value, anything else as its text. The body is parsed inside a
// list, so that a single number, text or null counts as JSON too.
QJsonValue BodyValue(const QByteArray& body)
{
    QJsonParseError error;
    // An empty body parses as "[]", an empty list, and a body "1,2" gives a list of two; both fail
    // the size check and are logged as text.
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error == QJsonParseError::NoError && document.array().size() == 1)
        return document.array().first();
    return QString::fromUtf8(body);
}

QByteArray CompactJson(const QJsonValue& value)
{
    // The value is put in a one-element list and the brackets are cut off, so 5 turns into "[5]"
    // and then into "5".
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

} // namespace

QJsonObject LoggedRequest::ToJson() const
{
    // The local offset at that instant is taken and the time rebuilt with it, so the ISO text
    // carries an explicit offset.
    const int offset = QDateTime::fromMSecsSinceEpoch(time).offsetFromUtc();
    QJsonObject object;
    object.insert(QStringLiteral("time"),
                  QDateTime::fromMSecsSinceEpoch(time, Qt::OffsetFromUTC, offset).toString(Qt::ISODateWithMs));
    object.insert(QStringLiteral("user"), user.isNull() ? QStringLiteral("") : user);
    object.insert(QStringLiteral("method"), QString::fromLatin1(method));
    object.insert(QStringLiteral("path"), path);
    if (!query.isNull())
        object.insert(QStringLiteral("query"), query);
    // Only POST requests log a body.
    if (method == "POST")
        object.insert(QStringLiteral("body"), BodyValue(body));
    return object;
}

QByteArray LoggedRequest::ToLine() const
{
    const QJsonObject object = ToJson();
    QByteArray line = "{";
    // Members are written in this fixed order instead of the object's own key order, and a missing
    // query or body is skipped.
    for (const char* name : {"time", "user", "method", "path", "query", "body"}) {
        const auto member = object.constFind(QLatin1String(name));
        if (member == object.constEnd())
            continue;
        // The line holds only "{" until the first member is added, so every member but the first
        // is preceded by a comma.
        if (line.size() > 1)
            line += ',';
        line += '"' + QByteArray(name) + "\":" + CompactJson(*member);
    }
    return line + "}\n";
}

void SampleServer::State::OpenRequestLog()
{
    // The file is held in a local pointer and moved into requestLogFile only after it opens, so on
    // failure the state keeps no file and Log records to memory alone.
    auto file = std::make_unique<QFile>(options.requestLog);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error(QStringLiteral("sample server: cannot open the request log %1: %2")
                                     .arg(options.requestLog, file->errorString())
                                     .toStdString());
    requestLogFile = std::move(file);
}

void SampleServer::State::Log(LoggedRequest request)
{
    std::lock_guard lock(logMutex);
    // The time is stamped under the lock, so entries reach the file and the list in the order
    // their times were taken.
    request.time = QDateTime::currentMSecsSinceEpoch();
    if (requestLogFile) {
        requestLogFile->write(request.ToLine());
        // Each line is flushed at once, so the file is complete up to the last request while the
        // server runs.
        requestLogFile->flush();
    }
    requestLog.append(std::move(request));
}

QList<QJsonObject> SampleServer::RequestLog() const
{
    QList<LoggedRequest> requests;
    {
        std::lock_guard lock(d->logMutex);
        // Only the copy is taken under the lock; the JSON is built afterwards.
        requests = d->requestLog;
    }
    QList<QJsonObject> log;
    log.reserve(requests.size());
    for (const LoggedRequest& request : requests)
        log.append(request.ToJson());
    return log;
}
