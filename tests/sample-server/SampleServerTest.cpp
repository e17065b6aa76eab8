/*
 * Exercises SampleServer over real HTTP with an httplib client: credentials, address checks,
 * role-scoped lists and reports, number reservation, uploads, injected faults, stopping, the state
 * file and the request log. The fixture starts a demo server with seed 5 before each test. SendTo
 * opens a fresh client per request, and Get, Post and GetList add a user's credentials. Addresses
 * come from ApiContract path templates, which PathOf fills with the version, the user's code and
 * further values, each percent-encoded. Tests compare answers with what they derive from
 * server.Data(), and read ReceivedRequests, RequestCount and RequestLog to see what the server
 * kept.
 */
#include "tools/sample-server/SampleServer.h"
#include "data/RoleScope.h"

#include "data/Formats.h"
#include "server/ApiContract.h"
#include "server/Json.h"

#include <httplib.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <thread>

namespace {

namespace Paths = ApiContract::Paths;
using Fault = SampleServer::Fault;

// Outcome of one request; body holds the answer's bytes as received.
struct Reply
{
    int status = 0; // 0: no HTTP answer (network error)
    QByteArray body;
};

class SampleServerTest : public ::testing::Test
{
protected:
    // Every fixture test starts the server before it runs, so BaseUrl is ready for the clients.
    void SetUp() override { server.Start(); }

    // QUrl::toPercentEncoding escapes everything except letters, digits and "-._~", so characters
    // such as '/', ' ', '&' and 'ë' become %-escapes.
    static QString Encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }
    // A download or post address of the user, values percent-encoded.
    static QString PathOf(const SampleServer::User& user, QString format, const QStringList& values = {})
    {
        // The lowest two placeholders always take the API version and the user's code. Each
        // further value fills the next lowest placeholder in order, so ReserveNumbers with {"2"}
        // puts 2 after the code. Placeholders left unfilled stay in the text for a later arg call.
        format = format.arg(Encoded(ApiContract::ApiVersion), Encoded(user.account.Code));
        for (const QString& value : values)
            format = format.arg(Encoded(value));
        return format;
    }
    // Builds the header the way the client does, from the name and the transformed password; the
    // credentials test expects the plain password in a Basic header to be refused.
    static httplib::Headers Credentials(const QString& name, const QString& password)
    {
        return {{"Authorization",
                 ApiContract::AuthorizationValue(name, ApiContract::TransformPassword(password)).toStdString()}};
    }

    Reply Send(const QString& path, const httplib::Headers& headers, const QByteArray* body = nullptr, int timeoutMs = 5000)
    {
        return SendTo(server, path, headers, body, timeoutMs);
    }
    static Reply SendTo(const SampleServer& to, const QString& path, const httplib::Headers& headers,
                        const QByteArray* body = nullptr, int timeoutMs = 5000)
    {
        // A new client per call, so no connection is shared between requests. The read time-out
        // lets a test give up on a delayed answer, and then the status stays 0.
        httplib::Client client(to.BaseUrl().toStdString());
        client.set_read_timeout(std::chrono::milliseconds(timeoutMs));
        const std::string target = path.toStdString();
        const httplib::Result result = body ? client.Post(target.c_str(), headers, body->toStdString(), "application/json")
                                            : client.Get(target.c_str(), headers);
        // No result means the connection failed, was dropped or timed out; Reply then keeps status
        // 0 and an empty body.
        if (!result)
            return {};
        return {result->status, QByteArray::fromStdString(result->body)};
    }
    Reply Get(const SampleServer::User& user, const QString& path, int timeoutMs = 5000)
    {
        return Send(path, Credentials(user.name, user.password), nullptr, timeoutMs);
    }
    Reply Post(const SampleServer::User& user, const QString& path, const QByteArray& body)
    {
        return Send(path, Credentials(user.name, user.password), &body);
    }
    template <class Kind>
    QList<Kind> GetList(const SampleServer::User& user, const QString& path)
    {
        const Reply reply = Get(user, path);
        EXPECT_EQ(reply.status, 200) << path.toStdString();
        // An empty optional from ReadList becomes an empty list, and the status check above is
        // what tells a refused request apart. ReadList may also throw Json::JsonError, as the
        // fault test expects for broken bodies.
        return Json::ReadList<Kind>(reply.body, path).value_or(QList<Kind>());
    }

    // Demo data with seed 5 and the same fixed date as the data tests. There is no state file and
    // no request log, so each test starts from freshly generated data.
    SampleServer server{SampleServerOptions{
        .scale = SampleScale::Demo, .seed = 5, .today = QDate(2025, 3, 15), .stateFile = {}, .requestLog = {}}};
};

