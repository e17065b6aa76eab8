#include "ServerFixture.h"
#include "data/RoleScope.h"

#include "server/ApiContract.h"
#include "server/Json.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace {

using Fault = SampleServer::Fault;
using TestAsync::Wait;

TEST(ServerEndpoint, DefaultsAndOverrides)
{
    struct Case { QByteArray environment; QString setting; QString scheme; QString host; int port; };
    const Case cases[] = {
        {{}, {}, QStringLiteral("http"), ServerEndpoint::DefaultHost, 80},
        {"http://127.0.0.1:8080", {}, QStringLiteral("http"), QStringLiteral("127.0.0.1"), 8080},
        {{}, QStringLiteral("https://api.example.org"), QStringLiteral("https"), QStringLiteral("api.example.org"), 443},
        {"http://env.example:81", QStringLiteral("https://setting.example"), QStringLiteral("http"), QStringLiteral("env.example"), 81},
        {"ftp://nope.example", QStringLiteral("http://setting.example:9000/ignored/path"), QStringLiteral("http"), QStringLiteral("setting.example"), 9000},
        {"not a url", QStringLiteral("also not"), QStringLiteral("http"), ServerEndpoint::DefaultHost, 80},
    };
    for (const Case& c : cases) {
        if (c.environment.isEmpty())
            qunsetenv(ServerEndpoint::EnvironmentVariable);
        else
            qputenv(ServerEndpoint::EnvironmentVariable, c.environment);
        QSettings().setValue(ServerEndpoint::SettingsKey, c.setting);
        EXPECT_EQ(ServerEndpoint::Scheme(), c.scheme) << c.environment.constData();
        EXPECT_EQ(ServerEndpoint::Host(), c.host) << c.environment.constData();
        EXPECT_EQ(ServerEndpoint::Port(), c.port) << c.environment.constData();
        EXPECT_TRUE(ServerEndpoint::BaseUrl().path().isEmpty());
    }
    qunsetenv(ServerEndpoint::EnvironmentVariable);
    QSettings().remove(ServerEndpoint::SettingsKey);
}

TEST(ApiClientAddress, EveryValueIsPercentEncoded)
{
    qputenv(ServerEndpoint::EnvironmentVariable, "http://127.0.0.1:8080");
    struct Case { QString value; const char* encoded; };
    const Case cases[] = {
        {QStringLiteral("U12"), "U12"},
        {QStringLiteral("a/b?c#d e"), "a%2Fb%3Fc%23d%20e"},
        {QStringLiteral("%1%2"), "%251%252"}, // never read as placeholders
        {QStringLiteral("zoë"), "zo%C3%AB"},
        {QStringLiteral(".."), ".."},
    };
    for (const Case& c : cases) {
        const QUrl url = ApiClient::Address(ApiContract::Paths::Level2Amounts, {QStringLiteral("v1"), c.value, QStringLiteral("2024"), QStringLiteral("3"), c.value});
        const QByteArray expected = QByteArray("http://127.0.0.1:8080/api/v1/") + c.encoded + "/reports/amounts/level2/2024/3/" + c.encoded;
        EXPECT_EQ(url.toEncoded(), expected) << c.value.toStdString();
    }
    qunsetenv(ServerEndpoint::EnvironmentVariable);
}

using ApiClientTest = ServerFixture;

// Counts the events that reach a network reply living on the UI thread: each piece of an
// answer received there is one.
class UiThreadReplyWatch : public QObject
{
public:
    UiThreadReplyWatch() { QCoreApplication::instance()->installEventFilter(this); } // sees the UI thread's objects only
    ~UiThreadReplyWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int events = 0;

protected:
    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (qobject_cast<QNetworkReply*>(watched))
            ++events;
        return false;
    }
};

