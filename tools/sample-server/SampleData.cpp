#include "SampleData.h"

#include "SampleRandom.h"

#include "core/SharedTexts.h"
#include "data/RoleScope.h"
#include "data/TextSearch.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <span>

namespace {

enum Stream : quint64
{
    UnitStream = 1,
    InfoStream,
    RecordStream,
    EntryStream,
    PeriodStream,
    BreakdownStream,
    ReportStream,
    DistrictReportStream
};

// Each level-1 unit has two or three level-2 units of its own drawing; the first one also has
// districts, numbered after them, up to this many level-2 units in all.
constexpr int DrawnLevel2Max = 3;
constexpr int FirstUnitLevel2Count = 8;
constexpr int DistrictAccounts = 2; // under each district

struct Sizes
{
    int records; // the demo users' own sets (21 each) included
    int infoRecords, periodRecords, breakdownsMin, breakdownsMax;
};

Sizes SizesFor(SampleScale scale)
{
    if (scale == SampleScale::Large)
        return {200'000, 5'000, 2'000, 150, 250};
    return {145, 30, 24, 2, 3};
}

// The demo users sit at fixed places of the hierarchy: level-1 unit, level-2 unit under it,
// account under that (all by position), so every seed has them and the role scopes differ.
struct DemoUserSpec
{
    const char* name;
    const char* password;
    const char* displayName;
    QString role;
    QString secondRole;
    int level1, level2, account;
};

// A role word as people type it: capital first, the rest small.
QString Capitalised(const QString& word)
{
    return word.left(1) + word.mid(1).toLower();
}

// Roles are the client's role words, two in another letter case, which both sides fold; the
// last user's role matches no word. The second roles cover the breakdown list's five words.
const DemoUserSpec DemoUsers[] = {
    {"alex", "demo-alex", "Alex Morgan", RoleWords::FullScopeA, RoleWords::FullScopeA, 0, 0, 0},
    {"blair", "demo-blair", "Blair Chen", RoleWords::Level1Scope, RoleWords::ListLevel1Scope, 1, 0, 0},
    {"casey", "demo-casey", "Casey Novak", RoleWords::Level2Scope, RoleWords::ListLevel2Scope.toLower(), 2, 0, 0},
    {"drew", "demo-drew", "Drew Patel", RoleWords::OwnScope, RoleWords::OwnScope, 0, 0, 1},
    {"zoë", "demo-zoe", "Zoë Laurent", RoleWords::OwnScope, RoleWords::ListLevel2Scope, 0, 1, 0},
    {"emery", "demo-emery", "Emery Walsh", Capitalised(RoleWords::FullScopeB), Capitalised(RoleWords::ListFullScope), 1, 1, 0},
    {"finley", "demo-finley", "Finley Brooks", QStringLiteral("Visitor"), QStringLiteral("Visitor"), 2, 1, 0},
};

// The demo users that own records: their sets stay the same when sign-in users are added.
constexpr int DemoUserCount = 5;

// Index into data.Accounts, or -1.
qsizetype AccountAt(const SampleData& data, int level1, int level2, int account)
{
    const qint32 level1Id = data.Level1Units.at(level1).Id;
    int seen2 = 0;
    for (const LinkedItem& unit : data.Level2Units) {
        if (unit.ParentId != level1Id || seen2++ != level2)
            continue;
        int seen3 = 0;
        for (qsizetype i = 0; i < data.Accounts.size(); ++i) {
            if (data.Accounts[i].Level2Id == unit.Id && seen3++ == account)
                return i;
        }
    }
    return -1;
}

QString Email(const QString& displayName, const QString& domain)
{
    QString local = displayName.toLower().replace(QLatin1Char(' '), QLatin1Char('.'));
    local.replace(QStringLiteral("ë"), QStringLiteral("e"));
    return local + QLatin1Char('@') + domain;
}

QDateTime At(QDate day, int minuteOfDay)
{
    return QDateTime(day, QTime(minuteOfDay / 60, minuteOfDay % 60));
}

// Local times on a quarter-hour grid around today, each made once: every QDateTime in local
// time asks the C library's zone code (a file system check per call), which would otherwise
// dominate the generation of hundreds of thousands of records.
class QuarterHours
{
public:
    explicit QuarterHours(QDate today) : m_today(today) {}

    // The time `minutes` after today's midnight (negative: before), rounded down to a quarter.
    const QDateTime& At(qint64 minutes)
    {
        const qint64 quarter = minutes >= 0 ? minutes / 15 : -((-minutes + 14) / 15);
        auto it = m_times.find(quarter);
        if (it == m_times.end()) {
            const qint64 days = quarter >= 0 ? quarter / 96 : -((-quarter + 95) / 96);
            const int minuteOfDay = int(quarter - days * 96) * 15;
            it = m_times.insert(quarter, ::At(m_today.addDays(days), minuteOfDay));
        }
        return *it;
    }

private:
    QDate m_today;
    QHash<qint64, QDateTime> m_times;
};

const QStringList FirstNames = {"Anna", "Ben", "Clara", "David", "Elena", "Felix", "Grace", "Hugo", "Ines", "Jonas",
                                "Kira", "Leo", "Maya", "Noah", "Olivia", "Paul", "Rosa", "Samuel", "Tara", "Victor"};
const QStringList LastNames = {"Adams", "Baker", "Carter", "Dalton", "Evans", "Fischer", "Garcia", "Hansen", "Ito", "Jensen",
                               "Keller", "Larsen", "Meyer", "Nolan", "Ortiz", "Price", "Quinn", "Rossi", "Schmidt", "Turner"};
const QStringList Products = {"Pump P-200", "Valve V-10", "Filter Set F3", "Control Unit C5", "Sensor Kit S2", "Heater H-900",
                              "Compressor K-40", "Service Contract Basic", "Service Contract Plus", "Cable Pack 25 m"};
const QStringList ProductGroups = {"Hardware", "Spare Parts", "Services", "Consumables", "Training"};

// The account of the person-th person of the hierarchy, under the given units, in its own role.
UserAccount Person(int person, const DualTextItem& level1, const LinkedItem& level2)
{
    UserAccount account;
    account.Id = 1001 + person;
    account.Code = QStringLiteral("U%1").arg(account.Id);
    account.Text2 = FirstNames[person % 20] + QLatin1Char(' ') + LastNames[(person + person / 20) % 20];
    account.Text1 = Email(account.Text2, QStringLiteral("example.org"));
    account.Text3 = QStringLiteral("+1 555 %1").arg(account.Id);
    account.Text4 = level1.Name;
    account.Text5 = level2.Name;
    account.Level2Id = level2.Id;
    account.Text6 = RoleWords::OwnScope;
    account.Level1Id = level1.Id;
    account.Text7 = RoleWords::OwnScope;
    return account;
}

void GenerateUnits(SampleData& data, quint64 seed)
{
    SampleRandom random(seed, UnitStream);
    QStringList regions = {"North Region", "South Region", "East Region", "West Region", "Central Region"};
    QStringList offices = {"Harbour", "Old Town", "Riverside", "Hillside", "Market Square",
                           "Airport", "University", "Lakeside", "Station", "Parkview"};
    const QStringList titles = {"Field Agent", "Sales Representative", "Account Manager", "Service Technician", "Team Lead"};
    random.Shuffle(regions);
    random.Shuffle(offices);
    int office = 0;
    int person = 0;
    for (int i = 0; i < 3; ++i) {
        // Codes are upper case but for the second unit's, which equals its upper-case form
        // only after folding.
        const QString word = regions[i].section(QLatin1Char(' '), 0, 0);
        DualTextItem level1{i + 1, i == 1 ? word : word.toUpper(), regions[i], i + 1};
        data.Level1Units.append(level1);
        const int level2Count = random.Between(2, DrawnLevel2Max);
        for (int j = 0; j < level2Count; ++j) {
            // The first level-2 unit is crowded (a dozen flagged accounts, a long name); the
            // second's code needs percent-encoding in a navigation text.
            const bool crowded = i == 0 && j == 0;
            QString code = QStringLiteral("%1-%2").arg(level1.Code).arg(j + 1, 2, 10, QLatin1Char('0'));
            if (i == 0 && j == 1)
                code += QStringLiteral(" R&D");
            const QString name = offices[office++] + (crowded ? QStringLiteral(" Regional Service Centre") : QStringLiteral(" Office"));
            LinkedItem level2{level1.Id * 10 + j + 1, level1.Id, code, name, j + 1};
            data.Level2Units.append(level2);
            const int drawnCount = random.Between(2, 4);
            const int accountCount = crowded ? 12 : drawnCount;
            for (int k = 0; k < accountCount; ++k, ++person) {
                UserAccount account = Person(person, level1, level2);
                random.Pick(titles); // drawn as before, so the rest of the data stays as it was
                account.Flag = !random.Chance(12) || crowded;
                data.Accounts.append(account);
            }
        }
    }
    for (const DemoUserSpec& spec : DemoUsers) {
        UserAccount& account = data.Accounts[AccountAt(data, spec.level1, spec.level2, spec.account)];
        account.Text2 = QString::fromUtf8(spec.displayName);
        account.Text1 = Email(account.Text2, QStringLiteral("example.org"));
        account.Text6 = spec.role;
        account.Text7 = spec.secondRole;
        account.Flag = true;
    }
}

template <class Kind>
QList<Kind> Lookups(const QStringList& texts)
{
    QList<Kind> items;
    for (int i = 0; i < texts.size(); ++i) {
        Kind item;
        item.Id = i + 1;
        item.Text = texts[i];
        if constexpr (requires { item.Number; })
            item.Number = qint16((i + 1) * 10);
        item.Flag = i + 1 < texts.size(); // the last item of each list is retired
        items.append(item);
    }
    return items;
}

void GenerateLookups(SampleData& data)
{
    data.LookupsA = Lookups<LookupA>({"Retail", "Wholesale", "Public Sector", "Healthcare", "Education", "Hospitality",
                                      "Industry", "Private Customer"});
    data.LookupsB = Lookups<LookupB>({"Phone", "E-mail", "Visit", "Letter", "Trade Fair", "Website"});
    // Three items carry the subset marker (one also the preferred marker), six do not.
    data.LookupsC = Lookups<LookupC>({"Installation", "Maintenance", "On-site repair", "Complaint", "Site inspection",
                                      "Quote", "Remote site support", "Training", "Delivery"});
    // The items that open the record forms' sections: never the retired last one.
    data.LookupsD = Lookups<LookupD>({"Low", "Normal", "High", SharedTexts::FormSectionAText, "Urgent"});
    // The client marks records with entries with the item of this name.
    data.LookupsE = Lookups<LookupE>({"Order placed", SharedTexts::MarkingLookup5ItemName, SharedTexts::FormSectionBText,
                                      "No interest", "Forwarded", "Resolved"});
    data.LookupsF = Lookups<LookupF>({"Call back", "Send brochure", "Schedule visit", "Send quote", "None"});
    // The code items: InfoRecord.Code read as a number is one of these ids.
    const QStringList districts = {"Harbourside", "Old Town", "Riverside", "Hillcrest", "Market District",
                                   "Airport Park", "University Quarter", "Lakeside", "Station Quarter", "Parkview"};
    for (int i = 0; i < districts.size(); ++i)
        data.LookupsG.append(LookupG{4101 + i, districts[i], i != 3});
    for (const LookupC& parent : data.LookupsC) {
        const int children = 2 + parent.Id % 3;
        for (int k = 1; k <= children; ++k)
            data.LinkTriples.append(LinkTriple{parent.Id * 100 + k, parent.Id, k, true});
    }
}

void GenerateInfoRecords(SampleData& data, quint64 seed, int count)
{
    SampleRandom random(seed, InfoStream);
    const QStringList adjectives = {"Bright", "Northern", "Green", "Golden", "Silver", "Blue", "Royal", "Swift", "Grand", "Little"};
    const QStringList nouns = {"Harbour", "Oak", "River", "Valley", "Bridge", "Mill", "Garden", "Tower", "Lake", "Forest"};
    const QStringList trades = {"Bakery", "Hotel", "Clinic", "School", "Workshop", "Market", "Logistics", "Café", "Pharmacy", "Dairy"};
    const QStringList streets = {"Mill Lane", "High Street", "Station Road", "Church Street", "Park Avenue", "King's Road"};
    const QStringList hours = {"Mon-Fri 8-17", "Mon-Sat 7-20", "Daily 10-22", "By appointment"};
    const QStringList terms = {"30 days net", "14 days 2% discount", "Prepayment"};
    data.InfoRecords.reserve(count);
    for (int i = 0; i < count; ++i) {
        const LookupG& district = random.Pick(data.LookupsG);
        InfoRecord info;
        info.Id = i + 1;
        // One record without a code: the pick list and the record forms must cope with it.
        info.Code = i == 1 ? QString() : QString::number(district.Id);
        info.Text1 = random.Pick(adjectives) + QLatin1Char(' ') + random.Pick(nouns) + QLatin1Char(' ') + random.Pick(trades);
        info.Text2 = QStringLiteral("%1 %2").arg(random.Between(1, 180)).arg(random.Pick(streets));
        info.Text3 = district.Text;
        info.Text4 = random.Pick(FirstNames) + QLatin1Char(' ') + random.Pick(LastNames);
        info.Text5 = QStringLiteral("+1 555 %1").arg(random.Between(2000, 9999));
        info.Text6 = QStringLiteral("info%1@customers.example").arg(info.Id);
        info.Text7 = random.Pick(hours);
        info.Text8 = random.Pick(terms);
        info.Text9 = random.Chance(30) ? QStringLiteral("Delivery via the rear entrance.") : QString();
        info.Text10 = QStringLiteral("C-%1").arg(info.Id, 6, 10, QLatin1Char('0'));
        // None, empty and set texts all occur, so clients see the difference.
        info.Text11 = i % 3 == 0 ? QString() : i % 3 == 1 ? QStringLiteral("") : QStringLiteral("Key account");
        info.Number1 = random.Between(1, 500);
        info.Number2 = random.Between(1950, 2020);
        info.Lookup0Text = random.Pick(data.LookupsA).Text;
        data.InfoRecords.append(info);
    }
}

QList<qint32> DemoAccountIds(const SampleData& data)
{
    QList<qint32> ids;
    for (const DemoUserSpec& spec : std::span(DemoUsers, DemoUserCount))
        ids.append(data.Accounts[AccountAt(data, spec.level1, spec.level2, spec.account)].Id);
    return ids;
}

// The first rows of user-owned lists go round the demo users so that each of them owns some.
qint32 OwnerOf(int index, const QList<qint32>& demoIds, const SampleData& data, SampleRandom& random)
{
    if (index < 2 * demoIds.size())
        return demoIds[index % demoIds.size()];
    return random.Pick(data.Accounts).Id;
}

// What one record is to be before its other fields are drawn.
struct RecordShape
{
    // What the record forms find in a record: drawn at random, or one of the two shapes the
    // forms' sections are shown with.
    // Unfiled: no parent, both choices stored as 0, dated without a lookup-5 item: on no record
    // tab and in no section of the forms; opened only by its number.
    enum class Form { Drawn, SectionA, SectionB, Unfiled };

    qint32 owner = 0;
    QString textA;
    qint32 kind = 1;
    bool dated = false; // carries a lookup-5 item and its date
    int entries = 0;
    Form form = Form::Drawn;
};

// Every demo user owns the same set of records, so that each record tab has rows to show once
// the client has marked the records with entries: six dated rows of each kind, six undated
// rows without entries, and three undated rows with entries, which the marking moves to their
// kind's tab. No two of the texts are equal, within a user or across users. The undated rows
// without entries open the record forms' note section and have nothing chosen below it; the
// first dated row fills the sections of the lookup-5 item that opens them.
QList<RecordShape> DemoRecordShapes(const QList<qint32>& demoIds)
{
    using Form = RecordShape::Form;
    struct Group
    {
        QStringList tasks;
        bool dated;
        std::optional<qint32> kind; // none: alternating, starting with 1
        int entries;                // -1: two for every third task
        Form form;                  // of every task; Form::SectionB: of the first only
    };
    const Group groups[] = {
        {{"Boiler check", "Pump service", "Valve replacement", "Filter change", "Heater inspection",
          "Sensor calibration"},
         true, 1, -1, Form::SectionB},
        {{"Quote follow-up", "Price review", "Order review", "Staff training", "Catalogue presentation",
          "Framework agreement"},
         true, 2, -1, Form::Drawn},
        {{"Site survey", "Safety audit", "Meter reading", "Leak inspection", "Cable check", "Roof inspection"},
         false, std::nullopt, 0, Form::SectionA},
        {{"Complaint visit", "Warranty claim", "Emergency repair"}, false, std::nullopt, 2, Form::Drawn},
    };
    const QStringList places = {"Hall 3",       "Warehouse B",  "Main Building", "Workshop 2", "North Wing",
                                "Loading Dock", "Office Tower", "Plant Room 1",  "Garage 4"};
    QList<RecordShape> shapes;
    for (qsizetype user = 0; user < demoIds.size(); ++user) {
        int task = 0; // counts over the groups; with the user it picks the place
        for (const Group& group : groups) {
            for (qsizetype i = 0; i < group.tasks.size(); ++i, ++task) {
                RecordShape shape;
                shape.owner = demoIds[user];
                shape.textA = group.tasks[i] + QLatin1Char(' ') + places[(task + user) % places.size()];
                shape.kind = group.kind.value_or(qint32(i % 2 + 1));
                shape.dated = group.dated;
                shape.entries = group.entries >= 0 ? group.entries : (i % 3 == 0 ? 2 : 0);
                shape.form = group.form == Form::SectionB && i > 0 ? Form::Drawn : group.form;
                shapes.append(shape);
            }
        }
    }
    // After all the others, so that their draws stay as they were.
    for (qsizetype user = 0; user < demoIds.size(); ++user) {
        RecordShape shape;
        shape.owner = demoIds[user];
        shape.textA = QStringLiteral("Walk-in enquiry ") + places[user % places.size()];
        shape.kind = 0;
        shape.form = Form::Unfiled;
        shapes.append(shape);
    }
    return shapes;
}

// A record of the unfiled shape; draws nothing, so the records after it stay as they were.
Record UnfiledRecord(const SampleData& data, const RecordShape& shape, const QString& number, qint32 lookup2Id,
                     qint32 lookup3Id, QuarterHours& times)
{
    Record record;
    record.Number = number;
    record.ParentId = 0;
    record.TextA = shape.textA;
    record.TextB = QStringLiteral("Front desk");
    record.Lookup0Id = data.LookupsA.first().Id;
    record.TextC = QStringLiteral("");
    record.TextD = QStringLiteral("");
    record.ChoiceA = 0;
    record.Lookup1Id = data.LookupsB.first().Id;
    record.NumberA = 1;
    record.ChoiceB = 0;
    record.Lookup2Id = lookup2Id;
    record.Lookup3Id = lookup3Id;
    record.Lookup4Id = 0;
    record.NoteText = QStringLiteral("");
    record.Lookup5Id = 0;
    record.UserId = shape.owner;
    record.RecordDate = times.At(-1440LL * 2 + 15 * 40);
    record.RecordDate2 = times.At(-1440LL * 2 + 15 * 44);
    return record;
}

void GenerateRecords(SampleData& data, quint64 seed, int count, QDate today)
{
    SampleRandom random(seed, RecordStream);
    SampleRandom entryRandom(seed, EntryStream);
    const QStringList subjects = {"Annual maintenance", "New installation", "Quote request", "Complaint follow-up",
                                  "Product demo", "Contract renewal", "Spare parts order", "Training session"};
    const QStringList notes = {"Customer asked for a call back next week.", "Prefers appointments in the morning.",
                               "Parking available behind the building.", "Bring the updated price list."};
    const QStringList entryTexts = {"Called, no answer.", "Appointment confirmed.", "Sent the quote by e-mail.",
                                    "Customer will decide next week.", "Technician on site.", "Order received."};
    QHash<QString, qint32> lookup0ByText;
    for (const LookupA& item : data.LookupsA)
        lookup0ByText.insert(item.Text, item.Id);
    QHash<qint32, QList<qint32>> children;
    for (const LinkTriple& child : data.LinkTriples)
        children[child.Id2].append(child.Id1);
    // ChoiceB 1 goes with a lookup-2 item of the marker's subset, 2 and 3 with the rest, as the
    // forms offer them.
    QList<LookupC> markerItems, restItems;
    for (const LookupC& item : data.LookupsC)
        (TextSearch::Fold(item.Text).contains(SharedTexts::Lookup2SubsetMarker) ? markerItems : restItems).append(item);
    const auto lookupItemOf = [](const auto& items, const QString& text) {
        return std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.Text == text; })->Id;
    };
    const qint32 sectionAItem = lookupItemOf(data.LookupsD, SharedTexts::FormSectionAText);
    const qint32 sectionBItem = lookupItemOf(data.LookupsE, SharedTexts::FormSectionBText);
    const QList<qint32> demoIds = DemoAccountIds(data);
    // The rest of the records belong to the other accounts, so a demo user's tabs hold its set only.
    QList<qint32> otherIds;
    for (const UserAccount& account : data.Accounts) {
        if (!demoIds.contains(account.Id))
            otherIds.append(account.Id);
    }
    const QList<RecordShape> demoShapes = DemoRecordShapes(demoIds);
    QuarterHours times(today);

