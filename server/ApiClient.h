#pragma once

#include "ApiError.h"

#include "data/records/AmountBreakdown.h"
#include "data/records/Record.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"
#include "data/records/UserAccount.h"

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

// The only code that speaks to the organisation's server (ApiContract). Every call carries
// the credentials in an Authorization header (the sign-in look-up: the typed ones; the
// others: SignedInUserName() and AppSettings::Password()), has a transfer time-out,
// fails on a non-success status (uploads too: nothing may be marked uploaded from an error
// answer) and throws ApiError or Json::JsonError. `null` answers give std::nullopt. What the
// sync writes into the store (downloads, the entries of PostIds, reserved numbers, the upload
// answers) comes back unread, so that parsing runs off the UI thread. The calls that hand back
// a whole answer send and receive it on a network thread of their own, so that neither a large
// request nor a large answer is copied on the UI thread; the two streamed lists are taken a
// piece at a time on the caller's thread.
// Each call uses its own QNetworkAccessManager, released when the call ends.
class ApiClient
{
public:
    ApiClient() = delete;

    // An answer as it arrived. Read() parses it (and throws what parsing throws) on whichever
    // thread the caller picks: the sync parses downloads on its writer thread.
    template <class Result>
    class Unread
    {
    public:
        using Reader = Result (*)(const QByteArray& body, const QString& list);
        // The body in the pieces it arrived in: joining them is a copy as large as the body,
        // left to the thread that reads it.
        Unread(QList<QByteArray> pieces, QString list, Reader reader)
            : m_pieces(std::move(pieces)), m_list(std::move(list)), m_reader(reader) {}
        // Reads once: the pieces are released as they are joined.
        Result Read() { return m_reader(JoinPieces(std::exchange(m_pieces, {})), m_list); }

    private:
        QList<QByteArray> m_pieces;
        QString m_list;
        Reader m_reader;
    };
    // One body from its pieces, with room after it for the JSON parser.
    static QByteArray JoinPieces(QList<QByteArray> pieces);

    // Takes an answer's body a piece at a time as it arrives (success answers only), in order.
    // The reading holds back while a few pieces' futures are unfinished, so that a slow taker
    // never has more than those in memory; a future's error stops the reading and is thrown.
    using PieceSink = std::function<QFuture<int>(QByteArray piece)>;
    // The names that the errors of the two streamed lists carry.
    static inline const QString RecordsList = QStringLiteral("Records");
    static inline const QString EntriesList = QStringLiteral("EntriesOfRecords");

    template <class Kind>
    using UnreadListTask = QCoro::Task<Unread<std::optional<QList<Kind>>>>;

    static std::chrono::milliseconds TransferTimeout(); // 30 s unless set
    static void SetTransferTimeout(std::chrono::milliseconds timeout);

    // The user name typed at sign-in (AppSettings::SignInUserName) for the credentials of
    // later calls; falls back to AppSettings::UserCode() when none is kept.
    static QString SignedInUserName();
    static void SetSignedInUserName(const QString& userName);

    // The sign-in look-up: blocks the caller (a local event loop without user input). A second
    // look-up while one runs fails at once with ApiError::Kind::Busy. An empty or blank answer
    // and `null` give no account; any status but 200 fails with "Sign-in failed: <StatusName>".
    static std::optional<UserAccount> GetRecordSync(const QString& userName, const QString& password);
    // The same on a worker thread. The callback always runs, once, on the UI thread (qApp's),
    // with the account (or none) and an empty error, or with no account and the error's text.
    using SignInCallback = std::function<void(std::optional<UserAccount> account, QString error)>;
    static void BeginGetRecord(const QString& userName, const QString& password, SignInCallback callback);

    // Argument-free downloads.
    static UnreadListTask<Record> DownloadRecords(QString first, QString second);
    static UnreadListTask<UserAccount> DownloadUserAccounts(QString first, QString second);
    static UnreadListTask<InfoRecord> DownloadInfoRecords(QString first, QString second);
    static UnreadListTask<LookupA> DownloadLookupA(QString first, QString second);
    static UnreadListTask<LookupB> DownloadLookupB(QString first, QString second);
    static UnreadListTask<LookupC> DownloadLookupC(QString first, QString second);
    static UnreadListTask<LookupD> DownloadLookupD(QString first, QString second);
    static UnreadListTask<LookupE> DownloadLookupE(QString first, QString second);
    static UnreadListTask<LookupF> DownloadLookupF(QString first, QString second);
    static UnreadListTask<LookupG> DownloadLookupG(QString first, QString second);
    static UnreadListTask<LinkTriple> DownloadLinkTriples(QString first, QString second);
    static UnreadListTask<DualTextItem> DownloadLevel1Units(QString first, QString second);
    static UnreadListTask<LinkedItem> DownloadLevel2Units(QString first, QString second);
    static UnreadListTask<PeriodRecord> DownloadPeriodRecords(QString first, QString second);
    static UnreadListTask<AmountBreakdown> DownloadBreakdowns(QString first, QString second);

    // Period downloads.
    static QCoro::Task<Unread<std::optional<MonthTotals>>> DownloadMonthTotals(QString first, QString second, qint32 year, qint32 month);
    static UnreadListTask<AmountTripleA> DownloadLevel1Amounts(QString first, QString second, qint32 year, qint32 month);
    static UnreadListTask<CountSummary> DownloadCountSummaries(QString first, QString second, qint32 year, qint32 month);

    // Period-and-code downloads.
    static UnreadListTask<CountSummary> DownloadCountSummariesByLevel1(QString first, QString second, qint32 year, qint32 month, QString level1Code);
    static UnreadListTask<CountSummary> DownloadCountSummariesByLevel2(QString first, QString second, qint32 year, qint32 month, QString level2Code);
    static UnreadListTask<AmountTripleB> DownloadLevel2Amounts(QString first, QString second, qint32 year, qint32 month, QString level1Code);
    static UnreadListTask<AmountTripleC> DownloadLevel3Amounts(QString first, QString second, qint32 year, qint32 month, QString level2Code);
    static UnreadListTask<AmountPair> DownloadLevel4Amounts(QString first, QString second, qint32 year, qint32 month, QString level3Code);

    // Posts.
    static QCoro::Task<Unread<std::optional<QStringList>>> PostCount(QString first, QString second, qint32 count); // no content
    static UnreadListTask<RecordEntry> PostIds(QString first, QString second, QStringList numbers);
    // The same with the numbers already written as JSON (Json::WriteTexts): the sync writes
    // them on its writer thread, where a list of that size is cheap to make and to free.
    static UnreadListTask<RecordEntry> PostIds(QString first, QString second, QByteArray numbersJson);
    // The records and the entries of records, streamed: each ends when the answer is complete
    // and every piece taken.
    static QCoro::Task<> DownloadRecords(QString first, QString second, PieceSink sink);
    static QCoro::Task<> PostIds(QString first, QString second, QByteArray numbersJson, PieceSink sink);
    // Uploads: `body` is the JSON list (Json::WriteList), written by the caller off the UI
    // thread; the answer list comes back unread as well.
    static UnreadListTask<Record> PostRecords(QString first, QString second, QByteArray body);
    static UnreadListTask<RecordEntry> PostEntries(QString first, QString second, QByteArray body);

    // The absolute address of an ApiContract path format, each value percent-encoded.
    static QUrl Address(const QString& format, const QStringList& values);
    // "NoContent", "Unauthorized", ...; the number for codes without a name.
    static QString StatusName(int status);
};