TEST_F(SampleServerTest, EveryCallNeedsTheCredentialsOfAKnownUser)
{
    const SampleServer::User alex = server.UserWithRole(RoleWords::FullScopeA);
    const QString records = PathOf(alex, Paths::Records);
    // A missing header, a wrong password, an unknown name, Basic text that does not decode and a
    // non-Basic scheme must each give 401.
    EXPECT_EQ(Send(records, {}).status, 401);
    EXPECT_EQ(Send(records, Credentials(alex.name, "wrong")).status, 401);
    EXPECT_EQ(Send(records, Credentials("nobody", alex.password)).status, 401);
    EXPECT_EQ(Send(records, {{"Authorization", "Basic not-base64!"}}).status, 401);
    EXPECT_EQ(Send(records, {{"Authorization", "Bearer abc"}}).status, 401);
    // The password goes through the transformation; the typed text itself is not accepted.
    const QByteArray plain = "Basic " + (alex.name + ":" + alex.password).toUtf8().toBase64();
    EXPECT_EQ(Send(records, {{"Authorization", plain.toStdString()}}).status, 401);
    EXPECT_EQ(Send(records, Credentials(alex.name, alex.password)).status, 200);
    // Unauthenticated posts change nothing and are not kept.
    const QByteArray body = "[]";
    EXPECT_EQ(Send(PathOf(alex, Paths::ReserveNumbers, {"2"}), {}, &body).status, 401);
    EXPECT_TRUE(server.ReceivedRequests().isEmpty());
}

TEST_F(SampleServerTest, SignInAnswersTheAccountOfThatSameUserOnly)
{
    const SampleServer::User alex = server.UserWithRole(RoleWords::FullScopeA);
    // The sign-in address takes the user's name as its value, not the account code; the answer
    // wraps the account as an object.
    const Reply own = Get(alex, Paths::SignIn.arg(alex.name));
    ASSERT_EQ(own.status, 200);
    const std::optional<UserAccount> account = Json::ReadObject<UserAccount>(own.body, "account");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->Code, alex.account.Code);
    EXPECT_EQ(account->Text6, RoleWords::FullScopeA);

    // Anything else is "no account": 200 with null, never the account of another user.
    const SampleServer::User drew = server.UserWithRole(RoleWords::OwnScope);
    const Reply refused[] = {Get(alex, Paths::SignIn.arg(drew.name)),
                             Send(Paths::SignIn.arg(alex.name), Credentials(alex.name, "wrong")),
                             Send(Paths::SignIn.arg(QStringLiteral("nobody")), Credentials("nobody", alex.password)),
                             Send(Paths::SignIn.arg(alex.name), {})};
    for (const Reply& reply : refused) {
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "null");
    }

    // Path values are percent-decoded: "zoë" arrives as zo%C3%AB.
    const QList<SampleServer::User> users = server.Users();
    for (const SampleServer::User& user : users) {
        const Reply reply = Get(user, Paths::SignIn.arg(Encoded(user.name)));
        EXPECT_EQ(reply.status, 200) << user.name.toStdString();
    }
    // At least one demo name changes under encoding, so the loop above really exercised decoding.
    EXPECT_TRUE(std::any_of(users.begin(), users.end(), [](const SampleServer::User& u) { return u.name != Encoded(u.name); }));
}

