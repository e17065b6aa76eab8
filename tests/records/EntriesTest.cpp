/*
 * Drives the record entries page through the running scene. Each test opens the page by route with
 * a record number, an editable flag and a local number, waits for the view model to finish
 * loading, then checks both RecordEntriesViewModel and the rendered QML items. The Entries fixture
 * signs in before each test and resets the clock after it, and its helpers store sample entries
 * and records straight into the database. The tests cover which entries load for which keys, when
 * adding is allowed, and how a typed entry is stored and shortened. They also cover how an add
 * marks a numbered parent record as not uploaded, and how store failures are recorded while the
 * page stays unchanged.
 */
#include "RecordsFixture.h"

#include "data/Formats.h"
#include "data/Ticks.h"
#include "features/records/NewRecordViewModel.h"
#include "features/records/RecordEntriesViewModel.h"
#include "features/records/RecordFormTexts.h"

#include <QFile>

namespace {

using namespace Routes;

// The text stored as the record number for entries of a record without a server number.
const QString Marker = Formats::NoNumberMarker;

// The names of the stored fields in which two record rows differ.
QStringList Differences(const RecordRow& a, const RecordRow& b)
{
    QStringList names;
    orm::ForEach(RecordRow::Columns(), [&](const auto& column) {
        if (!(a.*(column.member) == b.*(column.member)))
            names.append(QString::fromLatin1(column.name));
    });
    return names;
}

class Entries : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        StartSignedInAs();
    }

    void TearDown() override
    {
        // Resets the fixed clock before the base teardown, including for tests that never fixed
        // it, so one test's time cannot reach the next.
        Clock::SetFixedNow({});
        RecordsFixture::TearDown();
    }

    // Opens the entries page as a record form does: number (none = left out), flag, local number.
    RecordEntriesViewModel* Open(const std::optional<QString>& number, const QString& flag, const QString& local)
    {
        // With a number, the route carries the id and the editable flag. Without one, the id key
        // is left out entirely, which differs from passing an empty id. The local number is
        // appended in both cases.
        const QString text = number ? RouteQuery(RecordEntriesRoute, IdQueryKey, *number) + QueryPair(EditableQueryKey, flag)
                                    : RouteQuery(RecordEntriesRoute, EditableQueryKey, flag);
        GoTo(text + QueryPair(LocalNumberQueryKey, local));
        RecordEntriesViewModel* vm = Top<RecordEntriesViewModel>();
        // Waiting until the view model is no longer busy lets its load finish. A missing page or a
        // timeout fails the test here, but the pointer is still returned.
        EXPECT_TRUE(vm && quicktest::WaitFor([vm] { return !vm->IsBusy(); }));
        return vm;
    }

    // Inserts an entry row straight into the database, with equal creation and save times.
    RecordEntryRow StoreEntry(const QString& number, qint32 localNumber, const QString& text)
    {
        RecordEntryRow row;
        row.RecordNumber = number;
        row.RecordLocalNumber = localNumber;
        row.Text = text;
        row.CreatedAt = QDateTime(QDate(2024, 5, 1), QTime(8, 0));
        row.SavedAt = row.CreatedAt;
        database->InsertEntry(row);
        return row;
    }

    // Two entries of a numbered record, two of an unnumbered one (local 7), one of each of
    // two others; downloaded entries carry local number 0.
    void StoreSampleEntries()
    {
        // The entries of different records are stored interleaved, so a loaded list shows each
        // record's entries in their insertion order.
        StoreEntry(QStringLiteral("100001"), 0, QStringLiteral("A1"));
        StoreEntry(Marker, 7, QStringLiteral("B1"));
        StoreEntry(QStringLiteral("100002"), 0, QStringLiteral("C1"));
        StoreEntry(QStringLiteral("100001"), 0, QStringLiteral("A2"));
        StoreEntry(Marker, 7, QStringLiteral("B2"));
        StoreEntry(Marker, 8, QStringLiteral("D1"));
    }

    // The records the sample entries belong to (100002 has none on the device).
    void StoreSampleRecords()
    {
        RecordRow local7 = MakeRecord(QStringLiteral("Seven"), 1, std::nullopt);
        local7.LocalNumber = 7;
        RecordRow local8 = MakeRecord(QStringLiteral("Eight"), 1, std::nullopt);
        local8.LocalNumber = 8;
        Store({MakeRecord(QStringLiteral("One"), 1, QStringLiteral("100001")),
               MakeRecord(QStringLiteral("Three"), 1, QStringLiteral("100003")), local7, local8});
    }

    // Reads the entry texts in the order the model lists them.
    static QStringList Texts(const RecordEntriesViewModel* vm)
    {
        QStringList texts;
        for (int i = 0; i < vm->Entries()->Count(); ++i)
            texts.append(vm->Entries()->At<RecordEntryRow>(i)->Text);
        return texts;
    }

    // Returns the stored entries after the first count. A test takes the count beforehand and then
    // sees only what it added, which relies on GetAllEntries listing new rows last.
    QList<RecordEntryRow> StoredEntriesAfter(int count)
    {
        QList<RecordEntryRow> rows = database->GetAllEntries();
        return rows.mid(count);
    }

    QQuickItem* Item(const QString& name) const { return scene->FindItem(name, TopPage()); }

    // The delegate of the list's row at index.
    QQuickItem* Row(int index) const
    {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(Item(QStringLiteral("entriesList")), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row),
                                  Q_ARG(int, index));
        return row;
    }


    // Runs raw SQL on the test database, here to add failing triggers or to rename a table.
    void Break(const char* sql) { database->Connection().Exec(sql); }
};

