/*
 * Tests the new-record form's view model against the fixture's database, sample server and
 * recording dialogs. The view model opens with a local number or the pool's first number, fills
 * texts from a picked parent and runs its checks before it stores anything. A save takes a number
 * from the pool, stores every field, renumbers waiting entries and navigates back. Each test calls
 * Open first, which creates the form and waits for the pool fill to end; Fill then makes every
 * check pass. TearDown destroys the form before the base teardown runs.
 */
#include "RecordFormSupport.h"

#include "features/records/NewRecordViewModel.h"
#include "features/records/RecordEntriesViewModel.h"
#include "data/Formats.h"
#include "server/ApiContract.h"

#include <QFile>

#include <functional>

namespace {

using namespace formtest;
using Fault = SampleServer::Fault;

// Holds at most one form at a time; Open replaces it, and the old form is destroyed only after the
// new one has been built.
class NewRecord : public RecordForms
{
protected:
    void SetUp() override
    {
        RecordForms::SetUp();
        // A single lookup item with code 4101. Parent 7's code resolves to it, which gives TextD
        // "Harbour district"; parent 8 in the stale-values test resolves to it as well.
        QList<LookupG> codes{LookupG{4101, QStringLiteral("Harbour district"), true}};
        database->SaveList(codes);
    }

    void TearDown() override
    {
        // The form goes first because its destructor deletes waiting entries from the database, as
        // AFormClosedWithoutASaveDeletesItsWaitingEntries shows.
        vm.reset();
        RecordForms::TearDown();
    }

    // As the record tabs open it; waits for the pool fill to end.
    NewRecordViewModel* Open()
    {
        vm = std::make_unique<NewRecordViewModel>();
        // Key "0" means no parent: the first test checks ParentText "0" and ParentId 0.
        vm->SetRecordKey(QStringLiteral("0"));
        EXPECT_TRUE(Settled(vm.get()));
        // The pool refill can outlast the first settle. Both flags must be clear before the number
        // fields hold their final values.
        EXPECT_TRUE(quicktest::WaitFor([&] { return !vm->IsFillingFromPool() && !vm->IsBusy(); }));
        return vm.get();
    }

    // A parent and a Lookup1 item: every check passes.
    void Fill()
    {
        // Parent 7 carries code 4101 and Lookup0 item 6, so every parent-based check passes.
        vm->SetRecordKey(QStringLiteral("7"));
        EXPECT_TRUE(Settled(vm.get()));
        // Index 2 is stored as Lookup1Id 3 in the save test.
        vm->SetSelectedLookup1Index(2);
    }

    // Builds one parent per tuple (id, code, Lookup0 text) and names it "Parent <id>" in Text1.
    // This yields parents whose code or Lookup0 text points at nothing.
    void StoreParents(const QList<std::tuple<qint32, QString, QString>>& parents)
    {
        QList<InfoRecord> list;
        for (const auto& [id, code, lookup0Text] : parents) {
            InfoRecord parent;
            parent.Id = id;
            parent.Code = code;
            parent.Text1 = QStringLiteral("Parent %1").arg(id);
            parent.Lookup0Text = lookup0Text;
            list.append(parent);
        }
        database->SaveList(list);
    }

    QStringList Pool()
    {
        QStringList numbers;
        for (const TextItemRow& row : database->GetNumberPool())
            numbers.append(row.Text);
        return numbers;
    }

    int ReserveRequests() const
    {
        // Counts only reserve-number calls. The path is the contract path filled with the sync
        // service's two request texts and an empty third argument.
        return server->RequestCount(QString(ApiContract::Paths::ReserveNumbers)
                                        .arg(SyncService::FirstRequestText(), SyncService::SecondRequestText(), QString()));
    }


