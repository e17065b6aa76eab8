/*
 * Drives the record edit form's view model through a fixture that opens it on rows stored in a
 * test database. The tests cover loading by key and key kind, how choices pick subsets and child
 * items, the ordered save checks, what a save writes, the confirmed Lookup5 choice with its
 * scroll, and navigation to pick lists and entries. Each test stores rows with StoreOne, opens the
 * form with Open, and drives setters or commands. It then reads the model's properties, the stored
 * rows and the dialog calls the fixture records. HeldReader and HeldDialogService keep a read or a
 * question waiting so a test can act meanwhile.
 */
#include "RecordFormSupport.h"

#include "features/records/PickListViewModel.h"
#include "features/records/RecordEditViewModel.h"
#include "features/records/RecordEntriesViewModel.h"

#include <QFile>

namespace {

using namespace formtest;

// Adds to the opened-form fixture a way to read a row back by RowId after the form has acted.
class RecordEdit : public OpenedForm<RecordEditViewModel>
{
protected:
    // Scans every stored record for the same RowId and returns std::nullopt once the row is
    // deleted, so callers that dereference the result assume it still exists.
    std::optional<RecordRow> Reread(const RecordRow& row)
    {
        for (const RecordRow& stored : database->GetAllRecords()) {
            if (stored.RowId == row.RowId)
                return stored;
        }
        return std::nullopt;
    }
};

TEST_F(RecordEdit, TheKindValueLoadsTakesALookup0ItemOrIsOnlyKept)
{
    // A downloaded row, numbered 100001, that the "True" kind finds by its number.
    StoreOne(Complete());
    // A second row with no number and local number 15, which the "false" kind finds by that local
    // number.
    RecordRow local = Complete(std::nullopt, 15);
    local.TextA = QStringLiteral("Local one");
    StoreOne(local);
    struct Case
    {
        const char* key;
        const char* kind;
        QString textA;
        QString lookup0Text;
        qint32 lookup0Id;
    };
    // The kind is matched without case for true and false, while "yes" and "" load nothing. Key
    // "0" with a numeric kind sets only Lookup0 and loads no row. None of these cases raises an
    // alert, including number 100001 with kind "0".
    const Case cases[] = {
        {"100001", "True", "Window cleaning", "Retail", 5},
        {"100001", "TRUE", "Window cleaning", "Retail", 5},
        {"15", "false", "Local one", "Retail", 5},
        {"15", "False", "Local one", "Retail", 5},
        {"100001", "0", {}, {}, 0},
        {"0", "6", {}, "Wholesale", 6}, // the simple pick list's answer
        {"100001", "yes", {}, {}, 0},
        {"100001", "", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.kind);
        Open(QString::fromLatin1(c.key), QString::fromLatin1(c.kind));
        EXPECT_EQ(vm->RecordKeyKind(), QString::fromLatin1(c.kind));
        EXPECT_EQ(vm->TextA(), c.textA);
        // A null expected TextA marks "nothing loaded", so IsLoaded must follow it in every case.
        EXPECT_EQ(vm->IsLoaded(), !c.textA.isNull());
        EXPECT_EQ(vm->Lookup0Text(), c.lookup0Text);
        EXPECT_EQ(vm->Lookup0Id(), c.lookup0Id);
    }
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RecordEdit, AKeyThatNamesNoRowLoadsNothingWithOneAlert)
{
    StoreOne(Complete()); // a downloaded row: local number 0
    struct Case
    {
        const char* key;
        const char* kind;
        bool alerted;
    };
    // Only keys that name no row alert. Key "0" under "false" matches nothing even though the
    // stored row has local number 0, and an empty key under "True" is also taken as no key at all;
    // both stay silent.
    const Case cases[] = {
        {"abc", "false", true}, // not a local number: never "any downloaded row"
        {"-3", "false", true},
        {"999", "false", true},
        {"999999", "True", true},
        {"0", "false", false},
        {"", "True", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.kind);
        // Cleared per case so each case's alerts are counted alone.
        dialogs.calls.clear();
        Open(QString::fromLatin1(c.key), QString::fromLatin1(c.kind));
        EXPECT_FALSE(vm->IsLoaded());
        EXPECT_TRUE(vm->TextA().isNull());
        EXPECT_EQ(Alerts(), c.alerted ? QStringList{FormTexts::RecordNotFound} : QStringList{});
    }
}

TEST_F(RecordEdit, ASaveTappedWhileAKeyThatNamesNoRowIsReadAlertsOnlyOnceTheLoadFoundNone)
{
    HeldReader hold;
    // The false argument opens without waiting for the load, so the held reader keeps the form
    // awaiting its record.
    Open(QStringLiteral("999999"), Routes::ByNumberTextKind, false);
    EXPECT_TRUE(vm->AwaitsRecord());
    // The save tapped now waits for the load rather than alerting at once.
    vm->SaveCommand();
    EXPECT_TRUE(Alerts().isEmpty());
    hold.Release();

    // After the release the load fails first, and then the waiting save fails for the same reason,
    // giving two identical alerts.
    ASSERT_TRUE(quicktest::WaitFor([&] { return Alerts().size() == 2; }));
    EXPECT_EQ(Alerts(), QStringList(2, FormTexts::RecordNotFound)); // the load's, then the save's
    EXPECT_FALSE(vm->AwaitsRecord());
}

// With the stored ChoiceB giving index 0, the marker subset 11 to 13 shows and the row's own item
// 11 is kept. Its children 1101 and 1102 follow, with the row's child 1102 chosen.
TEST_F(RecordEdit, TheLoadCopiesEveryFieldAndChoosesTheRowsItems)
{
    const RecordRow row = StoreOne(Complete());
    Open(row);

    ASSERT_TRUE(vm->IsLoaded());
    EXPECT_EQ(vm->Title(), RecordEditViewModel::FormTitle);
    EXPECT_EQ(vm->ChoiceA(), 1);
    EXPECT_EQ(vm->ChoiceB(), 0);
    EXPECT_EQ(Ids<LookupCRow>(vm->Lookup2Subset()), (QList<qint32>{11, 12, 13})); // no preferred item chosen
    EXPECT_EQ(IdOr0(vm->SelectedLookup1()), 2);
    EXPECT_EQ(vm->SelectedLookup1Index(), 1);
    EXPECT_EQ(vm->ParentText(), QStringLiteral("4101"));
    EXPECT_EQ(vm->ParentId(), 7);
    EXPECT_EQ(vm->TextA(), QStringLiteral("Window cleaning"));
    EXPECT_EQ(vm->TextB(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(vm->Lookup0Text(), QStringLiteral("Retail"));
    EXPECT_EQ(vm->Lookup0Id(), 5);
    EXPECT_EQ(vm->TextC(), QStringLiteral("+1 555 2001"));
    EXPECT_EQ(vm->TextD(), QStringLiteral(""));
    EXPECT_EQ(vm->TextF(), QStringLiteral("01.05.2024 09:00"));
    // The number 100001 is shown as "N-" followed by the number padded to ten digits.
    EXPECT_EQ(vm->NumberText(), QStringLiteral("N-0000100001"));
    EXPECT_EQ(vm->NumberA(), 12);
    EXPECT_EQ(vm->NumberB(), 0); // none stored
    EXPECT_EQ(IdOr0(vm->SelectedLookup2()), 11);
    EXPECT_EQ(vm->SelectedLookup2Index(), 0);
    EXPECT_EQ(Ids<LinkTripleRow>(vm->Lookup3Items()), (QList<qint32>{1101, 1102}));
    EXPECT_EQ(IdOr0(vm->SelectedLookup3()), 1102); // the row's own child
    EXPECT_EQ(vm->SelectedLookup3Index(), 1);
    EXPECT_EQ(vm->SelectedLookup4Index(), 1);
    EXPECT_TRUE(vm->ShowSectionA());
    EXPECT_EQ(vm->NoteText(), QStringLiteral("Ring twice"));
    // No Lookup5 or Lookup6 item is stored, so both read -1 and sections B and C stay closed.
    EXPECT_EQ(vm->SelectedLookup5Index(), -1);
    EXPECT_EQ(vm->SelectedLookup6Index(), -1);
    EXPECT_FALSE(vm->ShowSectionB());
    EXPECT_FALSE(vm->ShowSectionC());
    EXPECT_TRUE(vm->TextG().isNull());
    EXPECT_FALSE(vm->RecordDate2().has_value());
    EXPECT_TRUE(Alerts().isEmpty());
}

// Lookup5 item 2 opens sections B and C, and item 1 opens C alone. No item, or the unknown 9,
// opens neither. Stored values open their sections without asking for confirmation.
TEST_F(RecordEdit, AStoredLookup5ItemIsDatedAtOpeningAndOpensItsSectionsWithoutAQuestion)
{
    struct Case
    {
        std::optional<qint32> lookup5Id;
        bool sectionB;
        bool sectionC;
    };
    const Case cases[] = {{2, true, true}, {1, false, true}, {std::nullopt, false, false}, {9, false, false}};
    const QDateTime stored(QDate(2024, 2, 1), QTime(8, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookup5Id.value_or(-1));
        RecordRow row = Complete();
        // A distinct number per case (20002, 20001, 20000, 20009) makes each StoreOne add a new
        // row.
        row.Number = QStringLiteral("2000%1").arg(c.lookup5Id.value_or(0));
        row.Lookup5Id = c.lookup5Id;
        row.RecordDate2 = stored;
        Open(StoreOne(row));
        EXPECT_EQ(vm->ShowSectionB(), c.sectionB);
        EXPECT_EQ(vm->ShowSectionC(), c.sectionC);
        // When section C opens, TextG shows the fixture's Now as a date and RecordDate2 is
        // restamped to Now; otherwise TextG stays null and the stored time is kept.
        EXPECT_EQ(vm->TextG(), c.sectionC ? QStringLiteral("05.03.2024") : QString());
        EXPECT_EQ(vm->RecordDate2(), c.sectionC ? Now : stored);
    }
    EXPECT_TRUE(dialogs.CallsOf(Kind::Confirm).isEmpty());
}

// A ParentId that names no parent stops the load after ChoiceA is read. TextA and the number are
// never filled, and a save is refused with the parent alert.
TEST_F(RecordEdit, AMissingParentEndsTheLoadAndTheFormNeverWrites)
{
    RecordRow row = Complete();
    row.ParentId = 99;
    row = StoreOne(row);
    Open(row);

    EXPECT_EQ(Alerts(), QStringList{FormTexts::ParentNotFound});
    // ParentText falls back to "0" when the parent is missing.
    EXPECT_EQ(vm->ParentText(), QStringLiteral("0"));
    EXPECT_EQ(vm->ChoiceA(), 1); // read before the parent
    EXPECT_TRUE(vm->TextA().isNull());
    EXPECT_TRUE(vm->NumberText().isNull());
    EXPECT_FALSE(vm->IsLoaded());

    // The record is on screen: the refusal names what is missing, its parent.
    dialogs.calls.clear();
    quicktest::Await(vm->SaveAsync());
    EXPECT_EQ(Alerts(), QStringList{FormTexts::ParentNotFound});
    // A write would clear IsUploaded, as the save tests show, so a row still marked uploaded
    // proves nothing was written.
    EXPECT_TRUE(Reread(row)->IsUploaded);

    // ParentId 0 means "no parent" rather than a missing one: this second row loads fully.
    RecordRow orphan = Complete(QStringLiteral("100002"));
    orphan.ParentId = 0;
    Open(StoreOne(orphan));
    EXPECT_EQ(vm->ParentText(), QStringLiteral("0"));
    EXPECT_TRUE(vm->IsLoaded());
}

// Ids that match no item are turned into empty values instead of failing the load.
TEST_F(RecordEdit, StaleIdsGiveEmptyValuesNotCrashes)
{
    RecordRow row = Complete();
    row.Lookup0Id = 77;
    row.Lookup1Id = 9;
    row.ChoiceB = 0; // below 1: no subset to look in
    row.Lookup4Id = 9;
    Open(StoreOne(row));

    ASSERT_TRUE(vm->IsLoaded());
    EXPECT_EQ(vm->Lookup0Text(), QStringLiteral(""));
    // The unknown Lookup0 id 77 reads back as id 0 with empty text.
    EXPECT_EQ(vm->Lookup0Id(), 0);
    EXPECT_EQ(vm->SelectedLookup1Index(), -1);
    // Stored choices run one above the form's index: stored 1 shows index 0, so the stored 0 reads
    // as -1 and selects no subset.
    EXPECT_EQ(vm->ChoiceB(), -1);
    EXPECT_EQ(vm->Lookup2Subset()->Count(), 0);
    EXPECT_FALSE(vm->SelectedLookup2());
    EXPECT_EQ(vm->Lookup3Items()->Count(), 0);
    EXPECT_FALSE(vm->SelectedLookup4());
    EXPECT_FALSE(vm->ShowSectionA());
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RecordEdit, ChoiceBSwitchesTheSubsetByItsSizeAndChoosesWithinIt)
{
    struct Step
    {
        int choiceB;
        QList<qint32> subset;
        qint32 lookup2;
        qint32 lookup3;
    };
    const QList<qint32> marker{11, 12, 13};
    const QList<qint32> rest{21, 22, 23, 24, 25};
    // Each run stores a row with its own number (for example 30003 for stored ChoiceB 3), opens
    // it, and then checks the subset, Lookup2 item and Lookup3 child after each SetChoiceB.
    const auto run = [&](qint32 storedChoiceB, qint32 lookup2, qint32 lookup3, const QList<Step>& steps) {
        RecordRow row = Complete(QStringLiteral("3000%1").arg(storedChoiceB));
        row.ChoiceB = storedChoiceB;
        row.Lookup2Id = lookup2;
        row.Lookup3Id = lookup3;
        Open(StoreOne(row));
        for (const Step& step : steps) {
            SCOPED_TRACE(QStringLiteral("stored %1, then %2").arg(storedChoiceB).arg(step.choiceB).toStdString());
            vm->SetChoiceB(step.choiceB);
            EXPECT_EQ(Ids<LookupCRow>(vm->Lookup2Subset()), step.subset);
            EXPECT_EQ(IdOr0(vm->SelectedLookup2()), step.lookup2);
            // The expected index is the item's place in the shown subset, or -1 when no item is
            // chosen.
            EXPECT_EQ(vm->SelectedLookup2Index(), step.lookup2 ? step.subset.indexOf(step.lookup2) : -1);
            EXPECT_EQ(IdOr0(vm->SelectedLookup3()), step.lookup3);
        }
    };
    // From the rest: 1 keeps it, 0 shows the marker items and the preferred one; back to 2
    // the item and its child are dropped; the row's own child comes back only for its item.
    run(3, 21, 2102,
        {{2, rest, 21, 2102},
         {1, rest, 21, 2102},
         {0, marker, 12, 1201},
         {2, rest, 0, 0},
         {1, rest, 0, 0},
         {0, marker, 12, 1201},
         {-1, marker, 12, 1201}});
    // The load's marker subset keeps the row's item (no preferred choice at loading).
    run(1, 11, 1102, {{0, marker, 11, 1102}, {2, rest, 0, 0}, {0, marker, 12, 1201}});
}

TEST_F(RecordEdit, OnlyTheSubsetsSizeTellsWhichOneShows)
{
    // The marker group now holds five items, the same count as the rest group 21 to 25.
    StoreItems<LookupC>({{11, "Site A"}, {12, "Site B remote"}, {13, "Site C"}, {14, "Site D"}, {15, "Site E"},
                         {21, "Installation"}, {22, "Maintenance"}, {23, "Complaint"}, {24, "Quote"}, {25, "Training"}});
    RecordRow row = Complete();
    row.ChoiceB = 2;
    row.Lookup2Id = 21;
    Open(StoreOne(row));
    // Index 0 shows the marker items and picks the preferred item 12.
    vm->SetChoiceB(0);
    EXPECT_EQ(Ids<LookupCRow>(vm->Lookup2Subset()), (QList<qint32>{11, 12, 13, 14, 15}));
    EXPECT_EQ(IdOr0(vm->SelectedLookup2()), 12);
    vm->SetChoiceB(2); // five items count as the rest: the marker items stay on show
    EXPECT_EQ(Ids<LookupCRow>(vm->Lookup2Subset()), (QList<qint32>{11, 12, 13, 14, 15}));
    EXPECT_EQ(IdOr0(vm->SelectedLookup2()), 12);
}

// Choosing a Lookup2 item reloads its children as Lookup3 items and picks one child, as the steps
// below trace.
TEST_F(RecordEdit, AChosenLookup2ItemOffersItsChildrenAndChoosesOne)
{
    Open(StoreOne(Complete()));
    struct Step
    {
        int index;
        QList<qint32> children;
        qint32 child;
    };
    const Step steps[] = {
        {2, {}, 0},                 // no children: the old child has left with the others
        {0, {1101, 1102}, 1102},    // the row's own item while no child is chosen: its child
        {1, {1201, 1202}, 1201},    // another item: the first child
        {0, {1101, 1102}, 1101},    // a child was chosen: the first child
        {-1, {1101, 1102}, 1101},   // none: the children stay
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        // The index reads back unchanged, -1 included.
        vm->SetSelectedLookup2Index(step.index);
        EXPECT_EQ(vm->SelectedLookup2Index(), step.index);
        EXPECT_EQ(Ids<LinkTripleRow>(vm->Lookup3Items()), step.children);
        EXPECT_EQ(IdOr0(vm->SelectedLookup3()), step.child);
        // The child's index is its place among the children, or -1 when no child is chosen.
        EXPECT_EQ(vm->SelectedLookup3Index(), step.child ? step.children.indexOf(step.child) : -1);
    }
}

// Of the three Lookup4 items, only index 1 opens section A. Indexes outside 0 to 2 read back as
// -1.
TEST_F(RecordEdit, Lookup4OpensSectionAOnlyForItsItem)
{
    Open(StoreOne(Complete()));
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {7, false}};
    for (const auto& [index, open] : cases) {
        SCOPED_TRACE(index);
        vm->SetSelectedLookup4Index(index);
        EXPECT_EQ(vm->ShowSectionA(), open);
        EXPECT_EQ(vm->SelectedLookup4Index(), index <= 2 ? index : -1);
    }
    EXPECT_EQ(vm->NoteText(), QStringLiteral("Ring twice")); // hiding keeps the note
}

// The save checks run in a fixed order and stop at the first failure: TextA, TextB, Lookup0, TextC
// or TextD, and Lookup1. Lookup6 and then NumberB are checked only while section B is open. Each
// case breaks one check, and the first case also breaks later ones.
TEST_F(RecordEdit, TheFirstFailingCheckAloneIsAlertedAndNothingIsWritten)
{
    const RecordRow row = StoreOne(Complete());
    // Choosing Lookup5 item 2 opens section B, which makes Lookup6 and NumberB required.
    const auto openSectionB = [](RecordEditViewModel* form) {
        form->SetSelectedLookup5(RecordFormViewModel::FindById<LookupERow>(form->Lookup5Items(), 2));
    };
    const std::pair<std::function<void(RecordEditViewModel*)>, QString> cases[] = {
        {[](RecordEditViewModel* form) {
             form->SetTextA(QString());
             form->SetTextB(QString());
             // Key "0" with a numeric kind is the simple pick list's answer, so kind "77" sets
             // Lookup0 to an id that no longer exists.
             form->SetRecordKey(QStringLiteral("0"));
             // Each pick must settle before the next change, so the last one applied is the one
             // the save sees.
             EXPECT_TRUE(Settled(form));
             form->SetRecordKeyKind(QStringLiteral("77")); // an item that is gone
             EXPECT_TRUE(Settled(form));
         },
         FormTexts::TextAMissing},
        {[](RecordEditViewModel* form) { form->SetTextB(QStringLiteral("")); }, FormTexts::TextBMissing},
        {[](RecordEditViewModel* form) { form->SetRecordKeyKind(QStringLiteral("77")); }, FormTexts::Lookup0Missing},
        {[](RecordEditViewModel* form) {
             form->SetTextC(QString());
             form->SetTextD(QStringLiteral(""));
         },
         FormTexts::TextCOrDMissing},
        {[](RecordEditViewModel* form) { form->SetSelectedLookup1Index(-1); }, FormTexts::Lookup1Missing},
        {openSectionB, FormTexts::Lookup6Missing},
        {[&](RecordEditViewModel* form) {
             openSectionB(form);
             form->SetSelectedLookup6Index(0);
         },
         FormTexts::NumberBMissing},
    };
    for (const auto& [change, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        Open(row);
        change(vm.get());
        // The save must not start while a pick's read is still pending.
        ASSERT_TRUE(Settled(vm.get()));
        dialogs.calls.clear();
        quicktest::Await(vm->SaveAsync());
        // Exactly one alert proves that later failing checks are never reported.
        ASSERT_EQ(dialogs.CallsOf(Kind::Alert).size(), 1);
        EXPECT_EQ(dialogs.CallsOf(Kind::Alert).first().message, message);
        EXPECT_EQ(dialogs.CallsOf(Kind::Alert).first().title, FormTexts::AlertTitle);
        EXPECT_TRUE(Reread(row)->IsUploaded);
        // An unchanged SavedAt together with IsUploaded shows the row was never touched.
        EXPECT_EQ(Reread(row)->SavedAt, row.SavedAt);
    }
}

// Either TextC or TextD is enough, a TextA of spaces counts as given, and NumberB fails only at
// zero, so a negative value passes.
TEST_F(RecordEdit, ChecksPassForOneOfTextCAndDSpacesAndAnyNumberBButZero)
{
    OpenPageToLeave();
    const std::pair<const char*, std::function<void(RecordEditViewModel*)>> cases[] = {
        {"TextD only", [](RecordEditViewModel* form) {
             form->SetTextC(QStringLiteral(""));
             form->SetTextD(QStringLiteral("ann@lee.example"));
         }},
        {"spaces", [](RecordEditViewModel* form) { form->SetTextA(QStringLiteral("   ")); }},
        {"negative NumberB", [](RecordEditViewModel* form) {
             form->SetSelectedLookup5(RecordFormViewModel::FindById<LookupERow>(form->Lookup5Items(), 2));
             form->SetSelectedLookup6Index(1);
             form->SetNumberB(-4);
         }},
    };
    // Incremented before use, this gives rows 400001, 400002 and 400003, one per case.
    int number = 400000;
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const RecordRow row = StoreOne(Complete(QString::number(++number)));
        Open(row);
        change(vm.get());
        // Navigates to the edit route first, as the app does, so the save's navigation back starts
        // from a page.
        GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, QStringLiteral("x")));
        quicktest::Await(vm->SaveAsync());
        EXPECT_TRUE(Alerts().isEmpty());
        // A cleared IsUploaded shows the save wrote the row.
        EXPECT_FALSE(Reread(row)->IsUploaded);
    }
}