// A number other than the marker or empty loads entries by server number. The marker, an empty
// number or no number load by local number, which must be a positive integer. The flag counts as
// true in any letter case, and any other word, such as yes, means read-only. Adding also needs a
// loaded key, yet record 100003 with no entries still allows it.
TEST_F(Entries, LoadsByServerNumberElseByAPositiveLocalNumberAndAddsOnlyWhenAllowedAndLoaded)
{
    StoreSampleEntries();
    StoreSampleRecords();
    struct Case
    {
        std::optional<QString> number;
        const char* flag;
        const char* local;
        QStringList texts;
        bool canAdd;
        QString loadedNumber; // none: nothing loaded
    };
    const QString none;
    const Case cases[] = {
        {QStringLiteral("100001"), "True", "7", {"A1", "A2"}, true, QStringLiteral("100001")},
        {QStringLiteral("100001"), "False", "0", {"A1", "A2"}, false, QStringLiteral("100001")},
        {QStringLiteral("100001"), "TRUE", "0", {"A1", "A2"}, true, QStringLiteral("100001")},
        {QStringLiteral("100001"), "yes", "0", {"A1", "A2"}, false, QStringLiteral("100001")},
        {QStringLiteral("100003"), "true", "0", {}, true, QStringLiteral("100003")},
        {Marker, "True", "7", {"B1", "B2"}, true, Marker},
        {QStringLiteral(""), "True", "7", {"B1", "B2"}, true, Marker},
        {std::nullopt, "True", "8", {"D1"}, true, Marker},
        {Marker, "True", "0", {}, false, none}, // not every downloaded entry
        {Marker, "True", "-1", {}, false, none},
        {QStringLiteral(""), "True", "0", {}, false, none},
        {Marker, "True", "7x", {}, false, none}, // a local number that is no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.value_or(QStringLiteral("(none)")).toStdString() + " " + c.flag + " " + c.local);
        RecordEntriesViewModel* vm = Open(c.number, QString::fromLatin1(c.flag), QString::fromLatin1(c.local));
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->Title(), Localization::Current()->EntriesTitle);
        EXPECT_EQ(Texts(vm), c.texts);
        EXPECT_EQ(vm->CanAdd(), c.canAdd);
        EXPECT_EQ(vm->LoadedNumber(), c.loadedNumber);
        // Compares null-ness too, because QString equality treats a null and an empty string as
        // equal.
        EXPECT_EQ(vm->LoadedNumber().isNull(), c.loadedNumber.isNull());
        EXPECT_EQ(Item(QStringLiteral("entryBox"))->isEnabled(), c.canAdd);
        EXPECT_EQ(Item(QStringLiteral("addEntryButton"))->isEnabled(), c.canAdd);
        ASSERT_TRUE(scene->WaitRendered());
        EXPECT_EQ(Item(QStringLiteral("entriesList"))->property("count").toInt(), c.texts.size());

        const int stored = int(database->GetAllEntries().size());
        vm->SetEntryText(QStringLiteral("new"));
        vm->AddEntryCommand();
        EXPECT_EQ(int(database->GetAllEntries().size()), stored + (c.canAdd ? 1 : 0));
        EXPECT_EQ(vm->Entries()->Count(), c.texts.size() + (c.canAdd ? 1 : 0));
        if (c.canAdd) {
            const RecordEntryRow added = database->GetAllEntries().last();
            EXPECT_EQ(added.RecordNumber, c.loadedNumber);
            orm::Execute<RecordEntryRow>(database->Connection(), "DELETE FROM \"RecordEntryRow\" WHERE \"LocalId\" = ?",
                                         {qint64(added.LocalId)}); // the next cases see the sample entries only
        }
        // Going back to the parent route closes the page before the next case opens a new one.
        GoTo(QStringLiteral(".."));
    }
}

