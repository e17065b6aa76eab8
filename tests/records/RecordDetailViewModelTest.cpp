/*
 * Tests RecordDetailViewModel directly, without its page. Each test stores rows, then opens the
 * form with a key and key kind through the OpenedForm fixture and reads the view model's
 * properties. Cases cover how the key kind is read, keys that match no row, every field of a
 * loaded row and how unmatched ids fall back, the Lookup3 children and the sections, opening the
 * entries, edits that are never written, a failing store, and a key replaced by a pick list.
 */
#include "RecordFormSupport.h"

#include "features/records/RecordDetailViewModel.h"
#include "features/records/RecordEntriesViewModel.h"

#include <QFile>

namespace {

using namespace formtest;

class RecordDetail : public OpenedForm<RecordDetailViewModel>
{
protected:
    // Every column of every stored record, to see that nothing was written.
    QStringList StoredRows()
    {
        QStringList rows;
        for (const RecordRow& row : database->GetAllRecords()) {
            QStringList fields;
            const QVariantMap values = rowlist::ToMap(row);
            for (auto it = values.begin(); it != values.end(); ++it)
                fields.append(it.key() + QLatin1Char('=') + it.value().toString());
            rows.append(fields.join(QLatin1Char(';')));
        }
        return rows;
    }


};

// One row is stored with a number text and one with only local number 15, so both kinds of key
// have something to find.
TEST_F(RecordDetail, TheKindValueLoadsTakesALookup0ItemOrIsOnlyKept)
{
    StoreOne(Complete());
    RecordRow local = Complete(std::nullopt, 15);
    local.TextA = QStringLiteral("Local one");
    StoreOne(local);
    struct Case
    {
        const char* key;
        const char* kind;
        QString textA;
        QString lookup0Text;
    };
    // "True" in any letter case loads by number text and "false" in any case by local number. A
    // number kind with key "0" only picks a Lookup0 text, empty when that item is gone. Any other
    // kind, including one with a leading space, or an empty or "0" key with "True", loads nothing
    // and is only kept.
    const Case cases[] = {
        {"100001", "True", "Window cleaning", "Retail"},
        {"100001", "tRUE", "Window cleaning", "Retail"},
        {"15", "false", "Local one", "Retail"},
        {"15", "FALSE", "Local one", "Retail"},
        {"100001", "0", {}, {}},
        {"0", "6", {}, "Wholesale"}, // the simple pick list's answer
        {"0", "77", {}, ""},         // an item that is gone
        {"100001", "yes", {}, {}},
        {"100001", " true", {}, {}},
        {"100001", "", {}, {}},
        {"", "True", {}, {}},
        {"0", "True", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.kind);
        Open(QString::fromLatin1(c.key), QString::fromLatin1(c.kind));
        EXPECT_EQ(vm->Title(), RecordDetailViewModel::FormTitle);
        // The kind is always kept exactly as given, whether or not it led to a load.
        EXPECT_EQ(vm->RecordKeyKind(), QString::fromLatin1(c.kind));
        EXPECT_EQ(vm->TextA(), c.textA);
        // Cases that load nothing use {} for a null text, so this reads as "a row was loaded
        // exactly when a text is expected".
        EXPECT_EQ(vm->LoadedRow().has_value(), !c.textA.isNull());
        EXPECT_EQ(vm->Lookup0Text(), c.lookup0Text);
    }
    // None of these cases raises an alert, not even the ones that load nothing.
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RecordDetail, AKeyThatNamesNoRowLoadsNothingWithOneAlert)
{
    StoreOne(Complete()); // a downloaded row: local number 0
    struct Case
    {
        const char* key;
        const char* kind;
        QString alert;
    };
    // A local key that is not a whole number of at least zero is rejected as invalid before any
    // read. A well-formed key that matches nothing gives "not found".
    const Case cases[] = {
        {"abc", "false", RecordDetailViewModel::InvalidLocalKey}, // never "any downloaded row"
        {"-3", "false", RecordDetailViewModel::InvalidLocalKey},
        {"1.5", "false", RecordDetailViewModel::InvalidLocalKey},
        {"999", "false", FormTexts::RecordNotFound},
        {"999999", "True", FormTexts::RecordNotFound},
        {"15", "True", FormTexts::RecordNotFound}, // a local number is no number text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.kind);
        // Cleared each case so exactly the one alert of this open is counted.
        dialogs.calls.clear();
        Open(QString::fromLatin1(c.key), QString::fromLatin1(c.kind));
        EXPECT_FALSE(vm->LoadedRow());
        EXPECT_TRUE(vm->TextA().isNull());
        EXPECT_TRUE(vm->NumberText().isNull());
        EXPECT_EQ(Alerts(), QStringList{c.alert});
        EXPECT_EQ(dialogs.CallsOf(Kind::Alert).first().title, FormTexts::AlertTitle);
    }
}

TEST_F(RecordDetail, TheLoadShowsEveryFieldOfTheStoredRow)
{
    RecordRow row = Complete();
    row.Lookup5Id = 2;
    row.Lookup6Id = 1;
    row.NumberB = 4711;
    row.RecordDate2 = QDateTime(QDate(2024, 2, 1), QTime(8, 15));
    // The stored Lookup5, Lookup6, NumberB and second date are set so that every section and
    // optional field has a value to show.
    Open(StoreOne(row));

    ASSERT_TRUE(vm->LoadedRow());
    // Segment indexes, not the stored choice values; the next test shows the mapping.
    EXPECT_EQ(vm->ChoiceA(), 1);
    EXPECT_EQ(vm->ChoiceB(), 0);
    EXPECT_EQ(vm->SelectedLookup1Text(), QStringLiteral("E-mail"));
    EXPECT_EQ(vm->ParentText(), QStringLiteral("4101"));
    EXPECT_EQ(vm->TextA(), QStringLiteral("Window cleaning"));
    EXPECT_EQ(vm->TextB(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(vm->Lookup0Text(), QStringLiteral("Retail"));
    EXPECT_EQ(vm->TextC(), QStringLiteral("+1 555 2001"));
    EXPECT_EQ(vm->TextD(), QStringLiteral(""));
    EXPECT_EQ(vm->TextF(), QStringLiteral("01.05.2024 09:00"));
    EXPECT_EQ(vm->NumberText(), QStringLiteral("N-0000100001"));
    EXPECT_EQ(vm->NumberA(), 12);
    EXPECT_EQ(vm->SelectedLookup2Text(), QStringLiteral("Site visit"));
    // The Lookup3 list holds the children of the selected Lookup2 item, and the row's own child is
    // selected among them.
    EXPECT_EQ(Ids<LinkTripleRow>(vm->Lookup3Items()), (QList<qint32>{1101, 1102}));
    EXPECT_EQ(vm->SelectedLookup3Text(), QStringLiteral("1102"));
    EXPECT_EQ(vm->SelectedLookup4Text(), SharedTexts::FormSectionAText);
    EXPECT_EQ(vm->NoteText(), QStringLiteral("Ring twice"));
    EXPECT_EQ(vm->SelectedLookup5Text(), SharedTexts::FormSectionBText);
    EXPECT_EQ(IdOr0(vm->SelectedLookup6()), 1);
    EXPECT_EQ(vm->NumberB(), 4711);
    // The stored second date, not today's: this form dates nothing.
    EXPECT_EQ(vm->TextG(), QStringLiteral("01.02.2024 08:15"));
    EXPECT_TRUE(vm->ShowSectionA());
    EXPECT_TRUE(vm->ShowSectionB());
    EXPECT_TRUE(vm->ShowSectionC());
    EXPECT_TRUE(Alerts().isEmpty());
    EXPECT_TRUE(dialogs.CallsOf(Kind::Confirm).isEmpty());
}

TEST_F(RecordDetail, StoredChoicesBecomeSegmentIndexesAndNeverNarrowLookup2)
{
    struct Case
    {
        qint32 choiceA, choiceB;
        int indexA, indexB;
    };
    // A stored choice becomes its value minus one: 1 gives 0, 3 gives 2, and a stored 0 gives -1,
    // no segment.
    const Case cases[] = {{1, 1, 0, 0}, {2, 2, 1, 1}, {2, 3, 1, 2}, {0, 0, -1, -1}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        RecordRow row = Complete(QStringLiteral("3000%1").arg(++n));
        row.ChoiceA = c.choiceA;
        row.ChoiceB = c.choiceB;
        // Item 22 stays selected and shown even though it is not in the subset the first choice
        // would offer.
        row.Lookup2Id = 22; // not among the items the first choice would offer
        Open(StoreOne(row));
        EXPECT_EQ(vm->ChoiceA(), c.indexA);
        EXPECT_EQ(vm->ChoiceB(), c.indexB);
        EXPECT_EQ(vm->SelectedLookup2Text(), QStringLiteral("Maintenance"));
        // A later segment tap changes only the index: the Lookup2 subset keeps all 8 items and the
        // selection keeps its text.
        vm->SetChoiceB(0); // a tap only keeps the index
        EXPECT_EQ(vm->Lookup2Subset()->Count(), 8);
        EXPECT_EQ(vm->SelectedLookup2Text(), QStringLiteral("Maintenance"));
    }
}

TEST_F(RecordDetail, UnmatchedIdsAndAbsentValuesGiveEmptyTextsOrZero)
{
    struct Case
    {
        qint32 parentId;
        QString parentText;
    };
    // A parent id of zero or below is shown as "0", while a positive id matching nothing is shown
    // empty.
    const Case cases[] = {{0, "0"}, {-4, "0"}, {99, ""}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parentId);
        RecordRow row = Complete(QStringLiteral("4000%1").arg(++n));
        row.ParentId = c.parentId;
        // Each lookup id points at an item that does not exist, and the optional number and date
        // are cleared.
        row.Lookup0Id = 77;
        row.Lookup1Id = 9;
        row.Lookup2Id = 99;
        row.Lookup4Id = 9;
        row.Lookup5Id = 9;
        row.Lookup6Id = 9;
        row.NumberB.reset();
        row.RecordDate2.reset();
        Open(StoreOne(row));
        ASSERT_TRUE(vm->LoadedRow());
        EXPECT_EQ(vm->ParentText(), c.parentText);
        EXPECT_EQ(vm->TextA(), QStringLiteral("Window cleaning")); // the load goes on
        EXPECT_EQ(vm->Lookup0Text(), QStringLiteral(""));
        for (const QString& text : {vm->SelectedLookup1Text(), vm->SelectedLookup2Text(), vm->SelectedLookup3Text(),
                                    vm->SelectedLookup4Text(), vm->SelectedLookup5Text()})
            EXPECT_TRUE(text.isEmpty());
        EXPECT_FALSE(vm->SelectedLookup6());
        EXPECT_EQ(vm->Lookup3Items()->Count(), 0);
        EXPECT_EQ(vm->NumberB(), 0);
        EXPECT_EQ(vm->TextG(), QStringLiteral(""));
        EXPECT_FALSE(vm->ShowSectionA());
        EXPECT_FALSE(vm->ShowSectionB());
        EXPECT_FALSE(vm->ShowSectionC());
    }
    // Ids that match nothing are no error and raise no alert.
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RecordDetail, TheLookup3ItemIsTheRowsChildOrTheFirstAndAReselectionRereadsTheChildren)
{
    struct Case
    {
        qint32 lookup2Id, lookup3Id;
        QList<qint32> children;
        QString shown;
    };
    // A Lookup3 id of zero or below selects the first child. A child of another item, or an item
    // with no children, shows nothing.
    const Case cases[] = {
        {11, 0, {1101, 1102}, "1101"},   // no child stored: the first
        {11, -2, {1101, 1102}, "1101"},
        {11, 1102, {1101, 1102}, "1102"},
        {11, 2101, {1101, 1102}, ""},    // a child of another item
        {13, 1101, {}, ""},              // an item without children
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookup3Id);
        RecordRow row = Complete(QStringLiteral("5000%1").arg(++n));
        row.Lookup2Id = c.lookup2Id;
        row.Lookup3Id = c.lookup3Id;
        Open(StoreOne(row));
        EXPECT_EQ(Ids<LinkTripleRow>(vm->Lookup3Items()), c.children);
        EXPECT_EQ(vm->SelectedLookup3Text(), c.shown);
    }

    Open(StoreOne(Complete(QStringLiteral("50009"))));
    QSignalSpy texts(vm.get(), &RecordDetailViewModel::SelectedTextsChanged);
    // The Lookup2 item 11 gets a changed set of children after the form was loaded.
    StoreChildren({{1103, 11}, {1102, 11}});
    // Selecting the same item again rereads its children, and the row's child 1102 stays selected
    // in the new list.
    vm->SetSelectedLookup2(vm->SelectedLookup2()); // the same item again
    EXPECT_EQ(Ids<LinkTripleRow>(vm->Lookup3Items()), (QList<qint32>{1103, 1102}));
    EXPECT_EQ(vm->SelectedLookup3Text(), QStringLiteral("1102"));
    EXPECT_GE(texts.size(), 1); // the row's place moved: its text is announced again
    // Clearing the Lookup2 selection leaves both the reread list and the Lookup3 choice as they
    // are.
    vm->SetSelectedLookup2(std::nullopt); // none leaves the children and the choice
    EXPECT_EQ(vm->Lookup3Items()->Count(), 2);
    EXPECT_EQ(vm->SelectedLookup3Text(), QStringLiteral("1102"));
}

TEST_F(RecordDetail, Lookup4AndLookup5OpenTheirSections)
{
    struct Case
    {
        qint32 lookup4Id;
        std::optional<qint32> lookup5Id;
        bool a, b, c;
    };
    // Only Lookup4 2 opens section A. Only Lookup5 2 opens section B, and any Lookup5 at all opens
    // section C.
    const Case cases[] = {
        {2, std::nullopt, true, false, false}, {1, 1, false, false, true}, {3, 2, false, true, true},
        {0, 3, false, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        RecordRow row = Complete(QStringLiteral("6000%1").arg(++n));
        row.Lookup4Id = c.lookup4Id;
        row.Lookup5Id = c.lookup5Id;
        Open(StoreOne(row));
        EXPECT_EQ(vm->ShowSectionA(), c.a);
        EXPECT_EQ(vm->ShowSectionB(), c.b);
        EXPECT_EQ(vm->ShowSectionC(), c.c);
    }
    // A second truth value reloads from the row as it is now.
    RecordRow row = *vm->LoadedRow();
    row.Lookup5Id.reset();
    row.TextA = QStringLiteral("Changed");
    database->UpdateRecord(row);
    // Setting the kind again reloads the row from the database, so the changed text shows and the
    // cleared Lookup5 hides section C.
    vm->SetRecordKeyKind(Routes::ByNumberTextKind);
    EXPECT_TRUE(Settled(vm.get()));
    EXPECT_EQ(vm->TextA(), QStringLiteral("Changed"));
    EXPECT_FALSE(vm->ShowSectionC());
}

TEST_F(RecordDetail, TheEntriesOpenReadOnlyWithTheRecordsKeys)
{
    StartSignedInAs();
    QSignalSpy navigated(Navigation::Current(), &Navigation::Navigated);
    Open(StoreOne(Complete()));
    // Opening the entries navigates exactly once, with the number text, adding turned off and
    // local number 0 in the route.
    quicktest::Await(vm->OpenEntriesAsync());
    ASSERT_EQ(navigated.size(), 1);
    EXPECT_EQ(navigated[0].first().toString(), QStringLiteral("recordentries?id=100001&CanAddEntries=False&local=0"));

    ExpectEntriesOpenForEveryNumber(
        [&](const RecordRow& row) {
            Open(StoreOne(row));
            EXPECT_TRUE(vm->LoadedRow().has_value());
            return vm.get();
        },
        false);
    EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RecordDetail, TheEntriesTappedBeforeTheRecordLandsOpenWithItsNumbers)
{
    // The shared check for tapping the entries before the row has landed, with this form's opener.
    ExpectEntriesTappedBeforeTheRowWaitForIt([&](const RecordRow& row) { return Open(row, false); }, false);
}

TEST_F(RecordDetail, EditsStayInTheFormAndNothingIsEverWritten)
{
    RecordRow row = Complete();
    row.Lookup5Id = 2;
    row.NumberB = 5;
    StoreOne(row);
    // Taken before the form opens, so the comparison below covers everything the form could write.
    const QStringList before = StoredRows();
    Open(row);
    vm->SetNumberA(99);
    vm->SetNoteText(QStringLiteral("Changed note"));
    vm->SetNumberB(123);
    vm->SetChoiceA(0);
    vm->SetChoiceB(2);
    vm->SetSelectedLookup6Index(1);
    vm->SetSelectedLookup2Index(3);
    // A save is refused with the read-only alert, and every stored column is the same as before.
    vm->SaveCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return !Alerts().isEmpty(); }));
    EXPECT_EQ(Alerts(), QStringList{RecordDetailViewModel::ReadOnlyText});
    EXPECT_EQ(StoredRows(), before);

    // Reopened, it shows the stored values again.
    Open(row);
    EXPECT_EQ(vm->NumberA(), 12);
    EXPECT_EQ(vm->NoteText(), QStringLiteral("Ring twice"));
    EXPECT_EQ(vm->NumberB(), 5);
    EXPECT_EQ(vm->ChoiceA(), 1);
    EXPECT_EQ(vm->ChoiceB(), 0);
    EXPECT_FALSE(vm->SelectedLookup6());
}

