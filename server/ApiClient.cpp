#include "ApiClient.h"

#include "ApiContract.h"
#include "Json.h"
#include "ServerEndpoint.h"

#include "data/AppSettings.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QScopeGuard>
#include <QSettings>
#include <QThread>

#include <atomic>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

using namespace ApiContract;

ApiError::ApiError(Kind kind, QString list, int status, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_list(std::move(list))
    , m_status(status)
{
}

namespace {

const QString kSignInList = QStringLiteral("SignIn");
const QString kSignInPrefix = QStringLiteral("Sign-in failed: ");

std::atomic<qint64> transferTimeoutMs{30'000};
constexpr qint64 ReadPieceBytes = 1 << 20;
std::atomic<bool> signInRunning{false};

struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};

QNetworkRequest MakeRequest(const QUrl& url, const QByteArray& authorization, bool withContent)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(transferTimeoutMs.load()));
    // A redirect could carry the credentials to another host: it counts as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader(AuthorizationHeader.toLatin1(), authorization);
    request.setRawHeader("Accept", "application/json");
    if (withContent)
        request.setHeader(QNetworkRequest::ContentTypeHeader, JsonMediaType);
    return request;
}


// The session's credentials, read right before each call.
QByteArray SessionAuthorization()
{
    return AuthorizationValue(ApiClient::SignedInUserName(), TransformPassword(AppSettings::Password()));
}

QString ErrorName(QNetworkReply::NetworkError error)
{
    const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QString::number(int(error));
}