TEST_F(SampleServerTest, AddressesMustCarryTheVersionAndTheSignedInUsersCode)
{
    const SampleServer::User alex = server.UserWithRole(RoleWords::FullScopeA);
    const SampleServer::User drew = server.UserWithRole(RoleWords::OwnScope);
    const QString v1 = "v1", v2 = "v2", year = "2025", month = "1";
    struct Case
    {
        QString path;
        int status;
    };
    // Expected status per address: a wrong version or another user's code gives 404, an unknown
    // tail or a trailing slash 404, a GET of a POST address 405, month 13 or a non-numeric year
    // 400, and month 0 is accepted.
    const Case cases[] = {
        {Paths::Records.arg(v1, alex.account.Code), 200},
        {Paths::Records.arg(v2, alex.account.Code), 404},
        {Paths::Records.arg(v1, drew.account.Code), 404}, // another user's code
        {Paths::Records.arg(v1, "%55" + alex.account.Code.mid(1)), 200}, // %55 is 'U'
        {"/api/v1/" + alex.account.Code + "/nothing", 404},
        {Paths::Records.arg(v1, alex.account.Code) + "/", 404},
        {Paths::UploadRecords.arg(v1, alex.account.Code), 405}, // a GET of a POST address
        {Paths::CountSummaries.arg(v1, alex.account.Code, year, QString("13")), 400},
        {Paths::CountSummaries.arg(v1, alex.account.Code, QString("twenty"), month), 400},
        {Paths::CountSummaries.arg(v1, alex.account.Code, year, QString("0")), 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(alex, c.path).status, c.status) << c.path.toStdString();
}

TEST_F(SampleServerTest, PerUserListsFollowTheRole)
{
    // The expected record numbers are computed from each record owner's account: all records for
    // FullScopeA, the same Level1Id for Level1Scope, the same Level2Id for Level2Scope, and only
    // the user's own records for OwnScope.
    const SampleData& data = server.Data();
    QHash<qint32, UserAccount> accounts;
    for (const UserAccount& account : data.Accounts)
        accounts.insert(account.Id, account);
    for (const QString& role : {RoleWords::FullScopeA, RoleWords::Level1Scope, RoleWords::Level2Scope, RoleWords::OwnScope}) {
        const SampleServer::User user = server.UserWithRole(role);
        QSet<QString> expected;
        for (const Record& record : data.Records) {
            const UserAccount& owner = accounts[record.UserId];
            if (role == RoleWords::FullScopeA || (role == RoleWords::Level1Scope && owner.Level1Id == user.account.Level1Id)
                || (role == RoleWords::Level2Scope && owner.Level2Id == user.account.Level2Id)
                || (role == RoleWords::OwnScope && owner.Id == user.account.Id))
                expected.insert(record.Number);
        }
        QSet<QString> served;
        for (const Record& record : GetList<Record>(user, PathOf(user, Paths::Records)))
            served.insert(record.Number);
        EXPECT_EQ(served, expected) << role.toStdString();
        EXPECT_FALSE(served.isEmpty()) << role.toStdString();
        // Every narrower role must get strictly fewer records than exist, so the scope actually
        // filters.
        if (role != RoleWords::FullScopeA) {
            EXPECT_LT(served.size(), data.Records.size()) << role.toStdString();
        }
    }

    // Reports: a level-2 user sees no level-1 totals; an own-scope user only its own counts.
    const SampleServer::User casey = server.UserWithRole(RoleWords::Level2Scope);
    // A level-2 user asking for level-1 amounts gets status 200 and an empty list, not an error.
    EXPECT_TRUE(GetList<AmountTripleA>(casey, PathOf(casey, Paths::Level1Amounts, {"2025", "3"})).isEmpty());
    const SampleServer::User drew = server.UserWithRole(RoleWords::OwnScope);
    const QList<CountSummary> counts = GetList<CountSummary>(drew, PathOf(drew, Paths::CountSummaries, {"2025", "3"}));
    ASSERT_EQ(counts.size(), 2); // one per kind
    for (const CountSummary& count : counts)
        EXPECT_EQ(count.Level3Id, drew.account.Id);
    // The breakdowns follow the second role: zoë has the own scope on the dashboards but the
    // level-2 list scope there.
    const SampleServer::User zoe = server.Users().at(4);
    ASSERT_EQ(zoe.account.Text7, RoleWords::ListLevel2Scope);
    // Every breakdown row served to her must carry her own Level2Id in Id3.
    for (const AmountBreakdown& row : GetList<AmountBreakdown>(zoe, PathOf(zoe, Paths::Breakdowns)))
        EXPECT_EQ(row.Id3, zoe.account.Level2Id);
}

TEST_F(SampleServerTest, ReportsFilterByPeriodAndCode)
{
    const SampleServer::User alex = server.UserWithRole(RoleWords::FullScopeA);
    const SampleData& data = server.Data();
    const QString level1 = data.Level1Units.first().Code;
    // Number of level-2 amount rows that alex gets for the given year, month and code values.
    const auto countOf = [&](const QStringList& values) {
        return GetList<AmountTripleB>(alex, PathOf(alex, Paths::Level2Amounts, values)).size();
    };
    const auto level2Under = std::count_if(data.Level2Units.begin(), data.Level2Units.end(),
                                           [&](const LinkedItem& u) { return u.ParentId == data.Level1Units.first().Id; });
    // With a level-1 code the answer has one row per level-2 unit under it for each month: a unit
    // with 8 level-2 units gives 8 rows for March and 96 for month 0.
    EXPECT_EQ(countOf({"2025", "3", level1}), level2Under);
    EXPECT_EQ(countOf({"2025", "0", level1}), 12 * level2Under); // month 0: the whole year
    // AllCodesText covers every level-2 unit, while another year or an unknown code gives no rows.
    EXPECT_EQ(countOf({"2025", "3", Formats::AllCodesText}), data.Level2Units.size());
    EXPECT_EQ(countOf({"2024", "3", level1}), 0);
    EXPECT_EQ(countOf({"2025", "3", "NO SUCH/CODE"}), 0);
    // The code arrives percent-decoded: %41LL is ALL.
    EXPECT_EQ(GetList<AmountTripleB>(alex, PathOf(alex, Paths::Level2Amounts, {"2025", "3"}).arg("%41LL")).size(),
              data.Level2Units.size());

    const Reply march = Get(alex, PathOf(alex, Paths::MonthTotals, {"2025", "3"}));
    // The answer must be byte for byte the JSON of Totals[2], the entry that stands for month 3.
    EXPECT_EQ(march.body, Json::WriteObject(data.Totals[2]));
    const Reply none = Get(alex, PathOf(alex, Paths::MonthTotals, {"2019", "3"}));
    EXPECT_EQ(none.status, 200);
    EXPECT_EQ(none.body, "null");
    // A narrower second role totals only its own accounts.
    const SampleServer::User drew = server.UserWithRole(RoleWords::OwnScope);
    const std::optional<MonthTotals> own =
        Json::ReadObject<MonthTotals>(Get(drew, PathOf(drew, Paths::MonthTotals, {"2025", "3"})).body, "totals");
    ASSERT_TRUE(own);
    // The total served to the own-scope user for March must equal the level-3 amount of that
    // user's own account code.
    for (const AmountTripleC& row : data.Level3Amounts) {
        if (row.Month == 3 && row.Text2 == drew.account.Code) {
            EXPECT_EQ(own->Amount1, row.Amount1);
        }
    }
}

TEST_F(SampleServerTest, ReservedNumbersNeverRepeatAndRequestsAreKept)
{
    const SampleServer::User drew = server.UserWithRole(RoleWords::OwnScope);
    QSet<QString> numbers;
    for (const Record& record : server.Data().Records)
        numbers.insert(record.Number);
    const qsizetype known = numbers.size();
    int answered = 0;
    // Asks for 3, 1, 0 and 4 numbers. Each answer has exactly that many, and none may repeat a
    // record number or an earlier answer, so the set grows by the sum of the counts, 8.
    for (const QString count : {"3", "1", "0", "4"}) {
        const Reply reply = Post(drew, PathOf(drew, Paths::ReserveNumbers, {count}), {});
        ASSERT_EQ(reply.status, 200);
        const QStringList answer = Json::ReadTexts(reply.body, "numbers").value_or(QStringList());
        EXPECT_EQ(answer.size(), count.toInt());
        answered += int(answer.size());
        for (const QString& number : answer)
            numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), known + answered);
    EXPECT_EQ(Post(drew, PathOf(drew, Paths::ReserveNumbers, {"-1"}), {}).status, 400);

    // ReceivedRequests holds only the four accepted reservations, first the one for 3, with the
    // signed-in name. RequestCount matches a path prefix: with an empty count value it also sees
    // the refused -1 request, giving 5, and no request went to the records address.
    const QList<SampleServer::Received> received = server.ReceivedRequests();
    ASSERT_EQ(received.size(), 4);
    EXPECT_EQ(received.first().path, PathOf(drew, Paths::ReserveNumbers, {"3"}));
    EXPECT_EQ(received.first().user, drew.name);
    EXPECT_EQ(server.RequestCount(PathOf(drew, Paths::ReserveNumbers, {""})), 5);
    EXPECT_EQ(server.RequestCount(PathOf(drew, Paths::Records)), 0);
}