TEST_F(RecordEdit, ASaveWritesEveryFieldIntoTheLoadedRowAndGoesBack)
{
    OpenPageToLeave();
    QSignalSpy navigated(Navigation::Current(), &Navigation::Navigated);
    struct Case
    {
        std::optional<QString> number;
        qint32 localNumber;
    };
    // The cases cover a local row with a null number, a local row with an empty number, and a
    // downloaded row with local number 0.
    const Case cases[] = {{std::nullopt, 42}, {QStringLiteral(""), 43}, {QStringLiteral("100001"), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localNumber);
        RecordRow row = Complete(c.number, c.localNumber);
        row.ChoiceA = 7;
        // Along with ChoiceA 7, this is clamped on save: ChoiceA is written as 2 and ChoiceB as 3.
        row.ChoiceB = 5; // outside the options: stored back as the last one
        row.Lookup2Id = 21;
        row.Lookup3Id = 2102;
        row.UploadedAt = QDateTime(QDate(2024, 5, 3), QTime(11, 0));
        row = StoreOne(row);
        Open(row);
        GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, QStringLiteral("x")));
        navigated.clear();
        quicktest::Await(vm->SaveAsync());

        const std::optional<RecordRow> saved = Reread(row);
        ASSERT_TRUE(saved);
        // QString compares null equal to empty, so null-ness is checked on its own to prove a null
        // number is not written back as "".
        EXPECT_EQ(saved->Number.isNull(), row.Number.isNull());
        EXPECT_EQ(saved->Number, row.Number);
        for (auto field : {&Record::TextA, &Record::TextB, &Record::TextC, &Record::TextD, &Record::NoteText})
            EXPECT_EQ((*saved).*field, row.*field);
        // The stored TextD is empty, not null, and must stay so.
        EXPECT_FALSE(saved->TextD.isNull());
        for (auto field : {&Record::ParentId, &Record::Lookup0Id, &Record::Lookup1Id, &Record::NumberA,
                           &Record::Lookup2Id, &Record::Lookup3Id, &Record::Lookup4Id, &Record::UserId})
            EXPECT_EQ((*saved).*field, row.*field);
        EXPECT_EQ(saved->ChoiceA, 2);
        EXPECT_EQ(saved->ChoiceB, 3);
        // With section B and C closed, Lookup5, Lookup6 and NumberB are written as 0 rather than
        // left empty, while RecordDate2 stays empty.
        EXPECT_EQ(saved->Lookup5Id, std::optional<qint32>(0));
        EXPECT_EQ(saved->Lookup6Id, std::optional<qint32>(0));
        EXPECT_EQ(saved->NumberB, std::optional<qint32>(0));
        EXPECT_EQ(saved->RecordDate, row.RecordDate);
        EXPECT_FALSE(saved->RecordDate2.has_value());
        EXPECT_EQ(saved->LocalNumber, c.localNumber);
        EXPECT_EQ(saved->SavedAt, Now);
        EXPECT_FALSE(saved->IsUploaded);
        // UploadedAt is kept as stored even though IsUploaded is cleared.
        EXPECT_EQ(saved->UploadedAt, row.UploadedAt);
        // The row count equals the case's position plus one (3 for the third case), so each save
        // updated its own row.
        EXPECT_EQ(database->GetAllRecords().size(), qsizetype(&c - cases + 1)); // updated, never added
        ASSERT_EQ(navigated.size(), 1);
        EXPECT_EQ(navigated.first().first().toString(), Routes::BackRoute);
    }
    EXPECT_TRUE(Alerts().isEmpty());
}

