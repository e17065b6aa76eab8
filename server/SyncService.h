#pragma once

#include "ApiClient.h"

#include "data/records/Record.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class LocalDatabase;

// Moves the server's lists into the local database, one step per list. A download step
// answers 1 when it ran to its end (also when the list was empty or null and nothing was
// written) and 0 when it failed; it never throws. A failed step leaves its table as it was
// and records the error with the CrashReporter. A step replaces its rows in one transaction
// (clear and save together) and writes nothing when the session that started it has signed
// out meanwhile (SessionGeneration). Uploads catch nothing: their errors reach the caller.
// Every step starts and resumes on the UI thread; its answer is parsed and written on the
// StoreWriter's thread, in the order the steps' answers arrive.
class SyncService
{
public:
    SyncService() = delete;

    using Step = QCoro::Task<int> (*)();

    // Uploads: `body` is the JSON list to send (Json::WriteList), written off the UI thread; the
    // server's answer list comes back unread. The Mark calls read it on the writer and apply it
    // there in one transaction, unless `session` has ended meanwhile; they answer false for a
    // `null` answer and throw for a malformed one or a failed write, which changes nothing.
    using RecordsAnswer = ApiClient::Unread<std::optional<QList<Record>>>;
    using EntriesAnswer = ApiClient::Unread<std::optional<QList<RecordEntry>>>;
    static QCoro::Task<RecordsAnswer> UploadRecords(QByteArray body);
    static QCoro::Task<EntriesAnswer> UploadRecordEntries(QByteArray body);
    // The records the answer names by a server number count as uploaded at `uploadedAt`.
    static QCoro::Task<bool> MarkUploaded(RecordsAnswer answer, quint64 session, QDateTime uploadedAt);
    // The entries of each record number the answer names count as uploaded.
    static QCoro::Task<bool> MarkSent(EntriesAnswer answer, quint64 session);

    // Appends the reserved numbers to the pool; clears nothing.
    static QCoro::Task<int> RequestReservedNumbers(qint32 count);
    // Records (a present list replaces the uploaded ones, even when empty; `null` fails), then
    // the entries of their numbers (replacing the uploaded entries). Rows made or changed on
    // the device and not yet uploaded stay.
    static QCoro::Task<int> DownloadRecordsAndDetails();
    // The current month's totals replace the whole table.
    static QCoro::Task<int> DownloadMonth();

    // Report steps: a non-empty list replaces the rows of its period (and code).
    static QCoro::Task<int> DownloadLevel1Amounts(qint32 year, qint32 month);
    static QCoro::Task<int> DownloadLevel1Counts(qint32 year, qint32 month);
    static QCoro::Task<int> DownloadLevel2Counts(qint32 year, qint32 month, QString level1Code);
    static QCoro::Task<int> DownloadLevel3Counts(qint32 year, qint32 month, QString level2Code);
    static QCoro::Task<int> DownloadLevel2Amounts(qint32 year, qint32 month, QString level1Code);
    static QCoro::Task<int> DownloadLevel3Amounts(qint32 year, qint32 month, QString level2Code);
    static QCoro::Task<int> DownloadLevel4Amounts(qint32 year, qint32 month, QString level3Code);

    // Plain steps: a non-empty list replaces the whole table.
    static QCoro::Task<int> DownloadUserAccounts();
    static QCoro::Task<int> DownloadInfoRecords();
    static QCoro::Task<int> DownloadLookup0Items(); // LookupA
    static QCoro::Task<int> DownloadLookupB();
    static QCoro::Task<int> DownloadLookupC();
    static QCoro::Task<int> DownloadLookupD();
    static QCoro::Task<int> DownloadLookupE();
    static QCoro::Task<int> DownloadLookupF();
    static QCoro::Task<int> DownloadLookupG();
    static QCoro::Task<int> DownloadLinkTriples();
    static QCoro::Task<int> DownloadLevel1Units();
    static QCoro::Task<int> DownloadLevel2Units();
    static QCoro::Task<int> DownloadPeriodRecords();
    static QCoro::Task<int> DownloadBreakdownRows();

    // The fourteen steps of the full synchronisation after sign-in, in order.
    static QList<Step> FullSynchronisationSteps();
    // The full re-download: the same order without the thirteenth step. Steps 1, 10, 11 and
    // 14 drop and re-create their tables inside their replace, only when a list arrived; a
    // failed re-creation rolls its step back and is thrown, not recorded, ending the run.
    static QList<Step> RedownloadSteps();
    // Awaits the steps one after another, whatever each answers, until the session that
    // started them signs out; returns how many answered 1.
    static QCoro::Task<int> RunSteps(QList<Step> steps);
    static QCoro::Task<int> FullSynchronisation();
    static QCoro::Task<int> FullRedownload();

    // The two request texts of every address, read right before each call: the contract's
    // version and the signed-in user's code.
    static QString FirstRequestText();
    static QString SecondRequestText();

    // The UI thread's store: LocalDatabase::Instance() unless one was set (tests, tools);
    // nullptr returns to the shared instance. Pages read and write through it; the steps'
    // writer opens its own connection to the same file.
    static LocalDatabase& Database();
    static void UseDatabase(LocalDatabase* database);
    // Sign-out's clear of the user's data (LocalDatabase::ClearAll), on the writer after the
    // work queued before it, so that the UI thread stays free however much is stored; throws
    // the clear's error.
    static QCoro::Task<> ClearUserData();
    // Closes the reader's and the writer's connections after their queued work, then the
    // shared store (the app's stop, once no page is left): the write-ahead log is folded into
    // the file.
    static void CloseStore();
};