    data.Records.reserve(count);
    data.Entries.reserve(count * 3 / 2 + 16);
    for (int i = 0; i < count; ++i) {
        RecordShape shape;
        if (i < demoShapes.size()) {
            shape = demoShapes[i];
        } else {
            shape.owner = random.Pick(otherIds);
            shape.textA = random.Pick(subjects);
            shape.kind = random.Between(1, 2);
            shape.dated = random.Chance(60);
            shape.entries = entryRandom.Below(4);
        }
        if (shape.form == RecordShape::Form::Unfiled) {
            data.Records.append(UnfiledRecord(data, shape, QString::number(100001 + i), restItems.first().Id,
                                              children.value(restItems.first().Id).first(), times));
            continue;
        }
        const InfoRecord& parent = random.Pick(data.InfoRecords);
        Record record;
        record.Number = QString::number(100001 + i);
        record.ParentId = parent.Id;
        record.TextA = shape.textA;
        record.TextB = parent.Text4;
        record.Lookup0Id = lookup0ByText.value(parent.Lookup0Text);
        const bool byPhone = random.Chance(70);
        record.TextC = byPhone ? parent.Text5 : QStringLiteral("");
        record.TextD = byPhone ? QStringLiteral("") : parent.Text6;
        record.ChoiceA = shape.kind;
        record.Lookup1Id = random.Pick(data.LookupsB).Id;
        record.NumberA = random.Between(1, 50);
        record.ChoiceB = random.Between(1, 3);
        if (shape.form == RecordShape::Form::SectionA)
            record.ChoiceB = 1; // drawn all the same, so the records after it stay as they were
        record.Lookup2Id = random.Pick(record.ChoiceB == 1 ? markerItems : restItems).Id;
        record.Lookup3Id = random.Pick(children.value(record.Lookup2Id));
        record.Lookup4Id = random.Pick(data.LookupsD).Id;
        record.NoteText = random.Chance(20) ? QStringLiteral("") : random.Pick(notes);
        if (shape.dated)
            record.Lookup5Id = random.Pick(data.LookupsE).Id;
        const int lookup6 = random.Below(10);
        if (lookup6 < 5)
            record.Lookup6Id = random.Pick(data.LookupsF).Id;
        else if (lookup6 < 7)
            record.Lookup6Id = 0;
        if (random.Chance(70))
            record.NumberB = random.Between(0, 999);
        if (shape.form == RecordShape::Form::SectionA) {
            record.Lookup4Id = sectionAItem;
            record.NoteText = notes[i % notes.size()];
            record.Lookup6Id = std::nullopt;
            record.NumberB = std::nullopt;
        } else if (shape.form == RecordShape::Form::SectionB) {
            record.Lookup5Id = sectionBItem;
            record.Lookup6Id = data.LookupsF[i % (data.LookupsF.size() - 1)].Id; // one still in use
            record.NumberB = 1 + i % 999;
        }
        record.UserId = shape.owner;
        const qint64 minutes = -1440LL * random.Below(180) + 15 * random.Between(7 * 4, 19 * 4);
        record.RecordDate = times.At(minutes);
        if (record.Lookup5Id)
            record.RecordDate2 = times.At(minutes + 60 * random.Between(1, 72));

        for (int e = 0; e < shape.entries; ++e) {
            RecordEntry entry;
            entry.RecordNumber = record.Number;
            entry.Text = entryRandom.Pick(entryTexts);
            entry.CreatedAt = times.At(minutes + 60 * (e + 1) * entryRandom.Between(1, 24));
            entry.UserId = entryRandom.Chance(80) ? record.UserId : entryRandom.Pick(data.Accounts).Id;
            entry.Flag = true;
            data.Entries.append(entry);
        }
        data.Records.append(std::move(record));
    }
}