TEST_F(SampleServerTest, UploadsAreKeptAndServedAfterwards)
{
    const SampleServer::User drew = server.UserWithRole(RoleWords::OwnScope);
    const QList<Record>& records = server.Data().Records;
    // The first record the user owns gets a new note, and a copy with an empty Number stands for a
    // record made on the device.
    Record changed = *std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.UserId == drew.account.Id; });
    changed.NoteText = "Changed on the device";
    Record fresh = changed;
    fresh.Number = "";
    fresh.TextA = "Made on the device";
    const QByteArray body = Json::WriteList(QList<Record>{changed, fresh});
    const Reply reply = Post(drew, PathOf(drew, Paths::UploadRecords), body);
    ASSERT_EQ(reply.status, 200);
    const QList<Record> answer = Json::ReadList<Record>(reply.body, "records").value_or(QList<Record>());
    ASSERT_EQ(answer.size(), 2);
    // The answer keeps the upload's order: the changed record keeps its number and the new one
    // receives one.
    EXPECT_EQ(answer[0].Number, changed.Number);
    EXPECT_FALSE(answer[1].Number.isEmpty()); // a server number for the record that had none
    ASSERT_EQ(server.ReceivedRequests().size(), 1);
    // The kept request holds the exact bytes that were posted.
    EXPECT_EQ(server.ReceivedRequests().first().body, body);

    RecordEntry entry;
    entry.RecordNumber = answer[1].Number;
    entry.Text = "First note";
    entry.CreatedAt = QDateTime(QDate(2025, 3, 15), QTime(10, 0));
    entry.UserId = drew.account.Id;
    const QByteArray entryBody = Json::WriteList(QList<RecordEntry>{entry});
    // An entry upload answers with the posted list, byte for byte.
    EXPECT_EQ(Post(drew, PathOf(drew, Paths::UploadEntries), entryBody).body, entryBody);

    // Both arrive in the next download, and the new record's entries can be fetched.
    const QList<Record> served = GetList<Record>(drew, PathOf(drew, Paths::Records));
    EXPECT_TRUE(std::any_of(served.begin(), served.end(), [&](const Record& r) {
        return r.Number == changed.Number && r.NoteText == changed.NoteText;
    }));
    EXPECT_TRUE(std::any_of(served.begin(), served.end(), [&](const Record& r) { return r.Number == answer[1].Number; }));
    // EntriesOfRecords takes a JSON list of record numbers and answers those records' entries.
    const Reply entries = Post(drew, PathOf(drew, Paths::EntriesOfRecords), Json::WriteTexts({answer[1].Number}));
    EXPECT_EQ(entries.body, entryBody);

    // A Number sent as a JSON number instead of text is refused with 400.
    EXPECT_EQ(Post(drew, PathOf(drew, Paths::UploadRecords), "[{\"Number\": 5}]").status, 400);
    EXPECT_EQ(server.ReceivedRequests().size(), 4); // the broken upload is kept too
}

