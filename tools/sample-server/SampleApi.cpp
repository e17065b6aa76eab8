// The addresses of the contract: routing, credentials and the answer of each address.

#include "SampleServerState.h"

#include "data/Formats.h"
#include "server/ApiContract.h"
#include "server/Json.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// The order of these values matters: Respond treats every route from MonthTotals through
// Level4Amounts as a period route with a year, month and code, so those routes must stay together
// in this order.
enum class Route {
    SignIn, Records, UserAccounts, InfoRecords, LookupA, LookupB, LookupC, LookupD, LookupE, LookupF, LookupG,
    LinkTriples, Level1Units, Level2Units, PeriodRecords, Breakdowns,
    MonthTotals, Level1Amounts, CountSummaries, CountSummariesByLevel1, CountSummariesByLevel2,
    Level2Amounts, Level3Amounts, Level4Amounts,
    ReserveNumbers, EntriesOfRecords, UploadRecords, UploadEntries,
};

// One address pattern of the contract; post tells whether the address is answered for POST only or
// for GET only.
struct RouteSpec
{
    Route route;
    QStringList segments; // literal texts, or "%N" for the N-th value
    bool post;
};

// Splits on '/' and drops only a leading empty part, so "/a/b" gives ["a", "b"] and an empty path
// gives an empty list, while "/a/b/" keeps a trailing empty segment and then matches no
// two-segment pattern.
QStringList Segments(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('/'));
    if (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    return parts;
}

// Built from the contract's own formats, so the server follows any change of an address.
const QList<RouteSpec>& Routes()
{
    // A function-local static, so the table is built once, on the first call, and then shared by
    // every request.
    static const QList<RouteSpec> routes = [] {
        namespace P = ApiContract::Paths;
        // The bool is the POST flag: only the last four addresses, which reserve numbers or take
        // uploaded data, are POST.
        const std::tuple<Route, const QString&, bool> formats[] = {
            {Route::SignIn, P::SignIn, false},
            {Route::Records, P::Records, false},
            {Route::UserAccounts, P::UserAccounts, false},
            {Route::InfoRecords, P::InfoRecords, false},
            {Route::LookupA, P::LookupA, false},
            {Route::LookupB, P::LookupB, false},
            {Route::LookupC, P::LookupC, false},
            {Route::LookupD, P::LookupD, false},
            {Route::LookupE, P::LookupE, false},
            {Route::LookupF, P::LookupF, false},
            {Route::LookupG, P::LookupG, false},
            {Route::LinkTriples, P::LinkTriples, false},
            {Route::Level1Units, P::Level1Units, false},
            {Route::Level2Units, P::Level2Units, false},
            {Route::PeriodRecords, P::PeriodRecords, false},
            {Route::Breakdowns, P::Breakdowns, false},
            {Route::MonthTotals, P::MonthTotals, false},
            {Route::Level1Amounts, P::Level1Amounts, false},
            {Route::CountSummaries, P::CountSummaries, false},
            {Route::CountSummariesByLevel1, P::CountSummariesByLevel1, false},
            {Route::CountSummariesByLevel2, P::CountSummariesByLevel2, false},
            {Route::Level2Amounts, P::Level2Amounts, false},
            {Route::Level3Amounts, P::Level3Amounts, false},
            {Route::Level4Amounts, P::Level4Amounts, false},
            {Route::ReserveNumbers, P::ReserveNumbers, true},
            {Route::EntriesOfRecords, P::EntriesOfRecords, true},
            {Route::UploadRecords, P::UploadRecords, true},
            {Route::UploadEntries, P::UploadEntries, true},
        };
        QList<RouteSpec> list;
        // Patterns go through the same Segments as request paths, so both are split alike.
        for (const auto& [route, format, post] : formats)
            list.append({route, Segments(format), post});
        return list;
    }();
    return routes;
}

// The outcome of a route search; a null spec means no address matched.
struct Match
{
    const RouteSpec* spec = nullptr;
    QString values[6]; // values[N] holds %N
};

// Returns the first route, in Routes() order, whose segment count is equal and whose literal
// segments all equal the request's. A "%N" segment accepts any text, an empty one too, and stores
// it in values[N].
Match FindRoute(const QStringList& segments)
{
    for (const RouteSpec& spec : Routes()) {
        if (spec.segments.size() != segments.size())
            continue;
        // Each candidate starts with empty values, so a pattern that fails part way leaves nothing
        // behind for the next one.
        Match match{&spec, {}};
        // The loop stops at the first literal that differs, because match.spec is then null.
        for (qsizetype i = 0; i < segments.size() && match.spec; ++i) {
            const QString& pattern = spec.segments[i];
            if (pattern.size() == 2 && pattern[0] == QLatin1Char('%') && pattern[1].isDigit())
                match.values[pattern[1].digitValue()] = segments[i];
            else if (pattern != segments[i])
                match.spec = nullptr;
        }
        if (match.spec)
            return match;
    }
    // No pattern fit: the default Match, whose spec is null.
    return {};
}