// Each change is checked against the row it writes.
TEST_F(RecordEdit, ASaveWritesTheUsersChanges)
{
    OpenPageToLeave();
    const RecordRow row = StoreOne(Complete());
    Open(row);
    vm->SetTextB(QStringLiteral("Bo Berg"));
    // An emptied entry sent as a null string is stored as null.
    vm->SetTextC(QString()); // what QML writes for an emptied entry
    vm->SetTextD(QStringLiteral("bo@berg.example"));
    // Index 0 is written as stored 1, and the later SetChoiceB(2) is written as 3.
    vm->SetChoiceA(0);
    vm->SetNumberA(99);
    vm->SetSelectedLookup1Index(0);
    vm->SetChoiceB(2);
    vm->SetSelectedLookup2Index(1); // 22 of the rest
    // No Lookup4 item is written as 0, which hides section A while keeping its note.
    vm->SetSelectedLookup4Index(-1);
    vm->SetRecordKey(QStringLiteral("8")); // the parent pick list's answer: this form keeps its parent
    EXPECT_TRUE(Settled(vm.get()));
    vm->SetRecordKey(QStringLiteral("0"));
    EXPECT_TRUE(Settled(vm.get()));
    // The simple pick list's answer sets Lookup0 to item 6.
    vm->SetRecordKeyKind(QStringLiteral("6"));
    EXPECT_TRUE(Settled(vm.get()));
    // Item 2 opens sections B and C and stamps RecordDate2 with Now. Lookup6 index 1 then stores
    // id 2.
    vm->SetSelectedLookup5(RecordFormViewModel::FindById<LookupERow>(vm->Lookup5Items(), 2));
    vm->SetSelectedLookup6Index(1);
    vm->SetNumberB(7);
    quicktest::Await(vm->SaveAsync());

    const RecordRow saved = *Reread(row);
    EXPECT_EQ(saved.TextB, QStringLiteral("Bo Berg"));
    EXPECT_TRUE(saved.TextC.isNull());
    EXPECT_EQ(saved.TextD, QStringLiteral("bo@berg.example"));
    EXPECT_EQ(saved.ChoiceA, 1);
    EXPECT_EQ(saved.NumberA, 99);
    EXPECT_EQ(saved.Lookup1Id, 1);
    EXPECT_EQ(saved.ChoiceB, 3);
    EXPECT_EQ(saved.Lookup2Id, 22);
    EXPECT_EQ(saved.Lookup3Id, 2201);
    EXPECT_EQ(saved.Lookup4Id, 0);
    EXPECT_EQ(saved.NoteText, QStringLiteral("Ring twice")); // kept while section A is hidden
    EXPECT_EQ(saved.Lookup0Id, 6);
    EXPECT_EQ(saved.Lookup5Id, std::optional<qint32>(2));
    EXPECT_EQ(saved.RecordDate2, std::optional<QDateTime>(Now));
    EXPECT_EQ(saved.Lookup6Id, std::optional<qint32>(2));
    EXPECT_EQ(saved.NumberB, std::optional<qint32>(7));
    EXPECT_EQ(saved.ParentId, 7);
    EXPECT_TRUE(Alerts().isEmpty());
}