TEST_F(ApiClientTest, SignInLookUpAnswersTheAccount)
{
    const auto user = server->UserWithRole(RoleWords::Level2Scope);
    const auto account = ApiClient::GetRecordSync(user.name, QStringLiteral("  ") + user.password + QStringLiteral("\t"));
    ASSERT_TRUE(account);
    EXPECT_EQ(account->Id, user.account.Id);
    EXPECT_EQ(account->Code, user.account.Code);
    EXPECT_EQ(account->Text6, RoleWords::Level2Scope);

    // A name that needs encoding reaches the server intact.
    for (const auto& other : server->Users()) {
        const auto found = ApiClient::GetRecordSync(other.name, other.password);
        ASSERT_TRUE(found) << other.name.toStdString();
        EXPECT_EQ(found->Id, other.account.Id);
    }
}

TEST_F(ApiClientTest, SignInLookUpFailures)
{
    const auto user = server->UserWithRole(RoleWords::FullScopeA);
    const QString signIn = QStringLiteral("/api/signin/");
    struct Case { Fault fault; int value; const char* expected; };
    const Case failures[] = {
        {Fault::ErrorStatus, 204, "Sign-in failed: NoContent"},
        {Fault::ErrorStatus, 201, "Sign-in failed: Created"},
        {Fault::ErrorStatus, 500, "Sign-in failed: InternalServerError"},
        {Fault::MalformedJson, 0, "JSON of list 'SignIn'"},
        {Fault::TruncatedJson, 0, "JSON of list 'SignIn'"},
        {Fault::WrongTypes, 0, "JSON of list 'SignIn', member 'Id'"},
        {Fault::DropConnection, 0, "Sign-in failed: connection failed"},
    };
    for (const Case& c : failures) {
        server->InjectFault(signIn, c.fault, c.value);
        try {
            ApiClient::GetRecordSync(user.name, user.password);
            ADD_FAILURE() << "no error for fault " << int(c.fault);
        } catch (const std::exception& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(c.expected))) << error.what();
            EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("http"))) << error.what();
        }
    }
    // Empty and null answers mean "no such account".
    for (const Fault fault : {Fault::EmptyBody, Fault::NullBody}) {
        server->InjectFault(signIn, fault);
        EXPECT_FALSE(ApiClient::GetRecordSync(user.name, user.password));
    }
    // A refusal by status is an error naming the status.
    server->InjectFault(signIn, Fault::ErrorStatus, 401);
    try {
        ApiClient::GetRecordSync(user.name, user.password);
        ADD_FAILURE() << "a refused sign-in gave an account";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.Status(), 401);
        EXPECT_STREQ(error.what(), "Sign-in failed: Unauthorized");
    }
    // Credentials the server does not know give no account.
    server->ClearFaults();
    EXPECT_FALSE(ApiClient::GetRecordSync(user.name, QStringLiteral("wrong")));
    EXPECT_FALSE(ApiClient::GetRecordSync(QStringLiteral("nobody"), user.password));
}

TEST_F(ApiClientTest, SignInTimesOutAndCannotRunTwiceAtOnce)
{
    const auto user = server->UserWithRole(RoleWords::FullScopeA);
    ApiClient::SetTransferTimeout(std::chrono::milliseconds(2000));
    server->InjectFault(QStringLiteral("/api/signin/"), Fault::Delay, 8000);

    std::optional<QString> error;
    QThread* callbackThread = nullptr;
    ApiClient::BeginGetRecord(user.name, user.password, [&](std::optional<UserAccount> account, QString message) {
        EXPECT_FALSE(account);
        error = message;
        callbackThread = QThread::currentThread();
    });
    // The background look-up holds the guard; a second one fails at once.
    ASSERT_TRUE(TestAsync::WaitUntil([&] { return server->RequestCount(QStringLiteral("/api/signin/")) > 0; }));
    try {
        ApiClient::GetRecordSync(user.name, user.password);
        ADD_FAILURE() << "a second look-up ran";
    } catch (const ApiError& busy) {
        EXPECT_EQ(busy.ErrorKind(), ApiError::Kind::Busy);
    }
    ASSERT_TRUE(TestAsync::WaitUntil([&] { return error.has_value(); }));
    EXPECT_TRUE(error->contains(QStringLiteral("time-out"))) << error->toStdString();
    EXPECT_EQ(callbackThread, QCoreApplication::instance()->thread());

    // Once it ended, the next look-up runs.
    server->ClearFaults();
    ApiClient::SetTransferTimeout(std::chrono::seconds(20));
    EXPECT_TRUE(ApiClient::GetRecordSync(user.name, user.password));
}