// The body is moved into a shared, const byte array held by the answer.
SampleAnswer Answer(int status, QByteArray body)
{
    return {status, std::make_shared<const QByteArray>(std::move(body))};
}

// The body is a compact JSON object with a single "error" text.
SampleAnswer Error(int status, const QString& message)
{
    return Answer(status, QJsonDocument(QJsonObject{{QStringLiteral("error"), message}}).toJson(QJsonDocument::Compact));
}

// True only for an integer within low..high inclusive; for example "13" with 0..12 gives false.
// value is written even when the check fails.
bool ParseNumber(const QString& text, int low, int high, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// The period filter read from a period route's year, month and code segments.
struct Period
{
    int year = 0;
    int month = 0; // 0: the whole year
    QString code;  // Formats::AllCodesText: every code

    // The year must be equal; month 0 takes every month. For 2024/0 a row of 2024-05 holds, for
    // 2024/3 only rows of 2024-03 hold.
    bool Holds(int rowYear, int rowMonth) const { return rowYear == year && (month == 0 || rowMonth == month); }
    bool Matches(const QString& rowCode) const { return code == Formats::AllCodesText || rowCode == code; }
};

template <class Kind, class Keep>
QByteArray VisibleList(const QList<Kind>& rows, const SampleScope& scope, const SampleData& data, Keep keep)
{
    return Json::WriteList(VisibleRows(rows, scope, SampleHierarchy(data), keep));
}

// Answers one totals object for the period, or the text null when no row falls in it.
QByteArray MonthTotalsAnswer(const SampleData& data, const SampleScope& scope, const Period& period)
{
    const Decimal zero = Decimal::FromParts(0, false, 2);
    const SampleHierarchy places(data);
    // The label is zero-padded for a single month, for example year 2024 and month 3 give
    // "2024-03"; for month 0 it is just "2024".
    MonthTotals totals{places.NameOf(scope), period.year, period.month,
                       period.month ? QStringLiteral("%1-%2").arg(period.year).arg(period.month, 2, 10, QLatin1Char('0'))
                                    : QString::number(period.year),
                       zero, zero, zero};
    bool any = false;
    // For the All scope the stored month rows are used. When a single month is asked, the first
    // matching row is returned as stored, with its own name and label; for a whole year the months
    // are summed into totals.
    if (scope.kind == SampleScope::Kind::All) {
        for (const MonthTotals& row : data.Totals) {
            if (!period.Holds(row.Year, row.Month))
                continue;
            if (period.month)
                return Json::WriteObject(row);
            totals.Amount1 += row.Amount1;
            totals.Amount2 += row.Amount2;
            totals.Amount3 += row.Amount3;
            any = true;
        }
    } else {
        // A narrower scope gets the totals of the accounts it sees.
        for (const AmountTripleC& row : data.Level3Amounts) {
            if (!period.Holds(row.Year, row.Month) || !scope.Sees(places.Of(row)))
                continue;
            totals.Amount1 += row.Amount1;
            totals.Amount2 += row.Amount2;
            totals.Amount3 += row.Amount3;
            any = true;
        }
    }
    // "null" when no row counted, for example a year without any data.
    return any ? Json::WriteObject(totals) : QByteArrayLiteral("null");
}

// The entries for the asked record numbers that the scope may see. A first pass keeps the numbers
// of records the scope sees; a second collects the entries of those numbers in data.Entries order.
// Numbers of unknown or unseen records give no entries, and repeated numbers count once.
QByteArray EntriesAnswer(const SampleData& data, const SampleScope& scope, const QStringList& numbers)
{
    const QSet<QString> wanted(numbers.begin(), numbers.end());
    const SampleHierarchy places(data);
    QSet<QString> allowed;
    for (const Record& record : data.Records) {
        if (wanted.contains(record.Number) && scope.Sees(places.Of(record)))
            allowed.insert(record.Number);
    }
    QList<RecordEntry> entries;
    for (const RecordEntry& entry : data.Entries) {
        if (allowed.contains(entry.RecordNumber))
            entries.append(entry);
    }
    return Json::WriteList(entries);
}

// A SHA-1 hex digest of the texts joined by newlines, used as part of a cache key. Order counts:
// ["1", "2"] and ["2", "1"] give different digests.
QString Digest(const QStringList& texts)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(texts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

// A keep predicate for VisibleList that takes every row.
const auto Everything = [](const auto&) { return true; };

} // namespace

// The data and users are made from the options first; the passwords are transformed before any
// request can arrive, and nextNumber is worked out before LoadStateFile runs.
SampleServer::State::State(SampleServerOptions options)
    : options(options)
    , data(SampleData::Generate(options.scale, options.seed, options.today))
    , users(SampleUsers(data))
{
    for (const SampleUser& user : users)
        transformedPasswords.insert(user.name, ApiContract::TransformPassword(user.password));
    // One above the highest numeric record number; numbers that don't parse count as 0. With
    // records 100001 to 100145 it becomes 100146.
    nextNumber = 1;
    for (const Record& record : data.Records)
        nextNumber = std::max(nextNumber, record.Number.toULongLong() + 1);
    if (!options.stateFile.isEmpty())
        LoadStateFile();
    if (!options.requestLog.isEmpty())
        OpenRequestLog();
}

// The checks run in a fixed order: address, method, credentials, then version and user code, then
// period values, then the route's own answer.
SampleAnswer SampleServer::State::Respond(const SampleRequest& request)
{
    const Match match = FindRoute(request.segments);
    if (!match.spec)
        return Error(404, QStringLiteral("No such address"));
    // Any method other than "POST" counts as GET, so a GET address sent by POST, or the reverse,
    // gets 405.
    if (match.spec->post != (request.method == "POST"))
        return Error(405, QStringLiteral("Method not allowed"));

    const SampleUser* caller = Caller(request);
    // The sign-in look-up answers "no account" for an unknown user or a wrong password, as the
    // organisation's server does; every other call refuses them.
    if (match.spec->route == Route::SignIn) {
        // The name in the sign-in address (%1) must be the authenticated user's own; otherwise the
        // answer is also null.
        if (!caller || caller->name != match.values[1])
            return Answer(200, QByteArrayLiteral("null"));
        return Answer(200, Json::WriteObject(caller->account));
    }
    if (!caller)
        return Error(401, QStringLiteral("Unknown user or wrong password"));
    // Every other address carries the API version as %1 and the caller's account code as %2;
    // another user's code gets 404.
    if (match.values[1] != ApiContract::ApiVersion || match.values[2] != caller->account.Code)
        return Error(404, QStringLiteral("No such address for this user"));

    // Two scopes come from the two role texts; the second one is used only for Breakdowns and
    // MonthTotals.
    const SampleScope scope = SampleScope::ForRole(caller->account.Text6, caller->account);
    const SampleScope secondScope = SampleScope::ForRole(caller->account.Text7, caller->account);
    // The address after the user's code names the answer; the scope tells users apart.
    const QString address = request.segments.mid(3).join(QLatin1Char('/'));
    // Users whose scope keys are equal share one cached answer per address; lists that are the
    // same for everyone use sharedKey with "*" in place of a scope.
    const QString key = scope.Key() + QLatin1Char('|') + address;
    const QString sharedKey = QStringLiteral("*|") + address;

    Period period;
    // This relies on the order of the Route enum.
    const bool periodRoute = match.spec->route >= Route::MonthTotals && match.spec->route <= Route::Level4Amounts;
    if (periodRoute) {
        // Years 1..9999 and months 0..12 are accepted, month 0 meaning the whole year; %5 is taken
        // as the code as it stands.
        if (!ParseNumber(match.values[3], 1, 9999, period.year) || !ParseNumber(match.values[4], 0, 12, period.month))
            return Error(400, QStringLiteral("Year or month out of range"));
        period.code = match.values[5];
    }

    switch (match.spec->route) {
    // Sign-in has already been answered above; this case only completes the switch.
    case Route::SignIn:
        break;
    case Route::Records:
        // Keyed by the scope, because the visible rows differ from one scope to another.
        return Cached(key, [&](const SampleData& d) { return VisibleList(d.Records, scope, d, Everything); });
    case Route::UserAccounts:
        // The same for every user, so the key is shared.
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.Accounts); });
    case Route::InfoRecords:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.InfoRecords); });
    case Route::LookupA:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.LookupsA); });
    case Route::LookupB:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.LookupsB); });
    case Route::LookupC:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.LookupsC); });
    case Route::LookupD:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.LookupsD); });
    case Route::LookupE:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.LookupsE); });
    case Route::LookupF:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.LookupsF); });
    case Route::LookupG:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.LookupsG); });
    case Route::LinkTriples:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.LinkTriples); });
    case Route::Level1Units:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.Level1Units); });
    case Route::Level2Units:
        return Cached(sharedKey, [](const SampleData& d) { return Json::WriteList(d.Level2Units); });
    case Route::PeriodRecords:
        // PeriodRecordOwners runs parallel to PeriodRecords by index; value(i) gives a default
        // owner when the list is shorter.
        return Cached(key, [&](const SampleData& d) {
            const SampleHierarchy places(d);
            QList<PeriodRecord> visible;
            for (qsizetype i = 0; i < d.PeriodRecords.size(); ++i) {
                if (scope.Sees(places.OfAccount(d.PeriodRecordOwners.value(i))))
                    visible.append(d.PeriodRecords[i]);
            }
            return Json::WriteList(visible);
        });
    case Route::Breakdowns:
        // Keyed by the second scope, which is the scope that filters these rows.
        return Cached(secondScope.Key() + QLatin1Char('|') + address,
                      [&](const SampleData& d) { return VisibleList(d.Breakdowns, secondScope, d, Everything); });
    case Route::MonthTotals:
        return Cached(secondScope.Key() + QLatin1Char('|') + address,
                      [&](const SampleData& d) { return MonthTotalsAnswer(d, secondScope, period); });
    // Filtered by period only; the code segment is ignored here.
    case Route::Level1Amounts:
        return Cached(key, [&](const SampleData& d) {
            return VisibleList(d.Level1Amounts, scope, d, [&](const AmountTripleA& r) { return period.Holds(r.Year, r.Month); });
        });
    case Route::CountSummaries:
        return Cached(key, [&](const SampleData& d) {
            return VisibleList(d.CountSummaries, scope, d, [&](const CountSummary& r) { return period.Holds(r.Year, r.Month); });
        });
    // These two differ only in the code field matched: Level1Code here, Level2Code below. The
    // all-codes text matches every row.
    case Route::CountSummariesByLevel1:
        return Cached(key, [&](const SampleData& d) {
            return VisibleList(d.CountSummaries, scope, d, [&](const CountSummary& r) {
                return period.Holds(r.Year, r.Month) && period.Matches(r.Level1Code);
            });
        });
    case Route::CountSummariesByLevel2:
        return Cached(key, [&](const SampleData& d) {
            return VisibleList(d.CountSummaries, scope, d, [&](const CountSummary& r) {
                return period.Holds(r.Year, r.Month) && period.Matches(r.Level2Code);
            });
        });
    case Route::Level2Amounts:
        return Cached(key, [&](const SampleData& d) {
            return VisibleList(d.Level2Amounts, scope, d, [&](const AmountTripleB& r) {
                return period.Holds(r.Year, r.Month) && period.Matches(r.Text1);
            });
        });
    case Route::Level3Amounts:
        return Cached(key, [&](const SampleData& d) {
            return VisibleList(d.Level3Amounts, scope, d, [&](const AmountTripleC& r) {
                return period.Holds(r.Year, r.Month) && period.Matches(r.Text1);
            });
        });
    case Route::Level4Amounts:
        return Cached(key, [&](const SampleData& d) {
            return VisibleList(d.Level4Amounts, scope, d, [&](const AmountPair& r) {
                return period.Holds(r.Year, r.Month) && period.Matches(r.Text1);
            });
        });

    // Counts 0..10000 are accepted; 0 gives an empty list but still saves the state.
    case Route::ReserveNumbers: {
        int count = 0;
        if (!ParseNumber(match.values[3], 0, 10'000, count))
            return Error(400, QStringLiteral("Count out of range"));
        QStringList numbers;
        Keep(request, caller->name);
        // The lock covers the draw from nextNumber and the save, so two requests running at the
        // same time get distinct numbers. The numbers are taken before the save, so a failed save
        // still leaves them used.
        std::lock_guard lock(mutex);
        for (int i = 0; i < count; ++i)
            numbers.append(QString::number(nextNumber++));
        if (!SaveStateFile())
            return Error(500, QStringLiteral("The server could not keep its state"));
        return Answer(200, Json::WriteTexts(numbers));
    }
    case Route::EntriesOfRecords: {
        Keep(request, caller->name);
        // A missing "numbers" field gives an empty list and so the answer "[]"; malformed JSON
        // gives 400 with the parser's message.
        std::optional<QStringList> numbers;
        try {
            numbers = Json::ReadTexts(request.body, QStringLiteral("numbers"));
        } catch (const Json::JsonError& error) {
            return Error(400, QString::fromUtf8(error.what()));
        }
        const QStringList wanted = numbers.value_or(QStringList());
        // The same scope and the same numbers in the same order reuse one cached answer.
        return Cached(scope.Key() + QStringLiteral("|entries|") + Digest(wanted),
                      [&](const SampleData& d) { return EntriesAnswer(d, scope, wanted); });
    }
    // Records without a server number get the next numbers in their list order; those that have
    // one keep it. The answer echoes the records, so the client learns the assigned numbers.
    case Route::UploadRecords: {
        Keep(request, caller->name);
        QList<Record> records;
        try {
            records = Json::ReadList<Record>(request.body, QStringLiteral("records")).value_or(QList<Record>());
        } catch (const Json::JsonError& error) {
            return Error(400, QString::fromUtf8(error.what()));
        }
        std::lock_guard lock(mutex);
        for (Record& record : records) {
            if (!Record::IsServerNumber(record.Number))
                record.Number = QString::number(nextNumber++);
        }
        // Applied under the same lock that guards nextNumber and the save.
        ApplyRecords(records);
        if (!SaveStateFile())
            return Error(500, QStringLiteral("The server could not keep its state"));
        return Answer(200, Json::WriteList(records));
    }
    case Route::UploadEntries: {
        Keep(request, caller->name);
        QList<RecordEntry> entries;
        try {
            entries = Json::ReadList<RecordEntry>(request.body, QStringLiteral("entries")).value_or(QList<RecordEntry>());
        } catch (const Json::JsonError& error) {
            return Error(400, QString::fromUtf8(error.what()));
        }
        // The entries go into the live data and into uploadedEntries before ChangedData and the
        // save; the answer echoes them unchanged.
        std::lock_guard lock(mutex);
        data.Entries.append(entries);
        uploadedEntries.append(entries);
        ChangedData();
        if (!SaveStateFile())
            return Error(500, QStringLiteral("The server could not keep its state"));
        return Answer(200, Json::WriteList(entries));
    }
    }
    // Reached only through the SignIn case, which has already returned above.
    return Error(404, QStringLiteral("No such address"));
}