// A row deleted after the load is neither recreated nor reported saved. The save alerts and stays
// on the page.
TEST_F(RecordEdit, ARowGoneSinceTheLoadIsNotReportedAsSaved)
{
    OpenPageToLeave();
    QSignalSpy navigated(Navigation::Current(), &Navigation::Navigated);
    const RecordRow row = StoreOne(Complete());
    Open(row);
    database->DeleteRecord(row);
    quicktest::Await(vm->SaveAsync());
    EXPECT_EQ(Alerts(), QStringList{FormTexts::RecordNotFound});
    EXPECT_TRUE(navigated.isEmpty());
    EXPECT_TRUE(database->GetAllRecords().isEmpty());
}

// The held reader keeps the Lookup0 pick's read pending, so the save must wait for it rather than
// write the old value.
TEST_F(RecordEdit, ASaveRightAfterALookup0PickStoresThePick)
{
    OpenPageToLeave();
    const RecordRow row = StoreOne(Complete());
    Open(row);
    GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, QStringLiteral("x")));
    HeldReader hold; // the pick's read waits behind it
    vm->SetRecordKey(QStringLiteral("0"));
    vm->SetRecordKeyKind(QStringLiteral("6"));
    vm->SaveCommand();
    // Two taps while the pick waits still produce one write to the single row.
    vm->SaveCommand(); // a second tap while the first waits
    // Nothing is written while the pick's read is held.
    EXPECT_EQ(Reread(row)->SavedAt, row.SavedAt);
    hold.Release();

    ASSERT_TRUE(quicktest::WaitFor([&] { return Reread(row)->SavedAt == Now; }));
    EXPECT_EQ(Reread(row)->Lookup0Id, 6);
    EXPECT_EQ(vm->Lookup0Text(), QStringLiteral("Wholesale"));
    EXPECT_EQ(database->GetAllRecords().size(), 1);
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RecordEdit, TheEntriesTappedBeforeTheRecordLandsOpenWithItsNumbers)
{
    // The opener does not wait for the load, so the shared check can tap the entries before the
    // row arrives.
    ExpectEntriesTappedBeforeTheRowWaitForIt([&](const RecordRow& row) { return Open(row, false); }, true);
}