int StatusOf(QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Throws unless the reply is a complete success answer. Messages name the list and the
// failure, never the address (it holds the request texts) or anything sent.
void Check(QNetworkReply* reply, const QString& list, const QString& prefix)
{
    const int status = StatusOf(reply);
    const auto error = reply->error();
    if (status != 0 && (status < 200 || status > 299)) {
        throw ApiError(ApiError::Kind::Status, list, status,
                       prefix + QStringLiteral("the server answered %1 %2").arg(status).arg(ApiClient::StatusName(status)));
    }
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        throw ApiError(ApiError::Kind::TimedOut, list, status, prefix + QStringLiteral("no answer within the time-out"));
    if (error != QNetworkReply::NoError)
        throw ApiError(ApiError::Kind::Network, list, status, prefix + QStringLiteral("connection failed (%1)").arg(ErrorName(error)));
    if (status == 0)
        throw ApiError(ApiError::Kind::Network, list, 0, prefix + QStringLiteral("no HTTP answer"));
}

// The whole body, with room after it so the JSON parser reads it in place.
QByteArray ReadBody(QNetworkReply* reply)
{
    QByteArray body;
    body.reserve(reply->bytesAvailable() + Json::RequiredPadding);
    while (reply->bytesAvailable() > 0) {
        const qint64 available = reply->bytesAvailable();
        const qsizetype at = body.size();
        if (body.capacity() < at + available + Json::RequiredPadding)
            body.reserve(at + available + Json::RequiredPadding);
        body.resize(at + available);
        const qint64 got = reply->read(body.data() + at, available);
        body.resize(at + qMax<qint64>(got, 0));
        if (got <= 0)
            break;
    }
    return body;
}

QString Substitute(const QString& format, const QStringList& values)
{
    // One pass, so that a value can never be read as a placeholder.
    QString out;
    out.reserve(format.size() + 64);
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('%') && i + 1 < format.size() && format[i + 1].isDigit()) {
            const int index = format[i + 1].digitValue() - 1;
            if (index >= 0 && index < values.size()) {
                out += QString::fromLatin1(QUrl::toPercentEncoding(values[index]));
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

// Bounds the reply's buffer. An upload starts its request on a later turn of the event loop,
// and a limit set before that never reaches the network thread, which then takes in the whole
// body as fast as it comes: so it is set again on the next turn, after the start.
void LimitReadBuffer(QNetworkReply* reply)
{
    reply->setReadBufferSize(ReadPieceBytes);
    QMetaObject::invokeMethod(reply, [reply] { reply->setReadBufferSize(ReadPieceBytes); }, Qt::QueuedConnection);
}

struct Answer
{
    int status = 0;
    QList<QByteArray> pieces;
};

// The thread the exchanges' replies live on. An answer arrives there (copied out of the
// network buffers a piece at a time, however large it is) and so does the request body that
// goes out, so the UI thread only starts the exchange and takes the finished pieces.
QObject* NetworkThreadContext()
{
    static QObject* context = [] {
        auto* thread = new QThread; // lives to the end of the process, as the replies on it may
        thread->setObjectName(QStringLiteral("Network"));
        thread->start();
        auto* object = new QObject;
        object->moveToThread(thread);
        return object;
    }();
    return context;
}

// How one exchange ended: its answer or the error Check threw.
struct Outcome
{
    Answer answer;
    std::exception_ptr error;
};

// Runs one exchange on the network thread and hands how it ended to `ended`, there.
void StartExchange(QNetworkRequest request, std::optional<QByteArray> content, QString list,
                   std::function<void(Outcome)> ended)
{
    QMetaObject::invokeMethod(
        NetworkThreadContext(),
        [request = std::move(request), content = std::move(content), list = std::move(list), ended = std::move(ended)] {
            auto* manager = new QNetworkAccessManager;
            QNetworkReply* reply = content ? manager->post(request, *content) : manager->get(request);
            // A bounded buffer keeps each piece small, and the body is never held twice over.
            LimitReadBuffer(reply);
            auto pieces = std::make_shared<QList<QByteArray>>();
            QObject::connect(reply, &QIODevice::readyRead, reply, [reply, pieces] { pieces->append(reply->readAll()); });
            QObject::connect(reply, &QNetworkReply::finished, reply, [manager, reply, pieces, list, ended] {
                Outcome outcome;
                try {
                    Check(reply, list, list + QLatin1String(": "));
                    if (reply->bytesAvailable() > 0)
                        pieces->append(reply->readAll());
                    outcome.answer = Answer{StatusOf(reply), std::exchange(*pieces, {})};
                } catch (...) {
                    outcome.error = std::current_exception();
                }
                manager->deleteLater(); // and the reply with it
                ended(std::move(outcome));
            });
        },
        Qt::QueuedConnection);
}

// Awaits one exchange on the network thread. The awaiting coroutine resumes exactly once, by a
// queued call on its own thread. (Not through a future: a taken result resets a future, and its
// promise, ending later on the network thread, then reports it finished a second time to a
// watcher still waiting for its deletion, which resumed a coroutine that had ended.)
class ExchangeAwaiter
{
public:
    ExchangeAwaiter(QNetworkRequest request, std::optional<QByteArray> content, QString list)
        : m_request(std::move(request))
        , m_content(std::move(content))
        , m_list(std::move(list))
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> awaiting)
    {
        // The frame, and this awaiter in it, stays while the coroutine waits here.
        StartExchange(std::move(m_request), std::move(m_content), std::move(m_list),
                      [this, awaiting](Outcome outcome) {
                          m_outcome = std::move(outcome);
                          QMetaObject::invokeMethod(m_home.get(), [awaiting] { awaiting.resume(); }, Qt::QueuedConnection);
                      });
    }

    Answer await_resume()
    {
        if (m_outcome.error)
            std::rethrow_exception(m_outcome.error);
        return std::move(m_outcome.answer); // moved, not copied: the pieces keep one owner
    }

private:
    QNetworkRequest m_request;
    std::optional<QByteArray> m_content;
    QString m_list;
    std::unique_ptr<QObject> m_home = std::make_unique<QObject>(); // lives on the awaiting thread
    Outcome m_outcome;
};

QCoro::Task<Answer> Exchange(QUrl url, std::optional<QByteArray> content, QString list)
{
    // The credentials are read here, on the caller's thread, as the settings are.
    QNetworkRequest request = MakeRequest(url, SessionAuthorization(), content && !content->isEmpty());
    co_return co_await ExchangeAwaiter(std::move(request), std::move(content), std::move(list)); // throws the exchange's error
}

// Resolves once the reply has more of its body or has ended.
QFuture<void> Arrival(QNetworkReply* reply)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto* context = new QObject(reply);
    const auto arrived = [promise, context] {
        if (!promise->future().isFinished())
            promise->finish();
        context->deleteLater();
    };
    QObject::connect(reply, &QIODevice::readyRead, context, arrived);
    QObject::connect(reply, &QNetworkReply::finished, context, arrived);
    return promise->future();
}

// An exchange whose success body goes to `sink` as it arrives. At most this many pieces wait
// for their taker; the reply's own buffer holds one more, and the server waits meanwhile.
constexpr size_t PiecesInFlight = 4;

QCoro::Task<> StreamExchange(QUrl url, std::optional<QByteArray> content, QString list, ApiClient::PieceSink sink)
{
    std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    const QNetworkRequest request = MakeRequest(url, SessionAuthorization(), content && !content->isEmpty());
    QNetworkReply* reply = content ? manager->post(request, *content) : manager->get(request);
    LimitReadBuffer(reply);
    std::deque<QFuture<int>> taking;
    for (;;) {
        const int status = StatusOf(reply);
        const bool success = status >= 200 && status <= 299;
        while (reply->bytesAvailable() > 0) {
            QByteArray piece = reply->read(ReadPieceBytes);
            if (!success)
                continue; // an error answer's body is read only to let the reply end
            taking.push_back(sink(std::move(piece)));
            if (taking.size() >= PiecesInFlight) {
                QFuture<int> oldest = std::move(taking.front());
                taking.pop_front();
                co_await oldest; // throws the taker's error; the reply goes with the manager
            }
        }
        if (reply->isFinished())
            break;
        QFuture<void> arrival = Arrival(reply);
        co_await arrival;
    }
    Check(reply, list, list + QLatin1String(": "));
    while (!taking.empty()) {
        QFuture<int> oldest = std::move(taking.front());
        taking.pop_front();
        co_await oldest;
    }
}

QStringList Texts(const QString& first, const QString& second, const QStringList& more = {})
{
    return QStringList{first, second} + more;
}

QStringList Period(qint32 year, qint32 month)
{
    return {QString::number(year), QString::number(month)};
}

// One exchange whose answer body is handed back unread, with the reader that parses it.
// Coroutines take every text from their callers: GCC 12 rejects QStringLiteral in some coroutine bodies.
template <class Result>
QCoro::Task<ApiClient::Unread<Result>> Fetch(QString format, QString list, QStringList values,
                                             std::optional<QByteArray> content, typename ApiClient::Unread<Result>::Reader reader)
{
    Answer answer = co_await Exchange(ApiClient::Address(format, values), std::move(content), list);
    co_return ApiClient::Unread<Result>(std::move(answer.pieces), std::move(list), reader);
}

template <class Kind>
ApiClient::UnreadListTask<Kind> GetList(QString format, QString list, QStringList values)
{
    return Fetch<std::optional<QList<Kind>>>(std::move(format), std::move(list), std::move(values), std::nullopt,
                                             &Json::ReadList<Kind>);
}

} // namespace