// A key that names no record on the device: one alert, the box and button disabled, nothing
// stored. A read-only page stays silently empty; the open new form's local number is taken.
TEST_F(Entries, AnEditablePageForARecordNotOnTheDeviceSaysSoAndStoresNothing)
{
    StoreSampleRecords();
    const struct
    {
        std::optional<QString> number;
        const char* flag;
        const char* local;
        bool alerted;
    } cases[] = {
        {QStringLiteral("100002"), "True", "0", true}, // entries but no record
        {QStringLiteral("a&b=c"), "True", "0", true},
        {QStringLiteral("-5"), "True", "0", true},
        {QString(5000, QLatin1Char('9')), "True", "0", true},
        {Marker, "True", "9", true}, // a local number of no record
        {QStringLiteral("abc"), "True", "9", true},
        {Marker, "True", "0", true},
        {QStringLiteral("100002"), "False", "0", false},
        {Marker, "False", "9", false},
    };
    for (const auto& c : cases) {
        // left(20) keeps the 5000-digit number out of the trace text.
        SCOPED_TRACE(c.number.value_or(QStringLiteral("(none)")).left(20).toStdString() + " " + c.flag + " " + c.local);
        dialogs.calls.clear();
        RecordEntriesViewModel* vm = Open(c.number, QString::fromLatin1(c.flag), QString::fromLatin1(c.local));
        ASSERT_NE(vm, nullptr);
        EXPECT_FALSE(vm->CanAdd());
        EXPECT_FALSE(Item(QStringLiteral("entryBox"))->isEnabled());
        EXPECT_FALSE(Item(QStringLiteral("addEntryButton"))->isEnabled());
        const auto alerts = dialogs.CallsOf(RecordingDialogService::Kind::Alert);
        ASSERT_EQ(alerts.size(), c.alerted ? 1 : 0);
        if (c.alerted) {
            EXPECT_EQ(alerts.first().message, FormTexts::RecordNotFound);
        }
        vm->SetEntryText(QStringLiteral("new"));
        vm->AddEntryCommand();
        EXPECT_TRUE(database->GetAllEntries().isEmpty());
        GoTo(QStringLiteral(".."));
    }

    // The new form that is open holds its local number before any record does.
    NewRecordViewModel form;
    // Creating the form takes a local number, so the page opened with it finds a key although no
    // record row holds that number yet, and the add is stored under it.
    ASSERT_GT(form.LocalNumber(), 0);
    RecordEntriesViewModel* vm = Open(Marker, QStringLiteral("True"), QString::number(form.LocalNumber()));
    ASSERT_NE(vm, nullptr);
    EXPECT_TRUE(vm->CanAdd());
    vm->SetEntryText(QStringLiteral("waiting"));
    vm->AddEntryCommand();
    EXPECT_EQ(database->GetEntriesByRecordLocalNumber(form.LocalNumber()).size(), 1);
}