TEST_F(ApiClientTest, BackgroundLookUpCallsBackOnTheUiThreadWithTheAccount)
{
    const auto user = server->UserWithRole(RoleWords::OwnScope);
    std::optional<std::optional<UserAccount>> answer;
    QString error = QStringLiteral("unset");
    bool onUiThread = false;
    ApiClient::BeginGetRecord(user.name, user.password, [&](std::optional<UserAccount> account, QString message) {
        answer = account;
        error = message;
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    EXPECT_FALSE(answer.has_value()); // never called back before returning
    ASSERT_TRUE(TestAsync::WaitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->Id, user.account.Id);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(onUiThread);

    answer.reset();
    server->InjectFault(QStringLiteral("/api/signin/"), Fault::NullBody);
    ApiClient::BeginGetRecord(user.name, user.password, [&](std::optional<UserAccount> account, QString message) {
        answer = account;
        error = message;
    });
    ASSERT_TRUE(TestAsync::WaitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(ApiClientTest, CallsCarryCredentialsInTheHeaderOnly)
{
    const QString first = ApiContract::ApiVersion;
    const QString code = user_.account.Code;
    EXPECT_TRUE(Wait(ApiClient::DownloadLookupA(first, code)).Read());

    // The server refuses the same address without the right credentials.
    AppSettings::SetPassword(QStringLiteral("not the password"));
    try {
        Wait(ApiClient::DownloadLookupA(first, code));
        ADD_FAILURE() << "a call without valid credentials succeeded";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.ErrorKind(), ApiError::Kind::Status);
        EXPECT_EQ(error.Status(), 401);
        EXPECT_EQ(error.List(), QStringLiteral("LookupA"));
    }
    AppSettings::SetPassword(user_.password);

    Wait(ApiClient::PostIds(first, code, {QStringLiteral("1")}));
    Wait(ApiClient::PostCount(first, code, 1));
    const QString transformed = ApiContract::TransformPassword(user_.password);
    for (const auto& received : server->ReceivedRequests()) {
        EXPECT_FALSE(received.path.contains(user_.password)) << received.path.toStdString();
        EXPECT_FALSE(received.path.contains(transformed)) << received.path.toStdString();
        EXPECT_FALSE(received.path.contains(user_.name)) << received.path.toStdString();
    }
}

TEST_F(ApiClientTest, PostCountPutsTheCountIntoTheAddressAndSendsNoContent)
{
    const auto numbers = Wait(ApiClient::PostCount(ApiContract::ApiVersion, user_.account.Code, 1)).Read();
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->size(), 1);
    const auto received = server->ReceivedRequests();
    ASSERT_EQ(received.size(), 1);
    EXPECT_TRUE(received[0].path.endsWith(QStringLiteral("/numbers/reserve/1"))) << received[0].path.toStdString();
    EXPECT_TRUE(received[0].body.isEmpty());
}

TEST_F(ApiClientTest, ErrorStatusFailsGetsAndUploadsAlike)
{
    const QString first = ApiContract::ApiVersion;
    const QString code = user_.account.Code;
    server->InjectFault(PathOf(ApiContract::Paths::UploadRecords), Fault::ErrorStatus, 500);
    server->InjectFault(PathOf(ApiContract::Paths::InfoRecords), Fault::ErrorStatus, 404);
    try {
        Wait(ApiClient::PostRecords(first, code, Json::WriteList(QList<Record>{Record{}})));
        ADD_FAILURE() << "an upload answered 500 succeeded";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.Status(), 500);
        EXPECT_STREQ(error.what(), "UploadRecords: the server answered 500 InternalServerError");
    }
    try {
        Wait(ApiClient::DownloadInfoRecords(first, code));
        ADD_FAILURE() << "a download answered 404 succeeded";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.Status(), 404);
    }
}