    std::unique_ptr<NewRecordViewModel> vm;
};

TEST_F(NewRecord, OpensEmptyWithTheNextLocalNumber)
{
    struct Case
    {
        std::optional<qint32> storedMax;
        qint32 localNumber;
        QString numberText;
    };
    // The local number is the stored maximum plus one, or 1 when no record is stored. Its text is
    // the prefix plus the number padded to nine digits, and longer numbers are not cut: max
    // 1234567890 gives 1234567891 and "L-1234567891".
    const Case cases[] = {{std::nullopt, 1, "L-000000001"}, {41, 42, "L-000000042"}, {1234567890, 1234567891, "L-1234567891"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localNumber);
        // Each case starts from an empty record table, so only that case's maximum counts.
        database->ResetTable<RecordRow>();
        if (c.storedMax) {
            RecordRow stored = MakeRecord(QStringLiteral("Stored"), 1, std::nullopt);
            stored.LocalNumber = *c.storedMax;
            Store({stored});
        }
        Open(); // the empty pool's refill fails: no one is signed in
        EXPECT_EQ(vm->LocalNumber(), c.localNumber);
        EXPECT_EQ(vm->NumberText(), c.numberText);
        // Without a pool number the record number stays null, and the text uses the local prefix.
        EXPECT_TRUE(vm->RecordNumber().isNull());
    }
    // The remaining defaults are checked once, on the last case's form.
    EXPECT_EQ(vm->Title(), Localization::Current()->NewRecordTitle);
    EXPECT_EQ(vm->ParentText(), QStringLiteral("0"));
    EXPECT_EQ(vm->ParentId(), 0);
    EXPECT_EQ(vm->ChoiceA(), 1);
    // ChoiceB 2 selects the Lookup2 subset 21–25 shown on the next line.
    EXPECT_EQ(vm->ChoiceB(), 2);
    EXPECT_EQ(Ids<LookupCRow>(vm->Lookup2Subset()), (QList<qint32>{21, 22, 23, 24, 25}));
    EXPECT_EQ(vm->RecordDate(), Now);
    EXPECT_EQ(vm->TextF(), QStringLiteral("05.03.2024"));
    EXPECT_TRUE(vm->TextA().isNull());
    EXPECT_FALSE(vm->ShowSectionA() || vm->ShowSectionB() || vm->ShowSectionC());
    EXPECT_TRUE(Alerts().isEmpty());

    // A form closed without a save still used its number: the next one takes the following.
    const qint32 taken = vm->LocalNumber();
    // The earlier form was never saved, yet the new one still gets the following number. The local
    // number is claimed when a form opens.
    Open();
    EXPECT_EQ(vm->LocalNumber(), taken + 1);
}

TEST_F(NewRecord, ShowsThePoolsFirstNumberAndLeavesItInThePool)
{
    struct Case
    {
        QStringList pool;
        QString numberText;
    };
    // A pool number is shown with the server prefix and padded to nine digits. The pool keeps it
    // until a save takes it.
    const Case cases[] = {{{"123", "124"}, "N-000000123"}, {{"1234567890"}, "N-1234567890"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numberText.toStdString());
        database->ClearTable<TextItemRow>();
        database->SaveTexts(c.pool);
        Open();
        EXPECT_EQ(vm->NumberText(), c.numberText);
        EXPECT_EQ(vm->RecordNumber(), c.pool.first());
        EXPECT_EQ(Pool(), c.pool);
    }
    // A non-empty pool never asks the server.
    EXPECT_EQ(ReserveRequests(), 0);
}

TEST_F(NewRecord, AnEmptyPoolAsksTheServerForOneNumber)
{
    // Signing in lets the empty pool's refill reach the server.
    StartSignedInAs();
    Open();
    EXPECT_EQ(ReserveRequests(), 1);
    ASSERT_EQ(Pool().size(), 1);
    EXPECT_EQ(vm->RecordNumber(), Pool().first());
    EXPECT_EQ(vm->NumberText(), Formats::ServerNumberPrefix + Pool().first().rightJustified(9, QLatin1Char('0')));

    database->ClearTable<TextItemRow>();
    // From here on every /api/ request answers 500.
    server->InjectFault(QStringLiteral("/api/"), Fault::ErrorStatus, 500);
    Open();
    // The second open still asks once more. It fails, so the form falls back to its local number
    // without an alert.
    EXPECT_EQ(ReserveRequests(), 2);
    EXPECT_TRUE(vm->RecordNumber().isNull());
    EXPECT_TRUE(vm->NumberText().startsWith(Formats::LocalNumberPrefix));
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(NewRecord, APickedParentFillsItsTextsAndASimplePickChangesOnlyTheLookup0Item)
{
    Open();
    // Removes the crash record of the failed refill, so the later CrashRecords count covers only
    // the pick.
    QFile::remove(CrashReporter::Instance().RecordPath()); // the empty pool's failed refill
    vm->SetRecordKey(QStringLiteral("7"));
    EXPECT_TRUE(Settled(vm.get()));
    EXPECT_EQ(vm->ParentText(), QStringLiteral("4101"));
    EXPECT_EQ(vm->ParentId(), 7);
    EXPECT_EQ(vm->TextA(), QStringLiteral("Royal Mill Bakery")); // second text
    EXPECT_EQ(vm->TextB(), QStringLiteral("Harbourside"));       // fourth
    EXPECT_EQ(vm->TextC(), QStringLiteral("12 Mill Lane"));      // third
    EXPECT_EQ(vm->TextD(), QStringLiteral("Harbour district"));  // the code item's
    EXPECT_EQ(vm->Lookup0Text(), QStringLiteral("Wholesale"));   // last
    EXPECT_EQ(vm->Lookup0Id(), 6);

    // Going back to key "0" keeps the parent's texts: ParentText is still "4101" below.
    vm->SetRecordKey(QStringLiteral("0"));
    EXPECT_TRUE(Settled(vm.get()));
    // A kind pick changes only the Lookup0 item, here to 5 "Retail".
    vm->SetRecordKeyKind(QStringLiteral("5"));
    EXPECT_TRUE(Settled(vm.get()));
    EXPECT_EQ(vm->Lookup0Text(), QStringLiteral("Retail"));
    EXPECT_EQ(vm->Lookup0Id(), 5);
    EXPECT_EQ(vm->ParentText(), QStringLiteral("4101"));
    EXPECT_EQ(vm->TextA(), QStringLiteral("Royal Mill Bakery"));
    EXPECT_EQ(CrashRecords(), 0);
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(NewRecord, StaleParentValuesGiveEmptyTextsNotCrashes)
{
    StoreParents({{8, "4101", "Nowhere"}, {9, "X-1", "Retail"}, {10, "4999", "Retail"}});
    struct Case
    {
        const char* key;
        QString parentText;
        QString lookup0Text;
        qint32 lookup0Id;
        QString textD;
        int crashRecords;
        QStringList alerts;
    };
    // An unknown Lookup0 text leaves the item empty and writes one crash record but shows no
    // alert. An unknown numeric key alerts ParentNotFound and resets to "0". A non-numeric key is
    // ignored silently.
    const Case cases[] = {
        {"8", "4101", "", 0, "Harbour district", 1, {}}, // its Lookup0 text names no item
        {"9", "X-1", "Retail", 5, "", 0, {}},            // a code that is no number
        {"10", "4999", "Retail", 5, "", 0, {}},          // a code that names no item
        {"99", "0", {}, 0, {}, 0, {FormTexts::ParentNotFound}},
        {"abc", "0", {}, 0, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Open();
        // Crash records and dialog calls are cleared each round, so both counts belong to this
        // case alone.
        QFile::remove(CrashReporter::Instance().RecordPath());
        dialogs.calls.clear();
        vm->SetRecordKey(QString::fromLatin1(c.key));
        EXPECT_TRUE(Settled(vm.get()));
        EXPECT_EQ(vm->ParentText(), c.parentText);
        EXPECT_EQ(vm->Lookup0Text(), c.lookup0Text);
        EXPECT_EQ(vm->Lookup0Id(), c.lookup0Id);
        EXPECT_EQ(vm->TextD(), c.textD);
        EXPECT_EQ(CrashRecords(), c.crashRecords);
        EXPECT_EQ(Alerts(), c.alerts);
    }
}

TEST_F(NewRecord, ChoiceBStartsOnTheRestAndAChosenItemTakesItsFirstChild)
{
    Open();
    struct Step
    {
        int choiceB;
        int lookup2Index; // -2: not chosen in this step
        QList<qint32> subset;
        qint32 lookup2;
        qint32 lookup3;
    };
    // Steps 1–2: ChoiceB 2 and 1 share subset 21–25 and keep 21 with child 2101. Step 3: switching
    // to 0 shows 11–13 and starts on 12 with child 1201. Step 4: index 0 picks 11 and its child
    // 1101. Step 5: item 13 has no child, so Lookup3 becomes 0. Step 6: back to 1, nothing is
    // chosen.
    const Step steps[] = {
        {2, 0, {21, 22, 23, 24, 25}, 21, 2101},
        {1, -2, {21, 22, 23, 24, 25}, 21, 2101},
        {0, -2, {11, 12, 13}, 12, 1201},
        {0, 0, {11, 12, 13}, 11, 1101},
        {0, 2, {11, 12, 13}, 13, 0},
        {1, -2, {21, 22, 23, 24, 25}, 0, 0},
    };
    for (const Step& step : steps) {
        // Traces the step's index in the array.
        SCOPED_TRACE(&step - steps);
        vm->SetChoiceB(step.choiceB);
        if (step.lookup2Index != -2)
            vm->SetSelectedLookup2Index(step.lookup2Index);
        EXPECT_EQ(Ids<LookupCRow>(vm->Lookup2Subset()), step.subset);
        EXPECT_EQ(IdOr0(vm->SelectedLookup2()), step.lookup2);
        EXPECT_EQ(IdOr0(vm->SelectedLookup3()), step.lookup3);
    }
}

TEST_F(NewRecord, TheChecksRunBeforeAnythingIsStored)
{
    // A pool number is present so the test can show that a failed check leaves it in the pool.
    database->SaveTexts({QStringLiteral("555")});
    Open();
    // The unfilled form fails its first check, TextA, and stores nothing.
    quicktest::Await(vm->SaveAsync());
    EXPECT_EQ(Alerts(), QStringList{FormTexts::TextAMissing});
    EXPECT_TRUE(database->GetAllRecords().isEmpty());
    EXPECT_EQ(Pool(), QStringList{QStringLiteral("555")});
}

TEST_F(NewRecord, TheSaveStoresEveryFieldTakesItsNumberFromThePoolAndGoesBack)
{
    // Gives the form a page beneath it, so the save's back navigation has a target.
    OpenPageToLeave();
    QSignalSpy navigated(Navigation::Current(), &Navigation::Navigated);
    database->SaveTexts({QStringLiteral("555"), QStringLiteral("556")});
    Open();
    Fill();
    // The stored choices are one above the view model's values: ChoiceA 0 is saved as 1, and
    // ChoiceB's default 2 as 3. Lookup4 index 1 is saved as id 2.
    vm->SetNumberA(5);
    vm->SetChoiceA(0);
    vm->SetSelectedLookup2Index(0);
    vm->SetSelectedLookup4Index(1);
    vm->SetNoteText(QStringLiteral("Side door"));
    const QDateTime saveTime = Now.addSecs(600);
    // The clock moves ten minutes, so SavedAt takes the save time while RecordDate keeps the
    // opening time.
    Clock::SetFixedNow(saveTime);
    quicktest::Await(vm->SaveAsync());

    ASSERT_EQ(database->GetAllRecords().size(), 1);
    const RecordRow saved = database->GetAllRecords().first();
    EXPECT_EQ(saved.Number, QStringLiteral("555"));
    EXPECT_EQ(saved.ParentId, 7);
    EXPECT_EQ(saved.TextA, QStringLiteral("Royal Mill Bakery"));
    EXPECT_EQ(saved.TextB, QStringLiteral("Harbourside"));
    EXPECT_EQ(saved.Lookup0Id, 6);
    EXPECT_EQ(saved.TextC, QStringLiteral("12 Mill Lane"));
    EXPECT_EQ(saved.TextD, QStringLiteral("Harbour district"));
    EXPECT_EQ(saved.ChoiceA, 1);
    EXPECT_EQ(saved.Lookup1Id, 3);
    EXPECT_EQ(saved.NumberA, 5);
    EXPECT_EQ(saved.ChoiceB, 3);
    EXPECT_EQ(saved.Lookup2Id, 21);
    EXPECT_EQ(saved.Lookup3Id, 2101);
    EXPECT_EQ(saved.Lookup4Id, 2);
    EXPECT_EQ(saved.NoteText, QStringLiteral("Side door"));
    // Lookups and numbers the form never set are stored as 0, not as empty.
    EXPECT_EQ(saved.Lookup5Id, std::optional<qint32>(0));
    EXPECT_EQ(saved.Lookup6Id, std::optional<qint32>(0));
    EXPECT_EQ(saved.NumberB, std::optional<qint32>(0));
    EXPECT_EQ(saved.UserId, AppSettings::UserId());
    EXPECT_EQ(saved.RecordDate, Now); // the form's opening
    EXPECT_FALSE(saved.RecordDate2.has_value());
    EXPECT_EQ(saved.LocalNumber, vm->LocalNumber());
    EXPECT_EQ(saved.SavedAt, saveTime);
    EXPECT_FALSE(saved.IsUploaded);
    // The save took the shown number 555; 556 stays for the next record.
    EXPECT_EQ(Pool(), QStringList{QStringLiteral("556")});
    ASSERT_EQ(navigated.size(), 1);
    EXPECT_EQ(navigated.first().first().toString(), Routes::BackRoute);

    // Saved once, the row is updated by later saves, never added again.
    vm->SetTextB(QStringLiteral("Old Town"));
    // After another navigation, the same form saves again. It must update its row, keep 555 and
    // take nothing more from the pool.
    GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, QStringLiteral("x")));
    quicktest::Await(vm->SaveAsync());
    ASSERT_EQ(database->GetAllRecords().size(), 1);
    EXPECT_EQ(database->GetAllRecords().first().TextB, QStringLiteral("Old Town"));
    EXPECT_EQ(database->GetAllRecords().first().Number, QStringLiteral("555"));
    EXPECT_EQ(Pool(), QStringList{QStringLiteral("556")});
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(NewRecord, ASaveRightAfterAParentPickStoresTheParentAndItsTexts)
{
    OpenPageToLeave();
    Open();
    vm->SetSelectedLookup1Index(0);
    // The parent read queues behind the held reader, so the save below runs while the pick is
    // still pending.
    HeldReader hold; // the parent's read waits behind it
    vm->SetRecordKey(QStringLiteral("7"));
    vm->SaveCommand();
    // Nothing is stored while the parent read is held.
    EXPECT_TRUE(database->GetAllRecords().isEmpty());
    hold.Release();

    // The save waits for the pick to finish, so the row carries the parent and its texts, not
    // empty ones.
    ASSERT_TRUE(quicktest::WaitFor([&] { return database->GetAllRecords().size() == 1; }));
    const RecordRow saved = database->GetAllRecords().first();
    EXPECT_EQ(saved.ParentId, 7);
    EXPECT_EQ(saved.TextA, QStringLiteral("Royal Mill Bakery"));
    EXPECT_EQ(saved.TextB, QStringLiteral("Harbourside"));
    EXPECT_EQ(saved.TextC, QStringLiteral("12 Mill Lane"));
    EXPECT_EQ(saved.TextD, QStringLiteral("Harbour district"));
    EXPECT_EQ(saved.Lookup0Id, 6);
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(NewRecord, ASaveBeforeThePoolAnsweredStoresNoNumberAndTheLateNumberStaysInThePool)
{
    OpenPageToLeave();
    // Every server answer is delayed 1.5 s, so the pool refill is still running when the save
    // happens.
    server->InjectFault(QStringLiteral("/api/"), Fault::Delay, 1500);
    // Built directly rather than through Open, which would wait for the pool fill.
    vm = std::make_unique<NewRecordViewModel>();
    ASSERT_TRUE(vm->IsFillingFromPool());
    Fill();
    quicktest::Await(vm->SaveAsync());
    // Waits up to ten seconds for the late reserve answer.
    ASSERT_TRUE(quicktest::WaitFor([&] { return !vm->IsFillingFromPool(); }, 10000));

    ASSERT_EQ(database->GetAllRecords().size(), 1);
    const RecordRow saved = database->GetAllRecords().first();
    EXPECT_TRUE(saved.Number.isNull());
    // The unnumbered row shows the same local text as the form.
    EXPECT_EQ(saved.NumberText(), vm->NumberText());
    EXPECT_TRUE(vm->NumberText().startsWith(Formats::LocalNumberPrefix));
    EXPECT_EQ(Pool().size(), 1); // the server's number waits for the next record
}

TEST_F(NewRecord, EntriesWaitUnderTheLocalNumberUntilTheSaveGivesThemTheNumber)
{
    OpenPageToLeave();
    QSignalSpy navigated(Navigation::Current(), &Navigation::Navigated);
    database->SaveTexts({QStringLiteral("777")});
    Open();
    const qint32 local = vm->LocalNumber();
    quicktest::Await(vm->OpenEntriesAsync());
    // The entries page gets id 0, may add entries and receives the form's local number.
    EXPECT_EQ(navigated.last().first().toString(),
              QStringLiteral("recordentries?id=0&CanAddEntries=True&local=%1").arg(local));
    auto* entries = Top<RecordEntriesViewModel>();
    ASSERT_NE(entries, nullptr);
    ASSERT_TRUE(Settled(entries));
    entries->SetEntryText(QStringLiteral("Called, no answer"));
    entries->AddEntryCommand();
    ASSERT_EQ(database->GetEntriesByRecordLocalNumber(local).size(), 1);
    // An entry added before the save waits under the no-number marker.
    EXPECT_EQ(database->GetEntriesByRecordLocalNumber(local).first().RecordNumber, Formats::NoNumberMarker);
    GoTo(Routes::BackRoute);

    Fill();
    quicktest::Await(vm->SaveAsync());
    // The save renumbers the waiting entry to the pool number 777.
    const QList<RecordEntryRow> numbered = database->GetEntriesByRecordNumber(QStringLiteral("777"));
    ASSERT_EQ(numbered.size(), 1);
    EXPECT_EQ(numbered.first().Text, QStringLiteral("Called, no answer"));
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(NewRecord, AFormClosedWithoutASaveDeletesItsWaitingEntries)
{
    Open();
    const qint32 local = vm->LocalNumber();
    // One entry belongs to this form. The other uses a local number 100 higher that this form does
    // not own.
    for (qint32 localNumber : {local, local + 100}) {
        RecordEntryRow entry;
        entry.RecordNumber = Formats::NoNumberMarker;
        entry.RecordLocalNumber = localNumber;
        entry.Text = QStringLiteral("Waiting");
        database->InsertEntry(entry);
    }
    // Destroying an unsaved form deletes only the entries under its own local number.
    vm.reset();
    EXPECT_TRUE(database->GetEntriesByRecordLocalNumber(local).isEmpty());
    EXPECT_EQ(database->GetEntriesByRecordLocalNumber(local + 100).size(), 1); // another form's
}

// The shown pool number was taken meanwhile: the save takes the pool's next one (or none, for
// the upload to number), the waiting entries follow, and the form shows what it saved under.
TEST_F(NewRecord, ASaveWhoseShownNumberWasTakenTakesTheNextOrNoneAndShowsIt)
{
    const struct
    {
        std::vector<const char*> poolAfterTaking;
        const char* saved; // nullptr: unnumbered
    } cases[] = {{{"889"}, "889"}, {{}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "none");
        // Each round starts with an empty pool, then holds only 888.
        database->DeletePoolNumbers(database->GetNumberPool());
        database->SaveTexts({QStringLiteral("888")});
        OpenPageToLeave();
        Open();
        ASSERT_EQ(vm->RecordNumber(), QStringLiteral("888"));
        Fill();
        RecordEntryRow entry;
        entry.RecordNumber = Formats::NoNumberMarker;
        entry.RecordLocalNumber = vm->LocalNumber();
        entry.Text = QStringLiteral("Waiting");
        database->InsertEntry(entry);
        database->RemovePoolNumber(QStringLiteral("888")); // another record took it meanwhile
        // The first case refills the pool with 889; the second leaves it empty.
        for (const char* number : c.poolAfterTaking)
            database->SaveTexts({QString::fromLatin1(number)});

        quicktest::Await(vm->SaveAsync());
        ASSERT_TRUE(vm->SavedRow().has_value());
        EXPECT_TRUE(Alerts().isEmpty());
        const auto stored = database->GetRecordByLocalNumber(vm->LocalNumber());
        ASSERT_TRUE(stored);
        const QString entryNumber = database->GetEntriesByRecordLocalNumber(vm->LocalNumber()).first().RecordNumber;
        if (c.saved) {
            EXPECT_EQ(stored->Number, QLatin1String(c.saved));
            EXPECT_EQ(entryNumber, QLatin1String(c.saved));
            // 889 is padded to nine digits behind the server prefix.
            EXPECT_EQ(vm->NumberText(), Formats::ServerNumberPrefix + QStringLiteral("000000889"));
        } else {
            EXPECT_TRUE(stored->Number.isNull());
            EXPECT_EQ(entryNumber, Formats::NoNumberMarker);
            EXPECT_TRUE(vm->NumberText().startsWith(Formats::LocalNumberPrefix));
        }
        // In both cases the pool ends empty, because 889 was taken by the save.
        EXPECT_TRUE(database->GetNumberPool().isEmpty());
        // The next case starts without a form, records or entries.
        vm.reset();
        database->ClearTable<RecordRow>();
        database->ClearTable<RecordEntryRow>();
    }
}

// Limits count UTF-16 units: a character that does not fit whole is dropped whole, also when
// a field's own limit left half of it.
TEST_F(NewRecord, ALimitedTextIsNeverCutInsideACharacter)
{
    Open();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x99\x82"); // two UTF-16 units
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> set;
        std::function<QString()> get;
        int limit;
    };
    const Case cases[] = {
        {"TextA", [&](const QString& t) { vm->SetTextA(t); }, [&] { return vm->TextA(); }, 60},
        {"TextB", [&](const QString& t) { vm->SetTextB(t); }, [&] { return vm->TextB(); }, 60},
        {"TextC", [&](const QString& t) { vm->SetTextC(t); }, [&] { return vm->TextC(); }, 35},
        {"TextD", [&](const QString& t) { vm->SetTextD(t); }, [&] { return vm->TextD(); }, 60},
        {"Note", [&](const QString& t) { vm->SetNoteText(t); }, [&] { return vm->NoteText(); }, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // limit−2 units plus the two-unit character land exactly on the limit. For a limit of 60:
        // 58 + 2 = 60, which fits.
        const QString fits(c.limit - 2, QLatin1Char('x'));
        const QString oneShort(c.limit - 1, QLatin1Char('x'));
        c.set(fits + emoji);
        EXPECT_EQ(c.get(), fits + emoji);
        c.set(oneShort + emoji); // one unit over
        EXPECT_EQ(c.get(), oneShort);
        // A lone first unit of the pair, as a field's own limit may leave it, is dropped too.
        c.set(oneShort + emoji.at(0)); // what a field's own limit keeps
        EXPECT_EQ(c.get(), oneShort);
        c.set(oneShort + emoji + QStringLiteral("more"));
        EXPECT_EQ(c.get(), oneShort);
    }
    // A limit of 1 cannot hold the two-unit character, so nothing is kept; text under the limit
    // comes back whole.
    EXPECT_EQ(Formats::CutText(emoji, 1), QString());
    EXPECT_EQ(Formats::CutText(QStringLiteral("abc"), 5), QStringLiteral("abc"));
}

TEST_F(NewRecord, TheLookup5QuestionNamesTheReservedNumber)
{
    database->SaveTexts({QStringLiteral("123")});
    Open();
    // Records the scrolls that the selection handling asks for.
    auto controls = std::make_shared<RecordingControls>();
    // Selecting item 0 asks a confirm question that names the reserved pool number 123 as
    // "N-000000123".
    vm->OnSelectionChanged(0, controls);
    // Waits for the requested scroll, so the dialog and field checks see the finished handling.
    ASSERT_TRUE(quicktest::WaitFor([&] { return !controls->scrolls.isEmpty(); }));
    EXPECT_EQ(dialogs.CallsOf(Kind::Confirm).first().message,
              FormTexts::ConfirmTextBefore + QStringLiteral("N-000000123") + FormTexts::ConfirmTextAfter);
    // The answered question sets Lookup5 to 1 and RecordDate2 to now, and swaps section B for
    // section C.
    EXPECT_EQ(IdOr0(vm->SelectedLookup5()), 1);
    EXPECT_EQ(vm->RecordDate2(), Now);
    EXPECT_EQ(vm->TextG(), QStringLiteral("05.03.2024"));
    EXPECT_FALSE(vm->ShowSectionB());
    EXPECT_TRUE(vm->ShowSectionC());
}

} // namespace