// What the store gave the row after the form read it (an upload's number and its time) is kept;
// the form writes only what it holds.
TEST_F(RecordEdit, ASaveKeepsTheNumberTheRowWasGivenSinceTheFormOpened)
{
    // Another writer gives the row a number and upload time after the form read it. The form's
    // save keeps both and writes only its own fields.
    OpenPageToLeave();
    RecordRow row = StoreOne(Complete(std::nullopt, 42));
    Open(row);
    GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, QStringLiteral("x")));
    row.Number = QStringLiteral("100777");
    row.IsUploaded = true;
    row.UploadedAt = Now.addSecs(-60);
    database->UpdateRecord(row);
    vm->SetTextB(QStringLiteral("Bo Berg"));
    quicktest::Await(vm->SaveAsync());

    const RecordRow saved = *Reread(row);
    EXPECT_EQ(saved.Number, QStringLiteral("100777"));
    EXPECT_EQ(saved.UploadedAt, row.UploadedAt);
    EXPECT_EQ(saved.LocalNumber, 42);
    EXPECT_EQ(saved.UserId, row.UserId);
    EXPECT_EQ(saved.TextB, QStringLiteral("Bo Berg"));
    EXPECT_EQ(saved.SavedAt, Now);
    EXPECT_FALSE(saved.IsUploaded);
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RecordEdit, AStoreFailureOnSaveIsRecordedAndAlertedAndTheFormStaysWithItsInput)
{
    const RecordRow row = StoreOne(Complete());
    Open(row);
    vm->SetTextB(QStringLiteral("Bo Berg"));
    // Renaming the table makes every later write fail.
    database->Connection().Exec("ALTER TABLE \"RecordRow\" RENAME TO \"Gone\"");
    for (int attempt = 1; attempt <= 2; ++attempt) { // the failed save does not block the next
        vm->SaveCommand();
        ASSERT_TRUE(quicktest::WaitFor([&] { return dialogs.CallsOf(Kind::Alert).size() == attempt; }));
        EXPECT_EQ(dialogs.CallsOf(Kind::Alert).last().title, FormTexts::AlertTitle);
    }
    EXPECT_EQ(vm->TextB(), QStringLiteral("Bo Berg"));
    // Each failed attempt is recorded once, two in all.
    EXPECT_EQ(CrashRecords(), 2);
}