TEST_F(ApiClientTest, OverlappingCallsRunSideBySide)
{
    const QString first = ApiContract::ApiVersion;
    const QString code = user_.account.Code;
    auto both = [&]() -> QCoro::Task<int> {
        auto a = ApiClient::DownloadLookupB(first, code);
        auto b = ApiClient::DownloadLevel2Units(first, code);
        const auto lookups = (co_await std::move(a)).Read();
        const auto units = (co_await std::move(b)).Read();
        co_return int(lookups->size() + units->size());
    };
    EXPECT_EQ(Wait(both()), server->Data().LookupsB.size() + server->Data().Level2Units.size());
}

// A whole answer, however large, is received and gathered off the UI thread, and so is the
// request that goes out: no reply there takes a byte of either. The answer still arrives whole,
// and an error status still fails the call.
TEST_F(ApiClientTest, WholeAnswersAreReceivedOffTheUiThread)
{
    const QString first = ApiContract::ApiVersion;
    const QString code = user_.account.Code;
    QList<Record> records;
    for (int i = 0; i < 6000; ++i) {
        Record record;
        record.TextA = QStringLiteral("Upload %1 with a text long enough to make the answer span several pieces").arg(i);
        record.UserId = user_.account.Id;
        record.RecordDate = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::LocalTime);
        records.append(record);
    }
    const QByteArray body = Json::WriteList(records);
    ASSERT_GT(body.size(), 2 << 20);

    UiThreadReplyWatch watch;
    const auto answer = Wait(ApiClient::PostRecords(first, code, body)).Read();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), records.size());
    EXPECT_EQ(answer->last().TextA, records.last().TextA);
    EXPECT_EQ(Wait(ApiClient::DownloadLookupB(first, code)).Read()->size(), server->Data().LookupsB.size());
    server->InjectFault(PathOf(ApiContract::Paths::UploadRecords), Fault::ErrorStatus, 500);
    EXPECT_THROW(Wait(ApiClient::PostRecords(first, code, body)), ApiError);
    EXPECT_EQ(watch.events, 0);

    // The watch does see a reply that lives on the UI thread.
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(ApiClient::Address(ApiContract::Paths::LookupB, {first, code}))));
    ASSERT_TRUE(TestAsync::WaitUntil([&] { return reply->isFinished(); }));
    EXPECT_GT(watch.events, 0);
}

// A secure store that, like the system keychain, waits for its answer on a local event loop:
// whatever is due on the UI thread runs inside each read of the credentials.
class LoopingSecureStore : public InMemorySecureStore
{
public:
    QString Read(const QString& key) override
    {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
        return InMemorySecureStore::Read(key);
    }
};

// Each exchange resumes its caller exactly once, also when the next call reads the
// credentials on a local event loop right as the previous one ends (as a sync's steps do).
TEST_F(ApiClientTest, ExchangesInARowResumeTheirCallerOnceWhileTheCredentialsAreRead)
{
    AppSettings::SetSecureStore(std::make_shared<LoopingSecureStore>());
    AppSettings::SetPassword(user_.password);
    const QString first = ApiContract::ApiVersion;
    const QString code = user_.account.Code;
    auto inARow = [&]() -> QCoro::Task<qsizetype> {
        qsizetype lists = 0;
        for (int i = 0; i < 150; ++i) {
            auto side = ApiClient::DownloadLevel2Units(first, code); // one more exchange ending meanwhile
            lists += (co_await ApiClient::DownloadLookupB(first, code)).Read()->size();
            lists += (co_await std::move(side)).Read()->size();
        }
        co_return lists;
    };
    EXPECT_EQ(Wait(inARow()), 150 * (server->Data().LookupsB.size() + server->Data().Level2Units.size()));
}

} // namespace