TEST_F(SampleServerTest, EntriesOnlyOfTheRequestedRecordsInTheUsersScope)
{
    const SampleData& data = server.Data();
    const SampleServer::User drew = server.UserWithRole(RoleWords::OwnScope);
    QString own, foreign;
    // Keeps the record number of the last entry on the user's own records and of the last entry on
    // anyone else's.
    for (const RecordEntry& entry : data.Entries) {
        const auto record = std::find_if(data.Records.begin(), data.Records.end(),
                                         [&](const Record& r) { return r.Number == entry.RecordNumber; });
        (record->UserId == drew.account.Id ? own : foreign) = entry.RecordNumber;
    }
    ASSERT_FALSE(own.isEmpty());
    ASSERT_FALSE(foreign.isEmpty());
    // Asks for an own record, a foreign one and an unknown number; only the own record's entries
    // may come back, all of them.
    const Reply reply = Post(drew, PathOf(drew, Paths::EntriesOfRecords), Json::WriteTexts({own, foreign, "999999999"}));
    const QList<RecordEntry> entries = Json::ReadList<RecordEntry>(reply.body, "entries").value_or(QList<RecordEntry>());
    const auto expected = std::count_if(data.Entries.begin(), data.Entries.end(),
                                        [&](const RecordEntry& e) { return e.RecordNumber == own; });
    EXPECT_EQ(entries.size(), expected);
    for (const RecordEntry& entry : entries)
        EXPECT_EQ(entry.RecordNumber, own);
    // A null body answers an empty list.
    EXPECT_EQ(Post(drew, PathOf(drew, Paths::EntriesOfRecords), "null").body, "[]");
}

TEST_F(SampleServerTest, EachFaultShapesTheAnswerOfItsAddressOnly)
{
    const SampleServer::User alex = server.UserWithRole(RoleWords::FullScopeA);
    const QString lookups = PathOf(alex, Paths::LookupA);
    const QByteArray normal = Get(alex, lookups).body;
    ASSERT_TRUE(Json::ReadList<LookupA>(normal, "a"));

    // ErrorStatus keeps the normal body and only changes the status; LookupB, at another address,
    // still answers 200.
    server.InjectFault(lookups, Fault::ErrorStatus, 503);
    Reply reply = Get(alex, lookups);
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.body, normal);
    EXPECT_EQ(Get(alex, PathOf(alex, Paths::LookupB)).status, 200);

    // EmptyBody and NullBody keep status 200 and answer their fixed text.
    const std::pair<Fault, QByteArray> fixedBodies[] = {{Fault::EmptyBody, ""}, {Fault::NullBody, "null"}};
    for (const auto& [fault, body] : fixedBodies) {
        server.InjectFault(lookups, fault);
        reply = Get(alex, lookups);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, body);
    }
    // These three keep status 200 but must make ReadList throw; a truncated body must be a strict
    // prefix of the normal one.
    for (const Fault fault : {Fault::MalformedJson, Fault::TruncatedJson, Fault::WrongTypes}) {
        server.InjectFault(lookups, fault);
        reply = Get(alex, lookups);
        EXPECT_EQ(reply.status, 200);
        EXPECT_THROW(Json::ReadList<LookupA>(reply.body, "a"), Json::JsonError) << int(fault);
        if (fault == Fault::TruncatedJson) {
            EXPECT_TRUE(normal.startsWith(reply.body));
            EXPECT_LT(reply.body.size(), normal.size());
        }
    }
    // Kinds without number members, and lists of texts, get a number where a text belongs.
    const QString periods = PathOf(alex, Paths::PeriodRecords);
    server.InjectFault(periods, Fault::WrongTypes);
    EXPECT_THROW(Json::ReadList<PeriodRecord>(Get(alex, periods).body, "periods"), Json::JsonError);
    const QString reserve = PathOf(alex, Paths::ReserveNumbers, {"2"});
    server.InjectFault(reserve, Fault::WrongTypes);
    EXPECT_THROW(Json::ReadTexts(Post(alex, reserve, {}).body, "numbers"), Json::JsonError);

    // DropConnection gives no HTTP answer; a 2000 ms delay outlasts the 200 ms read time-out.
    server.InjectFault(lookups, Fault::DropConnection);
    EXPECT_EQ(Get(alex, lookups).status, 0);
    server.InjectFault(lookups, Fault::Delay, 2000);
    EXPECT_EQ(Get(alex, lookups, 200).status, 0); // the client's time-out ends it first

    // The longest prefix wins; clearing restores the normal answers.
    server.InjectFault("/api/", Fault::ErrorStatus, 500);
    server.InjectFault(lookups, Fault::NullBody);
    EXPECT_EQ(Get(alex, lookups).body, "null");
    // LookupB is covered only by the /api/ prefix, so it gets that fault's 500.
    EXPECT_EQ(Get(alex, PathOf(alex, Paths::LookupB)).status, 500);
    server.ClearFaults();
    EXPECT_EQ(Get(alex, lookups).body, normal);
}