// A first Lookup5 choice is only proposed. The question is asked after the change event returns. A
// cancel clears the picker and leaves nothing chosen, and an accept applies the choice and
// scrolls.
TEST_F(RecordEdit, AFirstLookup5ChoiceIsConfirmedAfterTheEventAndACancelShowsThePromptAgain)
{
    Open(StoreOne(Complete()));
    auto controls = std::make_shared<RecordingControls>();
    // The first question is answered with cancel and the second with accept.
    dialogs.answers = {false, true};

    vm->OnSelectionChanged(1, controls);
    EXPECT_TRUE(dialogs.CallsOf(Kind::Confirm).isEmpty()); // asked after the event
    ASSERT_TRUE(quicktest::WaitFor([&] { return controls->cleared == 1; }));
    const auto question = dialogs.CallsOf(Kind::Confirm).first();
    // The question includes the form's number text between its two fixed parts.
    EXPECT_EQ(question.message, FormTexts::ConfirmTextBefore + QStringLiteral("N-0000100001") + FormTexts::ConfirmTextAfter);
    EXPECT_EQ(question.title, SharedTexts::ConfirmationTitle);
    EXPECT_EQ(question.accept, FormTexts::ConfirmAcceptText);
    EXPECT_EQ(question.cancel, FormTexts::ConfirmCancelText);
    EXPECT_FALSE(vm->SelectedLookup5());
    EXPECT_FALSE(vm->ShowSectionC());
    // The -1 that the cleared picker reports back is ignored: no question and no scroll.
    vm->OnSelectionChanged(-1, controls); // the picker's reset comes back: nothing follows
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.CallsOf(Kind::Confirm).size(), 1);
    EXPECT_TRUE(controls->scrolls.isEmpty());

    vm->OnSelectionChanged(1, controls);
    ASSERT_TRUE(quicktest::WaitFor([&] { return !controls->scrolls.isEmpty(); }));
    EXPECT_EQ(dialogs.CallsOf(Kind::Confirm).size(), 2);
    EXPECT_EQ(IdOr0(vm->SelectedLookup5()), 2);
    EXPECT_EQ(vm->SelectedLookup5Index(), 1);
    EXPECT_TRUE(vm->ShowSectionB());
    EXPECT_TRUE(vm->ShowSectionC());
    EXPECT_EQ(vm->TextG(), QStringLiteral("05.03.2024"));
    EXPECT_EQ(vm->RecordDate2(), Now);
    // The clearing happened only for the cancel.
    EXPECT_EQ(controls->cleared, 1);
}