TEST_F(RecordDetail, AFailingStoreIsRecordedAndAlertedAndTheFormStays)
{
    const RecordRow row = StoreOne(Complete());
    Open(row);
    // Renaming the table makes the next read fail, while the already loaded values stay in the
    // form.
    database->Connection().Exec("ALTER TABLE \"RecordRow\" RENAME TO \"Gone\"");
    vm->SetRecordKeyKind(Routes::ByNumberTextKind);
    EXPECT_TRUE(Settled(vm.get()));
    EXPECT_EQ(Alerts().size(), 1);
    // The failure is both alerted once and recorded once.
    EXPECT_EQ(CrashRecords(), 1);
    EXPECT_EQ(vm->TextA(), QStringLiteral("Window cleaning"));

    // Lists that cannot be read leave a form that still opens, empty.
    database->Connection().Exec("DROP TABLE \"LookupBRow\"");
    vm = std::make_unique<RecordDetailViewModel>();
    EXPECT_TRUE(Settled(vm.get()));
    EXPECT_EQ(vm->Lookup1Items()->Count(), 0);
    EXPECT_EQ(CrashRecords(), 2);
}

TEST_F(RecordDetail, APickListsAnswerOnlyReplacesTheKey)
{
    Open(StoreOne(Complete()));
    // A new key alone does not reload: the loaded fields stay and no alert is raised.
    vm->SetRecordKey(QStringLiteral("7")); // the pick list's answer
    EXPECT_TRUE(Settled(vm.get()));
    EXPECT_EQ(vm->RecordKey(), QStringLiteral("7"));
    EXPECT_EQ(vm->TextA(), QStringLiteral("Window cleaning"));
    EXPECT_EQ(vm->ParentText(), QStringLiteral("4101"));
    EXPECT_TRUE(Alerts().isEmpty());
}

} // namespace