std::chrono::milliseconds ApiClient::TransferTimeout()
{
    return std::chrono::milliseconds(transferTimeoutMs.load());
}

void ApiClient::SetTransferTimeout(std::chrono::milliseconds timeout)
{
    transferTimeoutMs.store(qMax<qint64>(1, timeout.count()));
}

QString ApiClient::SignedInUserName()
{
    const QString name = AppSettings::SignInUserName();
    return name.isEmpty() ? AppSettings::UserCode() : name;
}

void ApiClient::SetSignedInUserName(const QString& userName)
{
    AppSettings::SetSignInUserName(userName);
}

QByteArray ApiClient::JoinPieces(QList<QByteArray> pieces)
{
    if (pieces.size() == 1)
        return std::move(pieces.front());
    qsizetype size = 0;
    for (const QByteArray& piece : pieces)
        size += piece.size();
    QByteArray body;
    body.reserve(size + Json::RequiredPadding);
    for (QByteArray& piece : pieces)
        body.append(std::exchange(piece, {})); // at most one piece more than the body in memory
    return body;
}

QUrl ApiClient::Address(const QString& format, const QStringList& values)
{
    return QUrl(ServerEndpoint::BaseUrl().toString(QUrl::FullyEncoded) + Substitute(format, values), QUrl::StrictMode);
}