// The scroll share depends on the platform read from FC_PLATFORM and on the chosen index; each
// case reloads PlatformInfo before opening the form.
TEST_F(RecordEdit, AnAcceptedChoiceScrollsByItsShare)
{
    const RecordRow row = StoreOne(Complete());
    struct Case
    {
        const char* platform;
        int index;
        double share;
    };
    // The shares are written as floats widened to double so they compare equal to what the form
    // hands over.
    const Case cases[] = {{"ios", 0, double(0.71f)}, {"ios", 1, double(0.87f)}, {"linux", 2, double(0.71f)},
                          {"android", 1, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.index));
        qputenv("FC_PLATFORM", c.platform);
        PlatformInfo::Instance()->Reload();
        Open(row);
        auto controls = std::make_shared<RecordingControls>();
        vm->OnSelectionChanged(c.index, controls);
        ASSERT_TRUE(quicktest::WaitFor([&] { return !controls->scrolls.isEmpty(); }));
        EXPECT_EQ(controls->scrolls, QList<double>{c.share});
    }
}

// After a stored Lookup5 choice, changes apply at once without a question and stamp RecordDate2
// with the current clock.
TEST_F(RecordEdit, OnceChosenLookup5ChangesAreTakenAtOnceAndStampedAfresh)
{
    RecordRow row = Complete();
    row.Lookup5Id = 1;
    Open(StoreOne(row));
    auto controls = std::make_shared<RecordingControls>();
    // One day and one hour later, so the date shown moves by one day.
    const QDateTime later = Now.addDays(1).addSecs(3600);
    Clock::SetFixedNow(later);

    vm->OnSelectionChanged(1, controls);
    EXPECT_EQ(IdOr0(vm->SelectedLookup5()), 2);
    EXPECT_TRUE(vm->ShowSectionB());
    EXPECT_EQ(vm->TextG(), QStringLiteral("06.03.2024"));
    EXPECT_EQ(vm->RecordDate2(), later);

    // Clearing the choice closes both sections at once but keeps the last TextG.
    vm->OnSelectionChanged(-1, controls);
    EXPECT_FALSE(vm->SelectedLookup5());
    EXPECT_FALSE(vm->ShowSectionB());
    EXPECT_FALSE(vm->ShowSectionC());
    EXPECT_EQ(vm->TextG(), QStringLiteral("06.03.2024")); // kept
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.CallsOf(Kind::Confirm).isEmpty());
    EXPECT_TRUE(controls->scrolls.isEmpty());

    // From no choice, the next choice counts as a first one and asks again.
    vm->OnSelectionChanged(0, controls); // none again: the next choice is a first one
    ASSERT_TRUE(quicktest::WaitFor([&] { return dialogs.CallsOf(Kind::Confirm).size() == 1; }));
}