// Returns the user whose name and transformed password match the credentials, or null. The pair is
// split at its last ':', so base64 of "u:p" gives name u and password p. Decode errors, no colon
// and an empty name are all refused.
const SampleUser* SampleServer::State::Caller(const SampleRequest& request) const
{
    // Credentials: "Basic base64(user:transformed password)"; the password text has no ':'.
    const QByteArray auth = request.authorization.trimmed();
    // The prefix check is case-sensitive and needs exactly one space.
    if (!auth.startsWith("Basic "))
        return nullptr;
    const auto decoded = QByteArray::fromBase64Encoding(auth.mid(6), QByteArray::AbortOnBase64DecodingErrors);
    const QString pair = decoded ? QString::fromUtf8(*decoded) : QString();
    const qsizetype colon = pair.lastIndexOf(QLatin1Char(':'));
    const QString name = pair.left(colon);
    if (colon <= 0 || !transformedPasswords.contains(name) || transformedPasswords.value(name) != pair.mid(colon + 1))
        return nullptr;
    // The pointer refers into users and stays valid only while that list is unchanged.
    for (const SampleUser& user : users) {
        if (user.name == name)
            return &user;
    }
    return nullptr;
}

// Builds the request the user's client would send. A null body means GET, while an empty but
// non-null body means POST; pathFormat takes the API version as %1 and the account code as %2.
SampleRequest SampleServer::State::RequestAs(const SampleUser& user, const QString& pathFormat, const QByteArray& body) const
{
    SampleRequest request;
    request.method = body.isNull() ? "GET" : "POST";
    request.rawPath = pathFormat.arg(ApiContract::ApiVersion, user.account.Code);
    request.segments = Segments(request.rawPath);
    request.authorization = ApiContract::AuthorizationValue(user.name, ApiContract::TransformPassword(user.password));
    request.body = body;
    request.keep = false;
    return request;
}

// Uses a snapshot of the data and the first role scope, the same scope the Records address uses,
// so it lists the numbers that address would show the user.
QStringList SampleServer::State::VisibleRecordNumbers(const SampleUser& user) const
{
    const auto [snapshot, version] = Snapshot();
    const SampleScope scope = SampleScope::ForRole(user.account.Text6, user.account);
    const SampleHierarchy places(snapshot);
    QStringList numbers;
    for (const Record& record : snapshot.Records) {
        if (scope.Sees(places.Of(record)))
            numbers.append(record.Number);
    }
    return numbers;
}