// The second delegate shows A2 with its time as dd.MM.yyyy hh:mm. The third, a long entry, wraps
// to a taller card whose label stays within its row.
TEST_F(Entries, ReadOnlyPageListsTheEntriesWithTheBoxAndButtonDisabled)
{
    StoreSampleEntries();
    StoreEntry(QStringLiteral("100001"), 0, QStringLiteral("A long entry that goes on, ").repeated(6));
    Open(QStringLiteral("100001"), QStringLiteral("False"), QStringLiteral("0"));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(Item(QStringLiteral("entryBox"))->isEnabled());
    EXPECT_FALSE(Item(QStringLiteral("addEntryButton"))->isEnabled());
    ASSERT_NE(Row(1), nullptr);
    EXPECT_EQ(scene->FindItem(QStringLiteral("entryTextLabel"), Row(1))->property("text").toString(), QStringLiteral("A2"));
    EXPECT_EQ(scene->FindItem(QStringLiteral("entryDateLabel"), Row(1))->property("text").toString(),
              QStringLiteral("01.05.2024 08:00"));
    ASSERT_NE(Row(2), nullptr);
    EXPECT_GT(Row(2)->height(), Row(1)->height() + 20); // a long entry wraps within the card
    EXPECT_LE(scene->FindItem(QStringLiteral("entryTextLabel"), Row(2))->width(), Row(2)->width());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("entries-read-only")).isEmpty());
}

// Types into the box and clicks the button under a fixed clock. It then checks the stored row
// field by field, the list and box after adding, and that parent 100001 changed only in IsUploaded
// while record 100002 stayed as it was.
TEST_F(Entries, TypedEntryIsStoredAsTypedShownLastAndMarksItsNumberedParentPending)
{
    StoreSampleEntries();
    RecordRow parent = MakeRecord(QStringLiteral("Parent"), 1, QStringLiteral("100001"));
    parent.LocalNumber = 5;
    RecordRow other = MakeRecord(QStringLiteral("Other"), 1, QStringLiteral("100002"));
    const QList<RecordRow> stored = Store({parent, other});
    const QDateTime now(QDate(2024, 5, 15), QTime(10, 30));
    Clock::SetFixedNow(now);
    RecordEntriesViewModel* vm = Open(QStringLiteral("100001"), QStringLiteral("True"), QStringLiteral("5"));
    ASSERT_NE(vm, nullptr);
    const int before = int(database->GetAllEntries().size());

    // Leading and trailing blanks must survive into the stored text.
    const QString typed = QStringLiteral("  checked the gate, all fine  ");
    ASSERT_TRUE(scene->TypeInto(QStringLiteral("entryBox"), typed));
    EXPECT_EQ(vm->EntryText(), typed);
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("entries-can-add-before")).isEmpty());
    ASSERT_TRUE(scene->Click(QStringLiteral("addEntryButton")));
    ASSERT_TRUE(scene->WaitRendered());
    EXPECT_FALSE(scene->SavePng(QStringLiteral("entries-can-add-after")).isEmpty());

    const QList<RecordEntryRow> added = StoredEntriesAfter(before);
    ASSERT_EQ(added.size(), 1);
    const RecordEntryRow& entry = added[0];
    EXPECT_EQ(entry.RecordNumber, QStringLiteral("100001"));
    EXPECT_EQ(entry.RecordLocalNumber, 5);
    EXPECT_EQ(entry.Text, typed);
    EXPECT_EQ(entry.UserId, AppSettings::UserId());
    EXPECT_EQ(entry.CreatedAt, now);
    EXPECT_EQ(entry.SavedAt, now);
    EXPECT_TRUE(entry.Flag);
    EXPECT_FALSE(entry.IsUploaded);

    EXPECT_EQ(Texts(vm), (QStringList{"A1", "A2", typed}));
    ASSERT_NE(Row(2), nullptr);
    EXPECT_EQ(scene->FindItem(QStringLiteral("entryTextLabel"), Row(2))->property("text").toString(), typed);
    EXPECT_EQ(scene->FindItem(QStringLiteral("entryDateLabel"), Row(2))->property("text").toString(),
              QStringLiteral("15.05.2024 10:30"));
    EXPECT_EQ(vm->EntryText(), QStringLiteral(""));
    EXPECT_EQ(Item(QStringLiteral("entryBox"))->property("text").toString(), QString());

    // The expected parent is the stored row with only IsUploaded cleared, so any other changed
    // column makes Differences name it.
    RecordRow expected = stored[0];
    expected.IsUploaded = false;
    const std::optional<RecordRow> parentAfter = database->GetRecordByNumberText(QStringLiteral("100001"));
    ASSERT_TRUE(parentAfter);
    EXPECT_EQ(Differences(*parentAfter, expected), QStringList()); // the saved-at time too
    const std::optional<RecordRow> otherAfter = database->GetRecordByNumberText(QStringLiteral("100002"));
    ASSERT_TRUE(otherAfter);
    EXPECT_EQ(Differences(*otherAfter, stored[1]), QStringList());
}