// While a question waits, further changes ask nothing. The accepted choice is the one the picker
// shows when the answer comes.
TEST_F(RecordEdit, AChangeWhileTheQuestionIsOpenAsksNoSecondQuestion)
{
    HeldDialogService held;
    DialogService::SetCurrent(&held);
    Open(StoreOne(Complete()));
    auto controls = std::make_shared<RecordingControls>();

    vm->OnSelectionChanged(0, controls);
    ASSERT_TRUE(quicktest::WaitFor([&] { return held.CallsOf(Kind::Confirm).size() == 1; }));
    vm->OnSelectionChanged(2, controls);
    QCoreApplication::processEvents();
    EXPECT_EQ(held.CallsOf(Kind::Confirm).size(), 1);
    held.answer.Answer(true);
    ASSERT_TRUE(quicktest::WaitFor([&] { return !controls->scrolls.isEmpty(); }));
    EXPECT_EQ(IdOr0(vm->SelectedLookup5()), 3); // what the picker showed when the answer came
    // Restores the fixture's own dialog service for the tests that follow.
    DialogService::SetCurrent(&dialogs);
}

// Destroying the form while its question waits means the later answer neither clears nor scrolls
// the controls.
TEST_F(RecordEdit, AFormClosedWhileItsQuestionIsOpenIsLeftAlone)
{
    HeldDialogService held;
    DialogService::SetCurrent(&held);
    Open(StoreOne(Complete()));
    auto controls = std::make_shared<RecordingControls>();
    vm->OnSelectionChanged(1, controls);
    ASSERT_TRUE(quicktest::WaitFor([&] { return held.CallsOf(Kind::Confirm).size() == 1; }));
    vm.reset();
    held.answer.Answer(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(controls->cleared, 0);
    EXPECT_TRUE(controls->scrolls.isEmpty());
    DialogService::SetCurrent(&dialogs);
}

// Pick lists open with id 0. The entries open with the row's number, whether entries may be added,
// and its local number.
TEST_F(RecordEdit, PickListsOpenWithTheNoValueIdAndTheEntriesWithTheRecordsKeys)
{
    StartSignedInAs();
    QSignalSpy navigated(Navigation::Current(), &Navigation::Navigated);
    Open(StoreOne(Complete()));
    quicktest::Await(vm->OpenPickListAsync());
    quicktest::Await(vm->OpenSimplePickListAsync());
    quicktest::Await(vm->OpenEntriesAsync());
    ASSERT_EQ(navigated.size(), 3);
    EXPECT_EQ(navigated[0].first().toString(), QStringLiteral("picklist?id=0"));
    EXPECT_EQ(navigated[1].first().toString(), QStringLiteral("simplepicklist?id=0"));
    EXPECT_EQ(navigated[2].first().toString(), QStringLiteral("recordentries?id=100001&CanAddEntries=True&local=0"));

    // The shared check runs on every kind of number and needs each row fully loaded.
    ExpectEntriesOpenForEveryNumber(
        [&](const RecordRow& row) {
            Open(StoreOne(row));
            EXPECT_TRUE(vm->IsLoaded());
            return vm.get();
        },
        true);
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RecordEdit, AFailedNavigationIsRecordedAndAlertedAndTheFormStays)
{
    // With no shell up, navigation fails. The failure is alerted and written to the crash record,
    // and the form keeps its input.
    Open(StoreOne(Complete())); // no shell is up
    vm->SetTextB(QStringLiteral("Bo Berg"));
    vm->OpenPickListCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return !Alerts().isEmpty(); }));
    EXPECT_EQ(dialogs.CallsOf(Kind::Alert).first().title, FormTexts::AlertTitle);
    EXPECT_EQ(vm->TextB(), QStringLiteral("Bo Berg"));
    EXPECT_TRUE(QFile::exists(CrashReporter::Instance().RecordPath()));
}

} // namespace