QString ApiClient::StatusName(int status)
{
    switch (status) {
    case 200: return QStringLiteral("OK");
    case 201: return QStringLiteral("Created");
    case 202: return QStringLiteral("Accepted");
    case 203: return QStringLiteral("NonAuthoritativeInformation");
    case 204: return QStringLiteral("NoContent");
    case 205: return QStringLiteral("ResetContent");
    case 206: return QStringLiteral("PartialContent");
    case 301: return QStringLiteral("MovedPermanently");
    case 302: return QStringLiteral("Found");
    case 303: return QStringLiteral("SeeOther");
    case 304: return QStringLiteral("NotModified");
    case 307: return QStringLiteral("TemporaryRedirect");
    case 308: return QStringLiteral("PermanentRedirect");
    case 400: return QStringLiteral("BadRequest");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("NotFound");
    case 405: return QStringLiteral("MethodNotAllowed");
    case 408: return QStringLiteral("RequestTimeout");
    case 409: return QStringLiteral("Conflict");
    case 410: return QStringLiteral("Gone");
    case 413: return QStringLiteral("RequestEntityTooLarge");
    case 415: return QStringLiteral("UnsupportedMediaType");
    case 422: return QStringLiteral("UnprocessableEntity");
    case 429: return QStringLiteral("TooManyRequests");
    case 500: return QStringLiteral("InternalServerError");
    case 501: return QStringLiteral("NotImplemented");
    case 502: return QStringLiteral("BadGateway");
    case 503: return QStringLiteral("ServiceUnavailable");
    case 504: return QStringLiteral("GatewayTimeout");
    default: return QString::number(status);
    }
}

std::optional<UserAccount> ApiClient::GetRecordSync(const QString& userName, const QString& password)
{
    bool idle = false;
    if (!signInRunning.compare_exchange_strong(idle, true))
        throw ApiError(ApiError::Kind::Busy, kSignInList, 0, kSignInPrefix + QStringLiteral("a sign-in is already running"));
    const auto release = qScopeGuard([] { signInRunning.store(false); });

    QNetworkAccessManager manager;
    const QNetworkRequest request =
        MakeRequest(Address(Paths::SignIn, {userName}), AuthorizationValue(userName, TransformPassword(password)), false);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const int status = StatusOf(reply.get());
    if (status != 0 && status != 200)
        throw ApiError(ApiError::Kind::Status, kSignInList, status, kSignInPrefix + StatusName(status));
    Check(reply.get(), kSignInList, kSignInPrefix);

    const QByteArray body = ReadBody(reply.get());
    if (Json::IsBlank(body))
        return std::nullopt;
    return Json::ReadObject<UserAccount>(body, kSignInList);
}