// For the marker and for no number alike, two adds at fixed times are stored in order under the
// marker and local number 7. They are shown after B1 and B2, and the one record row stays
// identical.
TEST_F(Entries, RecordWithoutNumberAddsUnderTheMarkerInOrderAndTouchesNoRecordRow)
{
    StoreSampleEntries();
    RecordRow unnumbered = MakeRecord(QStringLiteral("Unnumbered"), 1, Marker);
    unnumbered.LocalNumber = 7;
    const QList<RecordRow> records = Store({unnumbered});
    for (const std::optional<QString>& number : {std::optional<QString>(Marker), std::optional<QString>()}) {
        SCOPED_TRACE(number ? "marker" : "no number");
        RecordEntriesViewModel* vm = Open(number, QStringLiteral("True"), QStringLiteral("7"));
        ASSERT_NE(vm, nullptr);
        const int before = int(database->GetAllEntries().size());
        const QDateTime first(QDate(2024, 5, 15), QTime(9, 0));
        const QDateTime second(QDate(2024, 5, 15), QTime(9, 5));
        Clock::SetFixedNow(first);
        vm->SetEntryText(QStringLiteral("first"));
        vm->AddEntryCommand();
        Clock::SetFixedNow(second);
        vm->SetEntryText(QStringLiteral("second"));
        vm->AddEntryCommand();

        const QList<RecordEntryRow> added = StoredEntriesAfter(before);
        ASSERT_EQ(added.size(), 2);
        EXPECT_EQ(added[0].Text, QStringLiteral("first"));
        EXPECT_EQ(added[1].Text, QStringLiteral("second"));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(added[i].RecordNumber, Marker);
            EXPECT_EQ(added[i].RecordLocalNumber, 7);
            EXPECT_EQ(added[i].CreatedAt, i == 0 ? first : second);
            EXPECT_EQ(added[i].SavedAt, i == 0 ? first : second);
        }
        EXPECT_EQ(Texts(vm).mid(0, 2), (QStringList{"B1", "B2"}));
        EXPECT_EQ(Texts(vm).mid(Texts(vm).size() - 2), (QStringList{"first", "second"}));
        ASSERT_EQ(database->GetAllRecords().size(), 1);
        EXPECT_EQ(Differences(database->GetAllRecords()[0], records[0]), QStringList());
        GoTo(QStringLiteral(".."));
    }
}

