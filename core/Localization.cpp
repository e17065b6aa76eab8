/*
 * Holds two fixed sets of interface texts, the primary English one and the alternate German one,
 * and chooses between them by language code. Both sets are filled once, when Texts() first builds
 * its state. After that, SetLanguage only repoints the current set and stores the code. A pointer
 * taken from Current() keeps showing its set after a switch, so callers that follow the language
 * ask Current() again. Month names and the date-time format follow the same choice through
 * IsAlternate.
 */
#include "Localization.h"

#include "DashboardLevel.h"
#include "SharedTexts.h"

#include <QDateTime>
#include <QLocale>

namespace {

// Some texts must equal fixed texts elsewhere: in English the level captions and the parent
// kind are the dashboards' level names, the record tabs title is the count dashboard's
// title and the first two amount captions are the amount dashboard's series names; in German
// five titles and captions equal keyed strings of the shared string dictionary.
void FillPrimary(LocalizedTexts& t)
{
    t.AccountTitle = QStringLiteral("Account");
    t.MonthSummaryTitle = QStringLiteral("This month");
    t.RecordsSectionTitle = QStringLiteral("Records");
    t.UserText = QStringLiteral("User name");
    t.PasswordText = QStringLiteral("Password");
    t.LogInText = QStringLiteral("Log in");
    t.AccountValue1Caption = QStringLiteral("Name");
    t.TextDCaption = QStringLiteral("Email");
    t.TextCCaption = QStringLiteral("Phone");
    t.RoleCaption = QStringLiteral("Role");
    t.Level1Caption = DashboardLevel::Level1;
    t.Level2Caption = DashboardLevel::Level2;
    t.AccountButtonText = QStringLiteral("Sign out");
    t.AccountTile1Caption = QStringLiteral("Data");
    t.AccountTile1Text = QStringLiteral("Download all data again");
    t.AccountTile2Caption = QStringLiteral("Local store");
    t.AccountTile2Text = QStringLiteral("Tidy up the local store");
    t.RecordTabsTitle = SharedTexts::CountDashboardTitle;
    t.KindOneTabTitle = QStringLiteral("Service");
    t.KindTwoTabTitle = QStringLiteral("Installation");
    t.OtherRecordsTabTitle = QStringLiteral("Open");
    t.ParentKindText = DashboardLevel::Level4;
    t.FormSectionACaption = QStringLiteral("Details");
    t.FormSectionBCaption = QStringLiteral("Request");
    t.FormSectionCCaption = QStringLiteral("Result");
    t.EntriesTitle = QStringLiteral("Entries");
    t.EntriesCaption = QStringLiteral("Log");
    t.Lookup0Caption = QStringLiteral("Category");
    t.MonthAmount1Caption = QStringLiteral("Revenue");
    t.MonthAmount2Caption = QStringLiteral("Target");
    t.MonthAmount3Caption = QStringLiteral("Open items");
    t.MonthInfoCaption = QStringLiteral("Good to know");
    t.LoadingText = QStringLiteral("Loading");
    t.NewRecordTitle = QStringLiteral("New record");
    t.TextBCaption = QStringLiteral("Contact");
    t.TextACaption = QStringLiteral("Info");
    t.ParentCaption = QStringLiteral("Customer no.");
    t.MenuTitle = QStringLiteral("Menu");
    t.DashboardLoadingText = QStringLiteral("Preparing charts");
    t.StoreAlertText = QStringLiteral("The app cannot use its local data. Nothing there was overwritten.");
    t.StoreDamagedText = QStringLiteral("The file is damaged.");
    t.StoreFullText = QStringLiteral("The device's storage is full.");
    t.StoreReadOnlyText = QStringLiteral("The file or its folder is read-only.");
    t.StoreInputOutputText = QStringLiteral("The file could not be read or written.");
    t.StoreNewerVersionText = QStringLiteral("The file was written by a newer version of the app.");
    t.StoreOtherText = QStringLiteral("An unexpected error occurred in the local data.");
}

// The fields set here match FillPrimary's. A field left out here keeps the default value of
// LocalizedTexts, not the English text.
void FillAlternate(LocalizedTexts& t)
{
    t.AccountTitle = QStringLiteral("Konto");
    t.MonthSummaryTitle = QStringLiteral("Dieser Monat");
    t.RecordsSectionTitle = QStringLiteral("Vorgänge");
    t.UserText = QStringLiteral("Benutzername");
    t.PasswordText = QStringLiteral("Passwort");
    t.LogInText = QStringLiteral("Anmelden");
    t.AccountValue1Caption = QStringLiteral("Name");
    t.TextDCaption = QStringLiteral("E-Mail");
    t.TextCCaption = QStringLiteral("Telefon");
    t.RoleCaption = QStringLiteral("Rolle");
    // These German captions are literals, not tied to DashboardLevel, so renaming a level there
    // leaves them as they are.
    t.Level1Caption = QStringLiteral("Region");
    t.Level2Caption = QStringLiteral("Bezirk");
    t.AccountButtonText = QStringLiteral("Abmelden");
    t.AccountTile1Caption = QStringLiteral("Daten");
    t.AccountTile1Text = QStringLiteral("Alle Daten neu laden");
    t.AccountTile2Caption = QStringLiteral("Lokaler Speicher");
    t.AccountTile2Text = QStringLiteral("Lokalen Speicher aufräumen");
    t.RecordTabsTitle = QStringLiteral("Besuche");
    t.KindOneTabTitle = QStringLiteral("Service");
    t.KindTwoTabTitle = QStringLiteral("Montage");
    t.OtherRecordsTabTitle = QStringLiteral("Offen");
    t.ParentKindText = QStringLiteral("Kunde");
    t.FormSectionACaption = QStringLiteral("Details");
    t.FormSectionBCaption = QStringLiteral("Anliegen");
    t.FormSectionCCaption = QStringLiteral("Ergebnis");
    t.EntriesTitle = QStringLiteral("Einträge");
    t.EntriesCaption = QStringLiteral("Protokoll");
    t.Lookup0Caption = QStringLiteral("Kategorie");
    t.MonthAmount1Caption = QStringLiteral("Umsatz");
    t.MonthAmount2Caption = QStringLiteral("Ziel");
    t.MonthAmount3Caption = QStringLiteral("Offene Posten");
    t.MonthInfoCaption = QStringLiteral("Gut zu wissen");
    t.LoadingText = QStringLiteral("Wird geladen");
    t.NewRecordTitle = QStringLiteral("Neuer Vorgang");
    t.TextBCaption = QStringLiteral("Kontakt");
    t.TextACaption = QStringLiteral("Info");
    t.ParentCaption = QStringLiteral("Kundennr.");
    t.MenuTitle = QStringLiteral("Menü");
    t.DashboardLoadingText = QStringLiteral("Diagramme werden vorbereitet");
    t.StoreAlertText = QStringLiteral("Die App kann ihre lokalen Daten nicht verwenden. Dort wurde nichts überschrieben.");
    t.StoreDamagedText = QStringLiteral("Die Datei ist beschädigt.");
    t.StoreFullText = QStringLiteral("Der Speicher des Geräts ist voll.");
    t.StoreReadOnlyText = QStringLiteral("Die Datei oder ihr Ordner ist schreibgeschützt.");
    t.StoreInputOutputText = QStringLiteral("Die Datei konnte nicht gelesen oder geschrieben werden.");
    t.StoreNewerVersionText = QStringLiteral("Die Datei wurde von einer neueren Version der App geschrieben.");
    t.StoreOtherText = QStringLiteral("In den lokalen Daten ist ein unerwarteter Fehler aufgetreten.");
}

// Both lists are indexed by month minus one, January first, so each must keep twelve entries in
// calendar order.
const QStringList kPrimaryMonths{
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),     QStringLiteral("April"),
    QStringLiteral("May"),     QStringLiteral("June"),     QStringLiteral("July"),      QStringLiteral("August"),
    QStringLiteral("September"), QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
const QStringList kAlternateMonths{
    QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),     QStringLiteral("April"),
    QStringLiteral("Mai"),    QStringLiteral("Juni"),    QStringLiteral("Juli"),     QStringLiteral("August"),
    QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};