void ApiClient::BeginGetRecord(const QString& userName, const QString& password, SignInCallback callback)
{
    QThread* worker = QThread::create([userName, password, callback = std::move(callback)] {
        std::optional<UserAccount> account;
        QString error;
        try {
            account = GetRecordSync(userName, password);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
            error = kSignInPrefix + QStringLiteral("unknown error");
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [callback, account = std::move(account), error] {
                if (callback)
                    callback(account, error);
            },
            Qt::QueuedConnection);
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

// Downloads.
#define FC_PLAIN_DOWNLOAD(Function, Kind, Path)                                                    \
    ApiClient::UnreadListTask<Kind> ApiClient::Function(QString first, QString second)                   \
    {                                                                                              \
        return GetList<Kind>(Paths::Path, QStringLiteral(#Path), Texts(first, second));            \
    }
ApiClient::UnreadListTask<Record> ApiClient::DownloadRecords(QString first, QString second)
{
    return GetList<Record>(Paths::Records, RecordsList, Texts(first, second));
}

QCoro::Task<> ApiClient::DownloadRecords(QString first, QString second, PieceSink sink)
{
    return StreamExchange(Address(Paths::Records, Texts(first, second)), std::nullopt, RecordsList, std::move(sink));
}

FC_PLAIN_DOWNLOAD(DownloadUserAccounts, UserAccount, UserAccounts)
FC_PLAIN_DOWNLOAD(DownloadInfoRecords, InfoRecord, InfoRecords)
FC_PLAIN_DOWNLOAD(DownloadLookupA, LookupA, LookupA)
FC_PLAIN_DOWNLOAD(DownloadLookupB, LookupB, LookupB)
FC_PLAIN_DOWNLOAD(DownloadLookupC, LookupC, LookupC)
FC_PLAIN_DOWNLOAD(DownloadLookupD, LookupD, LookupD)
FC_PLAIN_DOWNLOAD(DownloadLookupE, LookupE, LookupE)
FC_PLAIN_DOWNLOAD(DownloadLookupF, LookupF, LookupF)
FC_PLAIN_DOWNLOAD(DownloadLookupG, LookupG, LookupG)
FC_PLAIN_DOWNLOAD(DownloadLinkTriples, LinkTriple, LinkTriples)
FC_PLAIN_DOWNLOAD(DownloadLevel1Units, DualTextItem, Level1Units)
FC_PLAIN_DOWNLOAD(DownloadLevel2Units, LinkedItem, Level2Units)
FC_PLAIN_DOWNLOAD(DownloadPeriodRecords, PeriodRecord, PeriodRecords)
FC_PLAIN_DOWNLOAD(DownloadBreakdowns, AmountBreakdown, Breakdowns)
#undef FC_PLAIN_DOWNLOAD

QCoro::Task<ApiClient::Unread<std::optional<MonthTotals>>> ApiClient::DownloadMonthTotals(QString first, QString second, qint32 year, qint32 month)
{
    return Fetch<std::optional<MonthTotals>>(Paths::MonthTotals, QStringLiteral("MonthTotals"),
                                             Texts(first, second, Period(year, month)), std::nullopt, &Json::ReadObject<MonthTotals>);
}

ApiClient::UnreadListTask<AmountTripleA> ApiClient::DownloadLevel1Amounts(QString first, QString second, qint32 year, qint32 month)
{
    return GetList<AmountTripleA>(Paths::Level1Amounts, QStringLiteral("Level1Amounts"), Texts(first, second, Period(year, month)));
}

ApiClient::UnreadListTask<CountSummary> ApiClient::DownloadCountSummaries(QString first, QString second, qint32 year, qint32 month)
{
    return GetList<CountSummary>(Paths::CountSummaries, QStringLiteral("CountSummaries"), Texts(first, second, Period(year, month)));
}

#define FC_CODE_DOWNLOAD(Function, Kind, Path)                                                     \
    ApiClient::UnreadListTask<Kind> ApiClient::Function(QString first, QString second, qint32 year, qint32 month, QString code) \
    {                                                                                              \
        return GetList<Kind>(Paths::Path, QStringLiteral(#Path), Texts(first, second, Period(year, month) << code)); \
    }
FC_CODE_DOWNLOAD(DownloadCountSummariesByLevel1, CountSummary, CountSummariesByLevel1)
FC_CODE_DOWNLOAD(DownloadCountSummariesByLevel2, CountSummary, CountSummariesByLevel2)
FC_CODE_DOWNLOAD(DownloadLevel2Amounts, AmountTripleB, Level2Amounts)
FC_CODE_DOWNLOAD(DownloadLevel3Amounts, AmountTripleC, Level3Amounts)
FC_CODE_DOWNLOAD(DownloadLevel4Amounts, AmountPair, Level4Amounts)
#undef FC_CODE_DOWNLOAD

// Posts.
QCoro::Task<ApiClient::Unread<std::optional<QStringList>>> ApiClient::PostCount(QString first, QString second, qint32 count)
{
    // A POST without content.
    return Fetch<std::optional<QStringList>>(Paths::ReserveNumbers, QStringLiteral("ReserveNumbers"),
                                             Texts(first, second, {QString::number(count)}), QByteArray(), &Json::ReadTexts);
}

ApiClient::UnreadListTask<RecordEntry> ApiClient::PostIds(QString first, QString second, QStringList numbers)
{
    return PostIds(std::move(first), std::move(second), Json::WriteTexts(numbers));
}

ApiClient::UnreadListTask<RecordEntry> ApiClient::PostIds(QString first, QString second, QByteArray numbersJson)
{
    return Fetch<std::optional<QList<RecordEntry>>>(Paths::EntriesOfRecords, EntriesList, Texts(first, second),
                                                    std::move(numbersJson), &Json::ReadList<RecordEntry>);
}

QCoro::Task<> ApiClient::PostIds(QString first, QString second, QByteArray numbersJson, PieceSink sink)
{
    return StreamExchange(Address(Paths::EntriesOfRecords, Texts(first, second)), std::move(numbersJson), EntriesList,
                          std::move(sink));
}

ApiClient::UnreadListTask<Record> ApiClient::PostRecords(QString first, QString second, QByteArray body)
{
    return Fetch<std::optional<QList<Record>>>(Paths::UploadRecords, QStringLiteral("UploadRecords"), Texts(first, second),
                                               std::move(body), &Json::ReadList<Record>);
}

ApiClient::UnreadListTask<RecordEntry> ApiClient::PostEntries(QString first, QString second, QByteArray body)
{
    return Fetch<std::optional<QList<RecordEntry>>>(Paths::UploadEntries, QStringLiteral("UploadEntries"), Texts(first, second),
                                                    std::move(body), &Json::ReadList<RecordEntry>);
}