TEST_F(SampleServerTest, StopEndsADelayedAnswerAndServesNoMore)
{
    const SampleServer::User alex = server.UserWithRole(RoleWords::FullScopeA);
    const QString url = server.BaseUrl();
    // A ten-minute delay on every /api/ address. The loop waits until RequestCount shows the
    // request has arrived, so Stop runs while a handler is inside its delay, and the join below
    // can only end when the client gets an answer or a failure.
    server.InjectFault("/api/", Fault::Delay, 600'000);
    std::thread waiting([&] { Get(alex, PathOf(alex, Paths::Records), 600'000); });
    while (server.RequestCount() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server.Stop(); // must not wait out the delay
    waiting.join();
    httplib::Client client(url.toStdString());
    // A fresh client at the old address must get no result once the server is stopped.
    EXPECT_FALSE(client.Get("/api/signin/alex"));
}

TEST_F(SampleServerTest, ChangedDataIsServedAtOnce)
{
    const SampleServer::User alex = server.UserWithRole(RoleWords::FullScopeA);
    ASSERT_FALSE(GetList<Record>(alex, PathOf(alex, Paths::Records)).isEmpty());
    // ModifyData changes the served data in place, and the next download already reflects it, here
    // as an empty list.
    server.ModifyData([](SampleData& data) { data.Records.clear(); });
    const Reply reply = Get(alex, PathOf(alex, Paths::Records));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "[]");
}

TEST_F(SampleServerTest, TheStateFileCarriesUploadsAndReservedNumbersIntoTheNextRun)
{
    QTemporaryDir folder;
    SampleServerOptions options{.scale = SampleScale::Demo, .seed = 5, .today = QDate(2025, 3, 15),
                                .stateFile = folder.filePath("state.json"), .requestLog = {}};
    QSet<QString> issued;
    QList<Record> uploaded;
    QByteArray entryBody;
    {
        // The first server lives only in this block, so it is destroyed before the second one is
        // built on the same options and state file.
        SampleServer first(options);
        first.Start();
        const SampleServer::User drew = first.UserWithRole(RoleWords::OwnScope);
        const auto post = [&](const QString& path, const QByteArray& body, const QStringList& values = {}) {
            return SendTo(first, PathOf(drew, path, values), Credentials(drew.name, drew.password), &body);
        };
        // Reserves two numbers and uploads a changed record and a new one; every number handed
        // out, including the new record's, goes into issued.
        const QStringList reserved = Json::ReadTexts(post(Paths::ReserveNumbers, {}, {"2"}).body, "numbers").value();
        issued = QSet<QString>(reserved.begin(), reserved.end());
        const QList<Record>& records = first.Data().Records;
        Record changed = *std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.UserId == drew.account.Id; });
        changed.NoteText = "Changed on the device";
        Record fresh = changed;
        fresh.Number = "";
        uploaded = Json::ReadList<Record>(post(Paths::UploadRecords, Json::WriteList(QList<Record>{changed, fresh})).body,
                                          "records").value();
        issued.insert(uploaded[1].Number);
        RecordEntry entry;
        entry.RecordNumber = uploaded[1].Number;
        entry.Text = "First note";
        entry.CreatedAt = QDateTime(QDate(2025, 3, 15), QTime(10, 0));
        entryBody = Json::WriteList(QList<RecordEntry>{entry});
        ASSERT_EQ(post(Paths::UploadEntries, entryBody).status, 200);
    }

    // Checked before Start: Data() of the second server already holds each uploaded record exactly
    // once, compared as JSON.
    SampleServer second(options);
    for (const Record& record : uploaded) {
        const auto served = std::count_if(second.Data().Records.begin(), second.Data().Records.end(), [&](const Record& r) {
            return Json::WriteObject(r) == Json::WriteObject(record);
        });
        EXPECT_EQ(served, 1) << record.Number.toStdString();
    }
    second.Start();
    const SampleServer::User drew = second.UserWithRole(RoleWords::OwnScope);
    const auto credentials = Credentials(drew.name, drew.password);
    const QByteArray wanted = Json::WriteTexts({uploaded[1].Number});
    // The entry uploaded in the first run is served again, and three new reservations must avoid
    // every number issued in that run.
    EXPECT_EQ(SendTo(second, PathOf(drew, Paths::EntriesOfRecords), credentials, &wanted).body, entryBody);
    const QByteArray none;
    const QStringList reserved =
        Json::ReadTexts(SendTo(second, PathOf(drew, Paths::ReserveNumbers, {"3"}), credentials, &none).body, "numbers").value();
    EXPECT_EQ(reserved.size(), 3);
    for (const QString& number : reserved)
        EXPECT_FALSE(issued.contains(number)) << number.toStdString() << " was handed out in the first run";
}

TEST_F(SampleServerTest, TheRequestLogHoldsEveryRequestDecodedAndNoCredentials)
{
    QTemporaryDir folder;
    const QString logPath = folder.filePath("requests.jsonl");
    {
        QFile earlier(logPath);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("{\"earlier\":true}\n"); // a previous run's line stays: the log is appended to
    }
    SampleServer logged(SampleServerOptions{.scale = SampleScale::Demo, .seed = 5, .today = QDate(2025, 3, 15),
                                            .stateFile = {}, .requestLog = logPath});
    logged.Start();
    const SampleServer::User alex = logged.UserWithRole(RoleWords::FullScopeA);
    const SampleServer::User zoe = logged.Users().last();
    const auto as = [](const SampleServer::User& user) { return Credentials(user.name, user.password); };
    const QString records = PathOf(alex, Paths::Records), entries = PathOf(alex, Paths::EntriesOfRecords),
                  upload = PathOf(alex, Paths::UploadRecords), reserve = PathOf(alex, Paths::ReserveNumbers, {"2"}),
                  dropped = PathOf(alex, Paths::LookupA);
    const QByteArray numbers = R"(["100001", "100002"])", null = "null", notJson = "not json", empty = "";
    // The LookupA address drops its connection, yet a log line is still expected for it.
    logged.InjectFault(dropped, Fault::DropConnection);

    struct Case
    {
        QString target;
        httplib::Headers headers;
        const QByteArray* body;
        QString user, path, query; // query null: none logged
        QJsonValue loggedBody;     // undefined: none logged
    };
    // Expected log fields per request: user is empty when the credentials fail, path and query are
    // percent-decoded, a bare trailing '?' logs no query, and a body is logged as parsed JSON when
    // it parses and as text otherwise.
    const Case cases[] = {
        {Paths::SignIn.arg(Encoded(zoe.name)) + "?next=%C3%AB%26b%3Dc", as(zoe), nullptr, zoe.name,
         Paths::SignIn.arg(zoe.name), "next=ë&b=c", QJsonValue::Undefined},
        {records + "?", as(alex), nullptr, alex.name, records, {}, QJsonValue::Undefined},
        {entries, as(alex), &numbers, alex.name, entries, {}, QJsonArray{"100001", "100002"}},
        {entries, as(alex), &null, alex.name, entries, {}, QJsonValue::Null},
        {upload, as(alex), &notJson, alex.name, upload, {}, "not json"},
        {reserve, as(alex), &empty, alex.name, reserve, {}, ""},
        {dropped, as(alex), nullptr, alex.name, dropped, {}, QJsonValue::Undefined},
        {records, Credentials(alex.name, "wrong"), nullptr, "", records, {}, QJsonValue::Undefined},
        {records, Credentials("nobody", alex.password), nullptr, "", records, {}, QJsonValue::Undefined},
        {"/no%20such/place", {}, nullptr, "", "/no such/place", {}, QJsonValue::Undefined},
    };
    for (const Case& c : cases)
        SendTo(logged, c.target, c.headers, c.body);

    // RequestLog holds one object per request, in the order sent.
    const QList<QJsonObject> log = logged.RequestLog();
    ASSERT_EQ(log.size(), qsizetype(std::size(cases)));
    // Times must be ISO 8601 with milliseconds and a Z or an offset, and must never go backwards
    // from one line to the next.
    const QRegularExpression isoWithMs(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d)$)");
    QDateTime previous;
    for (qsizetype i = 0; i < log.size(); ++i) {
        const Case& c = cases[i];
        const QJsonObject& line = log[i];
        const std::string name = c.target.toStdString();
        EXPECT_EQ(line["method"].toString(), c.body ? "POST" : "GET") << name;
        EXPECT_EQ(line["user"].toString(), c.user) << name;
        EXPECT_EQ(line["path"].toString(), c.path) << name;
        EXPECT_EQ(line.contains("query"), !c.query.isNull()) << name;
        EXPECT_EQ(line["query"].toString(), c.query) << name;
        EXPECT_EQ(line.contains("body"), !c.loggedBody.isUndefined()) << name;
        EXPECT_EQ(line["body"], c.loggedBody) << name;
        const QString time = line["time"].toString();
        EXPECT_TRUE(isoWithMs.match(time).hasMatch()) << time.toStdString();
        const QDateTime at = QDateTime::fromString(time, Qt::ISODateWithMs);
        ASSERT_TRUE(at.isValid()) << time.toStdString();
        EXPECT_TRUE(!previous.isValid() || previous <= at) << time.toStdString();
        previous = at;
    }

    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The file holds the earlier line plus one line per request; each must start with the time
    // member and parse to the same object as in memory.
    const QList<QByteArray> lines = text.trimmed().split('\n');
    ASSERT_EQ(lines.size(), log.size() + 1);
    EXPECT_EQ(lines.first(), "{\"earlier\":true}");
    for (qsizetype i = 0; i < log.size(); ++i) {
        EXPECT_TRUE(lines[i + 1].startsWith("{\"time\":")) << lines[i + 1].constData();
        EXPECT_EQ(QJsonDocument::fromJson(lines[i + 1]).object(), log[i]) << lines[i + 1].constData();
    }
    const QString transformed = ApiContract::TransformPassword(alex.password);
    // Neither password, the transformed password, the full header value nor the header name may
    // appear anywhere in the file.
    const QByteArray secrets[] = {alex.password.toUtf8(), zoe.password.toUtf8(), transformed.toUtf8(),
                                  ApiContract::AuthorizationValue(alex.name, transformed), "Authorization"};
    for (const QByteArray& secret : secrets)
        EXPECT_FALSE(text.contains(secret)) << secret.constData();

    // A log path inside a folder that does not exist makes construction throw.
    SampleServerOptions unwritable;
    unwritable.requestLog = folder.filePath("missing/requests.jsonl");
    EXPECT_THROW(SampleServer{unwritable}, std::runtime_error);
}

// Four threads each post twenty bodies of 20,000 characters to distinct paths. Each request must
// end up as exactly one whole, parseable line, so lines written at the same time must not mix.
TEST(SampleServerRequestLog, ConcurrentRequestsEachGetOneWholeLine)
{
    QTemporaryDir folder;
    SampleServerOptions options;
    options.today = QDate(2025, 3, 15);
    options.requestLog = folder.filePath("requests.jsonl");
    SampleServer server(options);
    server.Start();
    const QByteArray body = QByteArray(R"({"text": ")") + QByteArray(20'000, 'x') + R"("})";
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&, t] {
            httplib::Client client(server.BaseUrl().toStdString());
            for (int i = 0; i < 20; ++i) {
                const std::string path = QStringLiteral("/sender/%1/%2").arg(t).arg(i).toStdString();
                client.Post(path, body.toStdString(), "application/json");
            }
        });
    }
    for (std::thread& sender : senders)
        sender.join();

    ASSERT_EQ(server.RequestLog().size(), 80);
    QFile file(options.requestLog);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 80);
    QSet<QString> paths;
    for (const QByteArray& line : lines) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        // Each line must keep the whole text member, and the 80 distinct paths show that no
        // request was lost or logged twice.
        EXPECT_EQ(object["body"]["text"].toString().size(), 20'000);
        paths.insert(object["path"].toString());
    }
    EXPECT_EQ(paths.size(), 80);
}

// Construction must throw for a state file that is not JSON, one with only NextNumber, and one
// whose record has a Number of the wrong type.
TEST(SampleServerStateFile, OneThatCannotBeReadIsRefused)
{
    QTemporaryDir folder;
    SampleServerOptions options;
    options.stateFile = folder.filePath("state.json");
    for (const QByteArray& text : {QByteArray("not json"), QByteArray(R"({"NextNumber": 7})"),
                                  QByteArray(R"({"NextNumber": 7, "Records": [{"Number": 5}], "Entries": []})")}) {
        QFile file(options.stateFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        EXPECT_THROW(SampleServer{options}, std::runtime_error) << text.toStdString();
    }
}

} // namespace
