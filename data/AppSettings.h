#pragma once

#include "data/records/Reference.h"
#include "data/records/UserAccount.h"

#include <QString>

#include <memory>
#include <optional>

class QSettings;
class SecureStore;

// What the application remembers about the signed-in user between runs (a key-value
// settings store, the password in the secure store), plus the report period and unit
// codes the dashboards share while the process runs.
class AppSettings
{
public:
    AppSettings() = delete;

    // A fresh handle on the settings store (its file, as the accessors use it).
    static std::unique_ptr<QSettings> Settings();

    // While a batch is open on a thread, that thread's accessors share one settings handle,
    // whose changes are written to the file once, when the outermost batch ends. Outside a
    // batch each setter writes the file at once. Batches nest; never keep one across a wait.
    class Batch
    {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    // The secure store for the password; must be set before the password is touched.
    static void SetSecureStore(std::shared_ptr<SecureStore> store);

    static qint32 UserId();
    static void SetUserId(qint32 value);
    static QString UserCode();
    static void SetUserCode(const QString& value);
    static QString UserText1();
    static void SetUserText1(const QString& value);
    static QString Password();
    static void SetPassword(const QString& value);
    static QString UserText2();
    static void SetUserText2(const QString& value);
    static QString UserText3();
    static void SetUserText3(const QString& value);
    static QString UserText4();
    static void SetUserText4(const QString& value);
    static QString UserText5();
    static void SetUserText5(const QString& value);
    static qint32 UserLevel2Id();
    static void SetUserLevel2Id(qint32 value);
    static QString UserText6();
    static void SetUserText6(const QString& value);
    static qint32 UserLevel1Id();
    static void SetUserLevel1Id(qint32 value);
    static QString UserText7();
    static void SetUserText7(const QString& value);
    static bool LoginRequired(); // default true
    static void SetLoginRequired(bool value);
    static QString StoredTextA(); // default none
    static void SetStoredTextA(const QString& value);
    static QString StoredTextB();
    static void SetStoredTextB(const QString& value);
    static QString StoredTextC();
    static void SetStoredTextC(const QString& value);
    static qint32 SectionFilterIdA(); // level-2 unit of the sectioned charts; kept across sign-out
    static void SetSectionFilterIdA(qint32 value);
    static qint32 SectionFilterIdB(); // level-1 unit of the sectioned charts; kept across sign-out
    static void SetSectionFilterIdB(qint32 value);

    // The user name typed at sign-in; later calls sign with it. Empty when signed out.
    static QString SignInUserName();
    static void SetSignInUserName(const QString& value);

    // The account whose data the local store holds: written by a successful sign-in, emptied
    // by LocalDatabase::ClearAll; none when the store holds nobody's data.
    static std::optional<qint32> StoreAccountId();
    static void SetStoreAccountId(std::optional<qint32> value);
    // Whose rows the store holds: StoreAccountId, or for a store from before it was recorded,
    // the account the settings name (none when they name nobody).
    static std::optional<qint32> StoreHolder();
    // The store holds rows of an account other than the one the settings name: a change of
    // account that ended before its clear.
    static bool StoreHoldsAnotherAccount();

    static QString UserRole();  // the role that scopes the dashboards and charts
    static QString UserRoleB(); // the role that scopes the breakdown list

    // In memory only.
    static qint32 ReportYear();
    static void SetReportYear(qint32 value);
    static qint32 ReportMonth();
    static void SetReportMonth(qint32 value);
    static QString ReportFilterA(); // level-3 code
    static void SetReportFilterA(const QString& value);
    static QString ReportFilterB(); // level-2 code
    static void SetReportFilterB(const QString& value);
    static QString ReportFilterC(); // level-1 code
    static void SetReportFilterC(const QString& value);
    // The units last picked in a report filter, whole rows; none until one is picked.
    static std::optional<UserAccountRow> FilterSelectionA(); // level-3 unit
    static void SetFilterSelectionA(const std::optional<UserAccountRow>& value);
    static std::optional<LinkedItemRow> FilterSelectionB(); // level-2 unit
    static void SetFilterSelectionB(const std::optional<LinkedItemRow>& value);
    static std::optional<DualTextItemRow> FilterSelectionC(); // level-1 unit
    static void SetFilterSelectionC(const std::optional<DualTextItemRow>& value);
    // Sign-out: the report codes, selections and period back to none, so no unit or month of
    // one user is offered to the next.
    static void ClearReportFilters();

    // Fills a report year or month of 0 from the current date.
    static void EnsureReportPeriod();
    // Back to a signed-out state; filter ids, in-memory values and StoreAccountId stay. A
    // password that cannot be removed does not stop the rest: its error comes last.
    static void ResetSession();
};