std::optional<bool> OptionalFlag(SampleRandom& random)
{
    if (random.Chance(15))
        return std::nullopt;
    return random.Chance(50);
}

void GeneratePeriodRecords(SampleData& data, quint64 seed, int count, QDate today)
{
    SampleRandom random(seed, PeriodStream);
    const QStringList campaigns = {"Spring campaign", "Summer service check", "Autumn promotion", "Winter maintenance",
                                   "Trade fair follow-up", "Loyalty programme"};
    const QStringList states = {"Planned", "Running", "Closed"};
    const QList<qint32> demoIds = DemoAccountIds(data);
    for (int i = 0; i < count; ++i) {
        const InfoRecord& customer = random.Pick(data.InfoRecords);
        PeriodRecord period;
        period.Key = QStringLiteral("PR-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        // Each demo user owns one of the first five and one of the next five (OwnerOf): a key
        // that must be percent-encoded in a navigation text, and a record without subtitle.
        if (i < DemoUserCount)
            period.Key += QStringLiteral(" Parts & Labour #%1=open").arg(i + 1);
        period.Text2 = random.Pick(campaigns) + QLatin1Char(' ') + QString::number(today.year());
        period.Text3 = customer.Text1;
        period.Text4 = customer.Text3;
        period.Text5 = customer.Text4;
        period.Text6 = customer.Text5;
        period.Text7 = random.Pick(states);
        period.Text8 = random.Chance(30) ? QStringLiteral("") : customer.Text2;
        if (i < DemoUserCount || i >= 2 * DemoUserCount)
            period.Text9 = customer.Text1 + QLatin1Char(' ') + customer.Text3;
        for (std::optional<bool>* flag : {&period.Flag1, &period.Flag2, &period.Flag3, &period.Flag4, &period.Flag5,
                                          &period.Flag6, &period.Flag7, &period.Flag8})
            *flag = OptionalFlag(random);
        if (random.Chance(90)) {
            period.Date1 = At(today.addDays(-random.Below(120)), 8 * 60);
            if (random.Chance(85))
                period.Date2 = period.Date1->addDays(random.Between(7, 60));
        }
        period.Date3 = At(today.addDays(-random.Below(200)), 9 * 60 + 30);
        data.PeriodRecords.append(period);
        data.PeriodRecordOwners.append(OwnerOf(i, demoIds, data, random));
    }
}

bool IsDistrict(const LinkedItem& level2)
{
    return level2.Number > DrawnLevel2Max;
}

// The first level-1 unit's districts, after its drawn level-2 units, each with a few accounts.
// They come after the records and draw nothing, so everything drawn before stays as it was;
// their accounts own no records.
void AddDistricts(SampleData& data)
{
    const QStringList names = {"Quarry", "Orchard", "Foundry", "Mill Bridge", "Dockyard", "Meadow"};
    const DualTextItem& level1 = data.Level1Units.first();
    qsizetype place = 0; // after the unit's last level-2 unit
    int count = 0;
    for (qsizetype i = 0; i < data.Level2Units.size(); ++i) {
        if (data.Level2Units[i].ParentId == level1.Id) {
            place = i + 1;
            ++count;
        }
    }
    int person = int(data.Accounts.size()); // the people are numbered in order
    for (int j = DrawnLevel2Max; count < FirstUnitLevel2Count; ++j, ++count) {
        const LinkedItem level2{level1.Id * 10 + j + 1, level1.Id,
                                QStringLiteral("%1-%2").arg(level1.Code).arg(j + 1, 2, 10, QLatin1Char('0')),
                                names[j - DrawnLevel2Max] + QStringLiteral(" District"), j + 1};
        data.Level2Units.insert(place++, level2);
        for (int k = 0; k < DistrictAccounts; ++k, ++person) {
            UserAccount account = Person(person, level1, level2);
            account.Flag = true;
            data.Accounts.append(account);
        }
    }
}

void GenerateBreakdowns(SampleData& data, quint64 seed, const Sizes& sizes, QDate today)
{
    SampleRandom random(seed, BreakdownStream);
    QHash<qint32, QString> level1Names, level2Names;
    for (const DualTextItem& unit : data.Level1Units)
        level1Names.insert(unit.Id, unit.Name);
    for (const LinkedItem& unit : data.Level2Units)
        level2Names.insert(unit.Id, unit.Name);
    const QDateTime savedAt = At(today, 6 * 60);
    // The crowded first level-2 unit gets a name over 30 characters, a row with a zero total
    // and two rows with equal totals; the last level-2 unit gets no rows at all.
    const qint32 crowded = data.Level2Units.first().Id;
    const qint32 withoutRows = data.Level2Units.last().Id;
    QList<qint32> crowdedAccounts;
    for (const UserAccount& account : data.Accounts) {
        if (account.Level2Id == crowded)
            crowdedAccounts.append(account.Id);
    }
    for (const UserAccount& account : data.Accounts) {
        if (account.Level2Id == withoutRows)
            continue;
        const int rows = random.Between(sizes.breakdownsMin, sizes.breakdownsMax);
        for (int r = 0; r < rows; ++r) {
            const int product = random.Below(int(Products.size()));
            AmountBreakdown row;
            row.Id1 = int(data.Breakdowns.size()) + 1;
            row.Text1 = random.Pick(ProductGroups);
            row.Id2 = account.Level1Id;
            row.Text2 = level1Names.value(account.Level1Id);
            row.Id3 = account.Level2Id;
            row.Text3 = level2Names.value(account.Level2Id);
            row.Id4 = account.Id;
            row.Text4 = account.Text2;
            row.Id5 = 501 + product;
            row.Text5 = Products[product];
            Decimal total;
            for (Decimal* part : {&row.Amount1, &row.Amount2, &row.Amount3, &row.Amount4, &row.Amount5, &row.Amount6}) {
                *part = random.Chance(10) ? Decimal::FromParts(0, false, 2) : random.Amount(0, 500'000);
                total += *part;
            }
            row.Amount7 = total;
            row.Amount8 = random.Amount(100'000, 3'000'000);
            row.Amount9 = random.Amount(100'000, 3'000'000);
            row.Date = At(QDate(today.year(), random.Between(1, 12), random.Between(1, 28)), 0);
            row.SavedAt = savedAt;
            if (account.Id == crowdedAccounts.last())
                row.Text4 = account.Text2 + QStringLiteral(" Montgomery-Castellanos");
            data.Breakdowns.append(row);
        }
        const qsizetype place = crowdedAccounts.indexOf(account.Id);
        if (place < 0 || place > 2)
            continue;
        AmountBreakdown extra = data.Breakdowns.last();
        extra.Id1 = int(data.Breakdowns.size()) + 1;
        for (Decimal* part : {&extra.Amount1, &extra.Amount2, &extra.Amount3, &extra.Amount4, &extra.Amount5, &extra.Amount6})
            *part = Decimal::FromParts(place == 0 ? 0 : 1'234'500, false, 2);
        extra.Amount7 = Decimal::FromParts(place == 0 ? 0 : 7'407'000, false, 2);
        data.Breakdowns.append(extra);
    }
}

void GenerateReports(SampleData& data, quint64 seed, QDate today)
{
    const int year = today.year();
    SampleRandom drawnRandom(seed, ReportStream);
    // The districts' figures come from a stream of their own, so the other units' stay as they were.
    SampleRandom districtRandom(seed, DistrictReportStream);
    const Decimal zero = Decimal::FromParts(0, false, 2);
    for (int month = 1; month <= 12; ++month) {
        MonthTotals totals{QStringLiteral("All units"), year, month,
                           QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')), zero, zero, zero};
        for (const DualTextItem& level1 : data.Level1Units) {
            AmountTripleA a{level1.Code, level1.Name, year, month, zero, zero, zero};
            for (const LinkedItem& level2 : data.Level2Units) {
                if (level2.ParentId != level1.Id)
                    continue;
                AmountTripleB b{level1.Code, level2.Code, level2.Name, year, month, zero, zero, zero};
                SampleRandom& random = IsDistrict(level2) ? districtRandom : drawnRandom;
                for (const UserAccount& account : data.Accounts) {
                    if (account.Level2Id != level2.Id)
                        continue;
                    AmountTripleC c{level2.Code, account.Code, account.Text2, year, month, zero, zero,
                                    random.Amount(50'000, 5'000'000)};
                    // The first account of each level-2 unit has an item without revenue and
                    // one with a credit.
                    const bool firstOfUnit = &account == &*std::find_if(data.Accounts.cbegin(), data.Accounts.cend(),
                        [&](const UserAccount& a) { return a.Level2Id == level2.Id; });
                    for (int t = 0; t < 3; ++t) {
                        const int product = (account.Id * 3 + t) % int(Products.size());
                        AmountPair pair{account.Code, QStringLiteral("P-%1").arg(501 + product), Products[product],
                                        year, month, random.Amount(10'000, 2'000'000), random.Amount(10'000, 2'000'000)};
                        if (firstOfUnit && t == 1)
                            pair.Amount1 = zero;
                        else if (firstOfUnit && t == 2)
                            pair.Amount1 = -pair.Amount1;
                        c.Amount1 += pair.Amount1;
                        c.Amount2 += pair.Amount2;
                        data.Level4Amounts.append(pair);
                    }
                    for (int kind = 1; kind <= 2; ++kind) {
                        CountSummary count{year, month, level1.Code, level2.Code, level2.Name, account.Code,
                                           random.Between(10, 40), random.Between(0, 40),
                                           kind == 1 ? QStringLiteral("Visits") : QStringLiteral("Calls"),
                                           account.Id, account.Id, account.Text2, kind, random.Between(0, 40)};
                        data.CountSummaries.append(count);
                    }
                    // This month the first account (of the crowded unit) also has a row of a
                    // kind that neither count series shows.
                    if (month == today.month() && account.Id == data.Accounts.first().Id)
                        data.CountSummaries.append(CountSummary{year, month, level1.Code, level2.Code, level2.Name,
                                                                account.Code, 1, 0, QStringLiteral("Other"), account.Id,
                                                                account.Id, account.Text2, 3, 5});
                    b.Amount1 += c.Amount1;
                    b.Amount2 += c.Amount2;
                    b.Amount3 += c.Amount3;
                    data.Level3Amounts.append(c);
                }
                a.Amount1 += b.Amount1;
                a.Amount2 += b.Amount2;
                a.Amount3 += b.Amount3;
                data.Level2Amounts.append(b);
            }
            totals.Amount1 += a.Amount1;
            totals.Amount2 += a.Amount2;
            totals.Amount3 += a.Amount3;
            data.Level1Amounts.append(a);
        }
        data.Totals.append(totals);
    }
}

} // namespace

SampleData SampleData::Generate(SampleScale scale, quint64 seed, QDate today)
{
    if (!today.isValid())
        today = QDate::currentDate();
    const Sizes sizes = SizesFor(scale);
    SampleData data;
    GenerateUnits(data, seed);
    GenerateLookups(data);
    GenerateInfoRecords(data, seed, sizes.infoRecords);
    GenerateRecords(data, seed, sizes.records, today);
    GeneratePeriodRecords(data, seed, sizes.periodRecords, today);
    AddDistricts(data);
    GenerateBreakdowns(data, seed, sizes, today);
    GenerateReports(data, seed, today);
    return data;
}

QList<SampleUser> SampleUsers(const SampleData& data)
{
    QList<SampleUser> users;
    for (const DemoUserSpec& spec : DemoUsers) {
        const qsizetype index = AccountAt(data, spec.level1, spec.level2, spec.account);
        if (index >= 0)
            users.append(SampleUser{QString::fromUtf8(spec.name), QString::fromUtf8(spec.password), data.Accounts[index]});
    }
    return users;
}