// current points into this same object, so State must not be copied: a copy's current would still
// point into the original. Only the single static instance in Texts() exists.
struct State
{
    LocalizedTexts primary;
    LocalizedTexts alternate;
    LocalizedTexts* current = &primary;
    QString language;

    State()
    {
        FillPrimary(primary);
        FillAlternate(alternate);
        // Before any SetLanguage call, Language() answers DefaultLanguage and Current() answers
        // the primary set.
        language = Localization::DefaultLanguage;
    }
};

State& Texts()
{
    // A function-local static is built on the first call, so the texts exist even when another
    // file's static initialisation asks for them first.
    static State state;
    return state;
}

} // namespace

void Localization::SetLanguage(const QString& code)
{
    State& state = Texts();
    // Any code other than AlternateLanguage, the empty one included, selects the primary texts but
    // is stored as given. For example, "fr" gives English texts, Language() answers "fr", and
    // IsAlternate() answers false.
    state.language = code;
    state.current = code == AlternateLanguage ? &state.alternate : &state.primary;
}

QString Localization::Language()
{
    return Texts().language;
}

LocalizedTexts* Localization::Current()
{
    return Texts().current;
}

LocalizedTexts* Localization::PrimaryTexts()
{
    return &Texts().primary;
}

LocalizedTexts* Localization::AlternateTexts()
{
    return &Texts().alternate;
}

bool Localization::IsAlternate()
{
    // This is the same comparison SetLanguage uses, so this flag and the set Current() answers
    // always agree.
    return Language() == AlternateLanguage;
}

QString Localization::GetMonthName(int month)
{
    // Wide enough that a server's month can be any int, the smallest included.
    const qint64 index = qint64(month) - 1;
    // Month 1 gives index 0, "January", and 12 gives 11, "December". Month 0 or 13 answers the
    // empty text. INT_MIN minus one would overflow as an int but stays in range as a qint64.
    if (index < 0 || index >= 12)
        return QStringLiteral("");
    return IsAlternate() ? kAlternateMonths.at(index) : kPrimaryMonths.at(index);
}

QString Localization::GeneralDateTime(const QDateTime& value)
{
    // The locale follows the app's chosen language, not the device's locale.
    const QLocale locale = IsAlternate() ? QLocale(QLocale::German, QLocale::Germany)
                                         : QLocale(QLocale::English, QLocale::UnitedStates);
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // A two-digit year pattern, as in a short format such as M/d/yy, widens to four digits:
    // M/d/yyyy.
    if (!date.contains(QStringLiteral("yyyy")))
        date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    // Qt's 't' is the time-zone name. Removing it and trimming the space left behind turns a long
    // format such as h:mm:ss AP t into h:mm:ss AP.
    const QString time = locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
    // The date and time patterns are joined by one space and applied in that locale, so month and
    // day names, where a pattern has them, come out in the chosen language.
    return locale.toString(value, date + QLatin1Char(' ') + time);
}