// SetEntryText cuts the text to 650 UTF-16 units without leaving half a surrogate pair. A pair
// across the cut, or a lone high surrogate at the end, is dropped, which leaves 649 units. An
// empty or null text adds nothing, while blanks alone are stored.
TEST_F(Entries, EntryIsCutAt650CharactersKeepsBlanksAndAnEmptyBoxAddsNothing)
{
    Store({MakeRecord(QStringLiteral("Parent"), 1, QStringLiteral("100001"))});
    RecordEntriesViewModel* vm = Open(QStringLiteral("100001"), QStringLiteral("True"), QStringLiteral("0"));
    ASSERT_NE(vm, nullptr);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x99\x82"); // two UTF-16 units
    struct Case
    {
        const char* name;
        QString typed;
        std::optional<QString> stored;
    };
    const Case cases[] = {
        {"blanks only", QStringLiteral("   "), QStringLiteral("   ")},
        {"empty", QStringLiteral(""), std::nullopt},
        {"none", QString(), std::nullopt},
        {"exactly 650", QString(650, u'x'), QString(650, u'x')},
        {"longer", QString(700, u'y'), QString(650, u'y')},
        {"pair across the cut", QString(649, u'z') + emoji, QString(649, u'z')},
        {"half a pair left by the box's limit", QString(649, u'w') + emoji.at(0), QString(649, u'w')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = int(database->GetAllEntries().size());
        vm->SetEntryText(c.typed);
        // Where nothing gets stored, the text stays as typed.
        EXPECT_EQ(vm->EntryText(), c.stored.value_or(c.typed));
        vm->AddEntryCommand();
        const QList<RecordEntryRow> added = StoredEntriesAfter(before);
        ASSERT_EQ(added.size(), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_EQ(added[0].Text, *c.stored);
            EXPECT_EQ(vm->EntryText(), QStringLiteral(""));
        }
    }
    // The QML box limits its length to the same MaxLength.
    EXPECT_EQ(Item(QStringLiteral("entryBox"))->property("maximumLength").toInt(), RecordEntriesViewModel::MaxLength);
}

// Either broken trigger makes the add fail as a whole: the crash count rises by one, no entry is
// stored, the list and typed text stay, and the parent keeps IsUploaded. The entry insert and the
// parent update therefore succeed or fail together.
TEST_F(Entries, StoreErrorsAreRecordedAndLeaveThePageAsItWas)
{
    StoreSampleEntries();
    Store({MakeRecord(QStringLiteral("Parent"), 1, QStringLiteral("100001"))});
    RecordEntriesViewModel* vm = Open(QStringLiteral("100001"), QStringLiteral("True"), QStringLiteral("0"));
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(Texts(vm), (QStringList{"A1", "A2"}));

    // A failing add: at the entry's insert, or at its parent's pending mark (then the entry
    // is not stored either).
    const char* breaks[] = {
        "CREATE TRIGGER broken BEFORE INSERT ON RecordEntryRow BEGIN SELECT RAISE(ABORT, 'disk gone'); END",
        "CREATE TRIGGER broken BEFORE UPDATE ON RecordRow BEGIN SELECT RAISE(ABORT, 'disk gone'); END",
    };
    for (const char* sql : breaks) {
        SCOPED_TRACE(sql);
        Break(sql);
        const int crashes = CrashRecords();
        const int before = int(database->GetAllEntries().size());
        vm->SetEntryText(QStringLiteral("kept"));
        vm->AddEntryCommand();
        EXPECT_EQ(CrashRecords(), crashes + 1);
        EXPECT_EQ(int(database->GetAllEntries().size()), before);
        EXPECT_EQ(Texts(vm), (QStringList{"A1", "A2"}));
        EXPECT_EQ(vm->EntryText(), QStringLiteral("kept"));
        EXPECT_TRUE(database->GetRecordByNumberText(QStringLiteral("100001"))->IsUploaded);
        // Dropping the trigger before the next case keeps only one statement failing at a time.
        Break("DROP TRIGGER broken");
    }

    // A failing load, when the local number arrives again.
    Break("ALTER TABLE RecordEntryRow RENAME TO Gone");
    const int crashes = CrashRecords();
    // Setting a local number starts a reload. With the table renamed, the load fails and records a
    // crash. LocalNumber then reads 0, while the loaded number, the list and CanAdd stay as they
    // were.
    vm->SetLocalNumber(3);
    EXPECT_TRUE(quicktest::WaitFor([&] { return CrashRecords() == crashes + 1; }));
    EXPECT_EQ(vm->LocalNumber(), 0);
    EXPECT_EQ(vm->LoadedNumber(), QStringLiteral("100001"));
    EXPECT_EQ(Texts(vm), (QStringList{"A1", "A2"}));
    EXPECT_TRUE(vm->CanAdd());
    // Restores the table name so the database is whole again after the test.
    Break("ALTER TABLE Gone RENAME TO RecordEntryRow");
}

} // namespace
