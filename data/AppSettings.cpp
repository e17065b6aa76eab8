/*
 * Keeps the signed-in user's values in a QSettings store, the password in a SecureStore set
 * through SetSecureStore, and the report period and filter picks in a process-wide Session that is
 * never written out. Every store read or write goes through a short-lived SettingsAccess, which
 * uses the thread's open Batch handle if there is one and otherwise a handle of its own. Macros
 * generate the integer and text accessors and use each accessor's name as its key.
 */
#include "AppSettings.h"

#include "Ticks.h"
#include "platform/services/SecureStore.h"

#include <QSettings>

#include <stdexcept>

namespace {

const QString kPasswordEntry = QStringLiteral("Password");

std::shared_ptr<SecureStore>& Secure()
{
    // Empty until SetSecureStore runs; RequireSecure turns that into a logic_error for every
    // password access, including the removal in ResetSession.
    static std::shared_ptr<SecureStore> store;
    return store;
}

SecureStore& RequireSecure()
{
    if (!Secure())
        throw std::logic_error("AppSettings: no secure store has been set for the password");
    return *Secure();
}

// Lives for the whole process; a year or month of 0 means not chosen yet, which EnsureReportPeriod
// and ClearReportFilters rely on.
struct Session
{
    qint32 reportYear = 0;
    qint32 reportMonth = 0;
    QString filterA, filterB, filterC;
    std::optional<UserAccountRow> selectionA;
    std::optional<LinkedItemRow> selectionB;
    std::optional<DualTextItemRow> selectionC;
};

Session& Memory()
{
    static Session session;
    return session;
}

// The open batch's handle on this thread, if any, and how deeply batches nest there.
thread_local QSettings* batchSettings = nullptr;
// Per thread, so a batch on one thread never hands its handle to accessors on another.
thread_local int batchDepth = 0;

// One access to the store: through the open batch's handle, else through a handle of its own,
// whose end writes the file when the access changed something.
class SettingsAccess
{
public:
    // With a batch open the access owns nothing and its end writes nothing; the batch's handle
    // collects the change instead.
    SettingsAccess()
        : m_own(batchSettings ? nullptr : AppSettings::Settings())
    {
    }
    QSettings* operator->() const { return m_own ? m_own.get() : batchSettings; }

private:
    std::unique_ptr<QSettings> m_own;
};

QVariant Read(const QString& key, const QVariant& fallback = {})
{
    return SettingsAccess()->value(key, fallback);
}

void Write(const QString& key, const QVariant& value)
{
    SettingsAccess()->setValue(key, value);
}

qint32 GetInt(const char* key)
{
    // A missing key, or one whose value is not a number, reads as 0.
    return Read(QLatin1String(key), 0).toInt();
}

void SetInt(const char* key, qint32 value)
{
    Write(QLatin1String(key), value);
}

// Text keys keep none apart from the empty text: none is written as an invalid value.
QString GetText(const char* key, bool defaultNone = false)
{
    // Example: an unset StoredTextA (defaultNone true) reads as a null QString and an unset
    // UserCode as an empty one; a stored value that converts to a null text also reads as empty.
    const QVariant stored = Read(QLatin1String(key));
    if (!stored.isValid())
        return defaultNone ? QString() : QStringLiteral("");
    const QString text = stored.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

void SetText(const char* key, const QString& value)
{
    Write(QLatin1String(key), value.isNull() ? QVariant() : QVariant(value));
}

} // namespace

std::unique_ptr<QSettings> AppSettings::Settings()
{
    return std::make_unique<QSettings>();
}

AppSettings::Batch::Batch()
{
    // Only the outermost batch opens a handle; release hands its ownership to the thread-local
    // pointer, which the matching destructor deletes.
    if (batchDepth++ == 0)
        batchSettings = Settings().release();
}

AppSettings::Batch::~Batch()
{
    if (--batchDepth == 0)
        delete std::exchange(batchSettings, nullptr); // writes the batch's changes, once
}

void AppSettings::SetSecureStore(std::shared_ptr<SecureStore> store)
{
    Secure() = std::move(store);
}

// The key is the stringized accessor name, so UserId is stored under "UserId"; keys without a
// macro, such as LoginRequired and StoreAccountId, spell it out the same way.
#define FC_INT_KEY(Name)                                          \
    qint32 AppSettings::Name() { return GetInt(#Name); }          \
    void AppSettings::Set##Name(qint32 value) { SetInt(#Name, value); }
#define FC_TEXT_KEY(Name, DefaultNone)                                   \
    QString AppSettings::Name() { return GetText(#Name, DefaultNone); }  \
    void AppSettings::Set##Name(const QString& value) { SetText(#Name, value); }

FC_INT_KEY(UserId)
FC_TEXT_KEY(UserCode, false)
FC_TEXT_KEY(UserText1, false)
FC_TEXT_KEY(UserText2, false)
FC_TEXT_KEY(UserText3, false)
FC_TEXT_KEY(UserText4, false)
FC_TEXT_KEY(UserText5, false)
FC_INT_KEY(UserLevel2Id)
FC_TEXT_KEY(UserText6, false)
FC_INT_KEY(UserLevel1Id)
FC_TEXT_KEY(UserText7, false)
FC_TEXT_KEY(StoredTextA, true)
FC_TEXT_KEY(StoredTextB, true)
FC_TEXT_KEY(StoredTextC, true)
FC_INT_KEY(SectionFilterIdA)
FC_INT_KEY(SectionFilterIdB)
FC_TEXT_KEY(SignInUserName, false)
#undef FC_INT_KEY
#undef FC_TEXT_KEY

QString AppSettings::Password()
{
    return RequireSecure().Read(kPasswordEntry);
}

void AppSettings::SetPassword(const QString& value)
{
    RequireSecure().Write(kPasswordEntry, value);
}

bool AppSettings::LoginRequired()
{
    // An absent key reads as true, so sign-in stays required until false is written.
    return Read(QStringLiteral("LoginRequired"), true).toBool();
}

void AppSettings::SetLoginRequired(bool value)
{
    Write(QStringLiteral("LoginRequired"), value);
}

QString AppSettings::UserRole() { return UserText6(); }
QString AppSettings::UserRoleB() { return UserText7(); }

qint32 AppSettings::ReportYear() { return Memory().reportYear; }
void AppSettings::SetReportYear(qint32 value) { Memory().reportYear = value; }
qint32 AppSettings::ReportMonth() { return Memory().reportMonth; }
void AppSettings::SetReportMonth(qint32 value) { Memory().reportMonth = value; }
QString AppSettings::ReportFilterA() { return Memory().filterA; }
void AppSettings::SetReportFilterA(const QString& value) { Memory().filterA = value; }
QString AppSettings::ReportFilterB() { return Memory().filterB; }
void AppSettings::SetReportFilterB(const QString& value) { Memory().filterB = value; }
QString AppSettings::ReportFilterC() { return Memory().filterC; }
void AppSettings::SetReportFilterC(const QString& value) { Memory().filterC = value; }

std::optional<UserAccountRow> AppSettings::FilterSelectionA() { return Memory().selectionA; }
void AppSettings::SetFilterSelectionA(const std::optional<UserAccountRow>& value) { Memory().selectionA = value; }
std::optional<LinkedItemRow> AppSettings::FilterSelectionB() { return Memory().selectionB; }
void AppSettings::SetFilterSelectionB(const std::optional<LinkedItemRow>& value) { Memory().selectionB = value; }
std::optional<DualTextItemRow> AppSettings::FilterSelectionC() { return Memory().selectionC; }
void AppSettings::SetFilterSelectionC(const std::optional<DualTextItemRow>& value) { Memory().selectionC = value; }

void AppSettings::ClearReportFilters()
{
    // Only the in-memory session is touched; the settings store and the section filter ids stay as
    // they are.
    Session& session = Memory();
    session.filterA = session.filterB = session.filterC = QString();
    session.reportYear = session.reportMonth = 0; // the next user starts from the current month
    session.selectionA.reset();
    session.selectionB.reset();
    session.selectionC.reset();
}

void AppSettings::EnsureReportPeriod()
{
    // Each part is filled on its own, so a chosen year with month 0 keeps its year and takes the
    // current month.
    if (ReportYear() == 0)
        SetReportYear(Clock::Now().date().year());
    if (ReportMonth() == 0)
        SetReportMonth(Clock::Now().date().month());
}

std::optional<qint32> AppSettings::StoreAccountId()
{
    const QVariant stored = Read(QStringLiteral("StoreAccountId"));
    bool ok = false;
    // toInt reports failure for an absent key, so a missing StoreAccountId reads as none rather
    // than 0.
    const qint32 id = stored.toInt(&ok);
    return ok ? std::optional<qint32>(id) : std::nullopt;
}

void AppSettings::SetStoreAccountId(std::optional<qint32> value)
{
    // None removes the key instead of writing a value, so StoreAccountId reads none afterwards.
    if (value)
        Write(QStringLiteral("StoreAccountId"), *value);
    else
        SettingsAccess()->remove(QStringLiteral("StoreAccountId"));
}

std::optional<qint32> AppSettings::StoreHolder()
{
    if (const auto id = StoreAccountId())
        return id;
    const qint32 userId = UserId();
    // Example: no StoreAccountId and UserId 9 gives 9; UserId 0 gives none.
    return userId != 0 ? std::optional<qint32>(userId) : std::nullopt;
}

bool AppSettings::StoreHoldsAnotherAccount()
{
    const std::optional<qint32> holder = StoreHolder();
    // Example: StoreAccountId 7 with UserId 9 is true; no holder at all is false.
    return holder && *holder != UserId();
}

void AppSettings::ResetSession()
{
    // One batch for all the setters, so the file is written once when the function leaves, also
    // when the password error is rethrown.
    Batch batch;
    const QString empty = QStringLiteral("");
    SetLoginRequired(true);
    SetUserId(0);
    SetUserCode(empty);
    SetUserText1(empty);
    std::exception_ptr passwordError;
    // Any failure here, including the logic_error for a missing secure store, is held back so the
    // remaining keys are still cleared.
    try {
        RequireSecure().Remove(kPasswordEntry);
    } catch (...) {
        passwordError = std::current_exception();
    }
    SetUserText2(empty);
    SetUserText3(empty);
    SetUserText4(empty);
    SetUserText5(empty);
    SetUserLevel2Id(0);
    SetUserText6(empty);
    SetUserLevel1Id(0);
    SetUserText7(empty);
    // An empty initializer is a null QString, which SetText writes as an invalid value, so these
    // keys read as none afterwards.
    SetStoredTextA({});
    SetStoredTextB({});
    SetStoredTextC({});
    SetSignInUserName(empty);
    if (passwordError)
        std::rethrow_exception(passwordError);
}
