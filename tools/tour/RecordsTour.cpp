// The record pages in the tour: each page driven through its own controls where a user would
// touch them, through its view model where a gesture is not worth simulating.
#include "RecordsTour.h"

#include "TourDriver.h"

#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/Ticks.h"
#include "data/orm/Table.h"
#include "features/records/NewRecordViewModel.h"
#include "features/records/PickListViewModel.h"
#include "features/records/RecordDetailViewModel.h"
#include "features/records/RecordEditViewModel.h"
#include "features/records/RecordEntriesViewModel.h"
#include "features/records/RecordListViewModel.h"
#include "features/records/RecordTabsViewModel.h"
#include "features/records/RecordViewModel.h"
#include "features/records/SimplePickListViewModel.h"
#include "platform/toolkit/Navigation.h"
#include "server/StoreThreads.h"
#include "server/SyncService.h"

#include <QQuickItem>
#include <QRegularExpression>

#include <cstdio>

using namespace tour;

namespace {

QString Section(const QString& route)
{
    // Prefixes "//" to a route, as the record tabs section is reached here.
    return QStringLiteral("//") + route;
}

// The page on top once its view model's store reads have ended.
template <class T>
T* WaitForRead()
{
    // When no page of type T appears, WaitForTop gives null and the busy wait is skipped. The busy
    // wait's timeout is ignored, so a view model still busy after 20 s is returned anyway.
    T* vm = WaitForTop<T>();
    if (vm)
        WaitFor([vm] { return !vm->IsBusy(); }, 20000);
    return vm;
}

bool ClickItem(const QString& objectName)
{
    QQuickItem* item = Find(objectName);
    if (!item)
        return false;
    ClickCenter(item);
    return true;
}

// Dismisses the alert on screen.
bool DismissAlert()
{
    // Both steps must hold: a missing accept button returns false at once, without waiting.
    return ClickItem(QStringLiteral("dialogAcceptButton")) && WaitFor([] { return !Find(QStringLiteral("dialogCard")); }, 5000);
}

QString EntriesRoute(const QString& number, bool editable, qint32 localNumber)
{
    // Builds the entries route with the record number as id, Editable as the text "True" or
    // "False", and the local number. A record without a server number passes the no-number marker
    // with its local number, as NewRecordAndUpload does.
    return Routes::RouteQuery(Routes::RecordEntriesRoute, Routes::IdQueryKey, number)
           + Routes::QueryPair(Routes::EditableQueryKey, editable ? QStringLiteral("True") : QStringLiteral("False"))
           + Routes::QueryPair(Routes::LocalNumberQueryKey, QString::number(localNumber));
}

// The first row in store order that `where` picks and whose `number` is a server number. Read
// by its condition: a whole table read here would freeze the screen a bench is measuring.
template <class Row, class Owner>
std::optional<Row> FirstWithServerNumber(QString Owner::*number, qint32 Row::*key, const orm::Where<Row>& where)
{
    // The condition excludes both the empty string and the no-number marker. The marker is bound
    // last, after `where`'s own parameters, matching the order of placeholders in the SQL. With an
    // empty `where` the SQL starts with WHERE; otherwise the condition is ANDed on. Ordering by
    // `key` makes the first row stable.
    const std::string condition = orm::Where<Row>::Quoted(number) + " NOT IN ('', ?) ";
    std::vector<orm::SqlValue> params = where.Params();
    params.push_back(Formats::NoNumberMarker);
    return orm::QueryFirst<Row>(LocalDatabase::Instance().Connection(),
                                (where.Sql().empty() ? "WHERE " : where.Sql() + " AND ") + condition + orm::OrderBy<Row>(key), params);
}

// The number of a record of the user that has entries.
QString NumberWithEntries()
{
    Step(QStringLiteral("the tour's own look-up of a record with entries"));
    // The read has an empty condition, so any entry whose record number is a server number
    // qualifies, in LocalId order; an empty string means none was found.
    const auto entry = FirstWithServerNumber(&RecordEntry::RecordNumber, &RecordEntryRow::LocalId, orm::Where<RecordEntryRow>());
    return entry ? entry->RecordNumber : QString();
}

bool AddEntry(const QString& text)
{
    // Types into the entry box and then taps add; a missing box stops before the tap.
    return TypeInto(Find(QStringLiteral("entryBox")), text) && ClickItem(QStringLiteral("addEntryButton"));
}

bool Tabs(const QString& out, const std::function<QString(const QString&)>& name, bool all)
{
    if (!GoTo(Section(Routes::RecordTabsSectionRoute)))
        return StepFailed("the record tabs did not open");
    RecordTabsViewModel* vm = WaitForTop<RecordTabsViewModel>();
    // Waits until loading is done and kind one has at least one row, since the search below reads
    // row 0 of that list.
    if (!vm || !WaitFor([&] { return !vm->IsBusy() && vm->KindOneItems()->Count() > 0; }, 10000))
        return StepFailed("the record tabs showed no records");
    Save(out, name(QStringLiteral("records-kind-one")));
    if (!all)
        return true;
    // The last pair returns to kind one with an empty screen name, so the loop ends back on the
    // first tab without saving.
    const QList<QPair<QString, QString>> tabs{{QStringLiteral("kindTwoTab"), QStringLiteral("records-kind-two")},
                                              {QStringLiteral("otherTab"), QStringLiteral("records-other")},
                                              {QStringLiteral("kindOneTab"), QString()}};
    for (const auto& [tab, screen] : tabs) {
        if (!ClickItem(tab))
            return StepFailed("a record tab did not answer");
        if (!screen.isEmpty())
            Save(out, name(screen));
    }
    // A search with matches, one without, then the first match opened.
    const QString word = vm->KindOneItems()->At<RecordRow>(0)->TextA.section(QLatin1Char(' '), 0, 0);
    QQuickItem* search = Find(QStringLiteral("searchEntry"));
    if (!TypeInto(search, word.left(4).toLower()) || vm->KindOneItems()->Count() == 0)
        return StepFailed("the kind-one search found nothing");
    Save(out, name(QStringLiteral("records-search")));
    if (!TypeInto(search, word.left(4).toLower() + QStringLiteral("qqq")) || vm->KindOneItems()->Count() != 0)
        return StepFailed("a search without matches still showed rows");
    Save(out, name(QStringLiteral("records-search-none")));
    Step(QStringLiteral("setting the kind-one search"));
    // The search is set through the view model in the word's own case so a record tile is listed
    // for the tap; it is cleared again after coming back.
    vm->SetKindOneSearchText(word.left(4));
    if (!ClickItem(QStringLiteral("recordTile")) || !WaitForRead<RecordDetailViewModel>())
        return StepFailed("a tap on a record did not open its form");
    Save(out, name(QStringLiteral("records-opened")));
    GoTo(QStringLiteral(".."));
    Step(QStringLiteral("clearing the kind-one search"));
    vm->SetKindOneSearchText(QString());
    return true;
}

bool Entries(const QString& out, const std::function<QString(const QString&)>& name, bool all)
{
    // The record is taken from the local store, not the screen. Its entries page opens editable
    // first and read-only second, each time with local number 0.
    const QString number = NumberWithEntries();
    if (number.isEmpty())
        return StepFailed("no record with entries was downloaded");
    if (!GoTo(EntriesRoute(number, true, 0)) || !WaitForRead<RecordEntriesViewModel>())
        return StepFailed("the entries page did not open");
    Save(out, name(QStringLiteral("entries-editable")));
    if (!all)
        return GoTo(QStringLiteral(".."));
    // The text keeps its leading and trailing spaces, so the saved screen shows what the page does
    // with them.
    if (!AddEntry(QStringLiteral("  Called back, all fine  ")))
        return StepFailed("an entry could not be added");
    Save(out, name(QStringLiteral("entries-added")));
    GoTo(QStringLiteral(".."));
    if (!GoTo(EntriesRoute(number, false, 0)) || !WaitForRead<RecordEntriesViewModel>())
        return StepFailed("the read-only entries page did not open");
    Save(out, name(QStringLiteral("entries-read-only")));
    return GoTo(QStringLiteral(".."));
}

// Whether the upload sent every row it found pending: at the large sample the marking makes
// tens of thousands pending before a user's first upload, and the pass carries them all. Counted
// on the store reader while the loop turns, so that the count holds no tap of a watched pass.
bool NothingLeftPending()
{
    // The count runs on the store reader against the sync service's database path. The wait polls
    // the future for up to 20 s, and a timeout returns false without reading the result.
    QFuture<qint64> pending = StoreReader().Run<qint64>(SyncService::Database().Path(),
                                                        [](LocalDatabase& db) { return db.CountPendingRecords(); });
    return WaitFor([&] { return pending.isFinished(); }, 20000) && pending.result() == 0;
}

// A record as the new-record form stores it before the upload, with two entries written on
// its page; refused removal, upload, completed removal.
bool NewRecordAndUpload(const QString& out, const std::function<QString(const QString&)>& name)
{
    LocalDatabase& database = LocalDatabase::Instance();
    RecordRow row;
    row.Number = Formats::NoNumberMarker;
    row.TextA = QStringLiteral("Tour: leak under the sink");
    row.ChoiceA = 1;
    row.UserId = AppSettings::UserId();
    row.RecordDate = Clock::Now();
    // The local number is one above the highest stored one (41 gives 42) and is passed to
    // ApplyLocalNumber before the row is inserted. The entries route then finds the row by that
    // number.
    row.LocalNumber = database.GetMaxLocalNumber() + 1;
    row.SavedAt = Clock::Now();
    database.ApplyLocalNumber(row.LocalNumber);
    database.InsertRecord(row);
    // The entries are opened by the marker plus the local number, since the row has no server
    // number yet; the two entries are added in turn.
    if (!GoTo(EntriesRoute(Formats::NoNumberMarker, true, row.LocalNumber)) || !WaitForRead<RecordEntriesViewModel>()
        || !AddEntry(QStringLiteral("First visit: valve replaced")) || !AddEntry(QStringLiteral("Second visit: dry")))
        return StepFailed("entries could not be added to the new record");
    Save(out, name(QStringLiteral("entries-new-record")));
    GoTo(QStringLiteral(".."));

    if (!GoTo(Section(Routes::RecordTabsSectionRoute)) || !ClickItem(QStringLiteral("otherTab")))
        return StepFailed("the other-records tab did not open");
    RecordTabsViewModel* vm = WaitForTop<RecordTabsViewModel>();
    Step(QStringLiteral("refreshing the record tabs"));
    vm->OnAppearing(); // as a pull does: the lists load again
    WaitFor([&] { return !vm->IsBusy(); }, 20000);
    Step(QStringLiteral("removing a pending record"));
    // Removing the still-pending row must raise an alert; only the alert's appearance is checked,
    // not its text.
    vm->RemoveCommand(row.RowId);
    if (!WaitFor([] { return Find(QStringLiteral("dialogCard")) != nullptr; }, 5000))
        return StepFailed("removing a pending record was not refused");
    Save(out, name(QStringLiteral("records-remove-refused")));
    DismissAlert();

    // Three things must hold in order: the upload button is tapped, the stored row's number turns
    // into a server number within 20 s, and the loading indicator is gone. The row is reread by
    // local number on each poll.
    if (!ClickItem(QStringLiteral("uploadButton"))
        || !WaitFor([&] { return Record::IsServerNumber(database.GetRecordByLocalNumber(row.LocalNumber)->Number); }, 20000)
        || !WaitFor([] { return !Find(QStringLiteral("loadingIndicator")); }, 20000))
        return StepFailed("the upload did not number and send the new record");
    // The upload loads the lists again behind the indicator.
    WaitFor([&] { return vm->OtherItems()->Count() > 0 && vm->OtherItems()->At<RecordRow>(0)->IsUploaded; }, 20000);
    Save(out, name(QStringLiteral("records-after-upload")));
    if (!NothingLeftPending())
        return StepFailed("the upload left rows pending");

    const RecordRow* uploaded = vm->OtherItems()->Count() > 0 ? vm->OtherItems()->At<RecordRow>(0) : nullptr;
    if (!uploaded || !uploaded->IsUploaded)
        return StepFailed("the other-records tab has no uploaded record to remove");
    // The count is taken before RemoveCommand and checked right after it with no wait, so the
    // check passes only if the list has already lost one row.
    const int before = vm->OtherItems()->Count();
    Step(QStringLiteral("removing an uploaded record"));
    vm->RemoveCommand(uploaded->RowId);
    if (vm->OtherItems()->Count() != before - 1)
        return StepFailed("removing an uploaded record left it listed");
    Save(out, name(QStringLiteral("records-removed")));
    // Returning to kind one leaves the tabs as the next steps expect them.
    ClickItem(QStringLiteral("kindOneTab"));
    return true;
}

bool Periods(const QString& out, const std::function<QString(const QString&)>& name)
{
    if (!GoTo(Section(Routes::RecordTabsSectionRoute)) || !ClickItem(QStringLiteral("periodListButton")))
        return StepFailed("the period list did not open");
    RecordListViewModel* vm = WaitForTop<RecordListViewModel>();
    if (!vm || !WaitFor([&] { return vm->Items()->Count() > 0; }, 20000))
        return StepFailed("the period list stayed empty");
    Save(out, name(QStringLiteral("periods")));
    // Keeps the last row whose key holds all of '&', '=' and '#'; keyed stays -1 when none does.
    int keyed = -1;
    for (int i = 0; i < vm->Items()->Count(); ++i) {
        const QString key = vm->Items()->At<PeriodRecordRow>(i)->Key;
        if (key.contains(QLatin1Char('&')) && key.contains(QLatin1Char('=')) && key.contains(QLatin1Char('#')))
            keyed = i;
    }
    // Without such a row the search still uses row 0's Text9, so the search screen is saved before
    // the missing key fails the step. The first five characters, in upper case, are typed.
    const QString subtitle = vm->Items()->At<PeriodRecordRow>(std::max(keyed, 0))->Text9;
    if (!TypeInto(Find(QStringLiteral("searchEntry")), subtitle.left(5).toUpper()))
        return StepFailed("the period search could not be typed");
    Save(out, name(QStringLiteral("periods-search")));
    Step(QStringLiteral("clearing the period search"));
    vm->SetSearchText(QString());
    if (keyed < 0)
        return StepFailed("no period record has a key with &, = and #");
    Step(QStringLiteral("tapping a period record"));
    // The tap goes through the view model by index after the search is cleared, so an index taken
    // from the full list still names the same row.
    vm->ItemTappedCommand(keyed);
    // The view page is recognised by its close button and then by its read finishing; it is closed
    // through that button before going back.
    if (!WaitFor([] { return Find(QStringLiteral("closeButton")) != nullptr; }, 10000) || !WaitForRead<RecordViewModel>())
        return StepFailed("the view page did not open");
    Save(out, name(QStringLiteral("period-view")));
    ClickItem(QStringLiteral("closeButton"));
    WaitFor([] { return !Find(QStringLiteral("closeButton")); }, 5000);
    return GoTo(QStringLiteral(".."));
}

// One pick list opened from a form: full, a number search, a text search, then the first row
// picked and handed back.
template <class ViewModel>
bool PickList(const QString& out, const std::function<QString(const QString&)>& name, const QString& route,
              const QString& label, const QString& number, const QString& text, bool all)
{
    // Both routes use id 0. The new-record form is pushed first so the pick list has a form to
    // hand its pick back to.
    if (!GoTo(Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, QStringLiteral("0")))
        || !GoTo(Routes::RouteQuery(route, Routes::IdQueryKey, QStringLiteral("0"))))
        return StepFailed("a pick list did not open from the form");
    ViewModel* vm = WaitForTop<ViewModel>();
    if (!vm || !WaitFor([vm] { return !vm->IsLoading() && vm->Items()->Count() > 0; }, 20000))
        return StepFailed("a pick list showed no rows");
    Save(out, name(label));
    // Outside a full pass, two steps back leave the pick list and then the form.
    if (!all)
        return GoTo(QStringLiteral("..")) && GoTo(QStringLiteral(".."));
    QQuickItem* search = Find(QStringLiteral("searchEntry"));
    // The number search's screen is saved unchecked; only the text search must leave rows to pick.
    TypeInto(search, number);
    Save(out, name(label + QStringLiteral("-number-search")));
    TypeInto(search, text);
    Save(out, name(label + QStringLiteral("-text-search")));
    if (vm->Items()->Count() == 0 || !ClickItem(QStringLiteral("pickTile0")))
        return StepFailed("a pick list's text search found nothing to pick");
    NewRecordViewModel* form = nullptr;
    // The pick counts as answered once the form is on top and either its parent text is no longer
    // the marker or its Lookup0 text is set, which covers both kinds of pick list. `form` is
    // reassigned on each poll.
    const auto answered = [&] {
        return (form = TopViewModel<NewRecordViewModel>()) != nullptr
               && (form->ParentText() != Formats::NoNumberMarker || !form->Lookup0Text().isEmpty());
    };
    if (!WaitFor(answered, 10000))
        return StepFailed("the pick did not reach the form");
    Save(out, name(label + QStringLiteral("-picked")));
    return GoTo(QStringLiteral(".."));
}

using RecordWhere = orm::Where<RecordRow>;

// The number of the first record (in store order) with a server number that `where` picks;
// empty when there is none.
QString RecordNumberWhere(const RecordWhere& where)
{
    Step(QStringLiteral("the tour's own look-up of a record"));
    // Ordered by RowId, so the matching row with the lowest RowId is taken.
    const auto row = FirstWithServerNumber(&Record::Number, &RecordRow::RowId, where);
    return row ? row->Number : QString();
}

RecordWhere Mine()
{
    // Limits rows to those whose UserId is the signed-in user from settings.
    return RecordWhere::Eq(&Record::UserId, AppSettings::UserId());
}

template <class Row>
qint32 ItemId(const QList<Row>& items, const QString& text)
{
    // Returns the Id of the first item whose Text equals `text`, or -1 when none does.
    for (const Row& item : items) {
        if (item.Text == text)
            return item.Id;
    }
    return -1;
}

// An item by object name inside a visible item by object name.
QQuickItem* FindIn(const QString& row, const QString& name)
{
    QQuickItem* within = Find(row);
    if (!within)
        return nullptr;
    // findChildren searches all descendants, not only direct children, and the first match in that
    // order wins.
    for (QQuickItem* item : within->findChildren<QQuickItem*>()) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

// A pick in a row's picker as the user makes it: the picker shows it, then reports it.
bool PickIn(const QString& row, int index)
{
    QQuickItem* picker = FindIn(row, QStringLiteral("picker"));
    if (!picker || index < 0)
        return false;
    Step(QStringLiteral("picking in ") + row);
    // Setting currentIndex changes what the picker shows, and invoking `activated` reports the
    // choice. A negative index, as IndexOfText gives for a missing text, returns false before
    // either step.
    picker->setProperty("currentIndex", index);
    return QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, index));
}

template <class Row>
int IndexOfText(const RowListModel* list, const QString& text)
{
    for (int i = 0; i < list->Count(); ++i) {
        if (list->At<Row>(i)->Text == text)
            return i;
    }
    return -1;
}

// Scrolls the form on top so that the named item stands at its top, or to the form's end.
bool ScrollFormTo(const QString& objectName)
{
    QQuickItem* scroll = Find(QStringLiteral("FormScrollView"));
    QQuickItem* item = Find(objectName);
    QQuickItem* flick = scroll ? scroll->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!item || !flick)
        return false;
    // The target is clamped to the last scroll position. For content 2000 high in a view 800 high
    // the end is 1200, so an item at 1500 scrolls only to 1200; content shorter than the view
    // gives 0.
    const qreal end = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
    // The item's top is mapped into the flickable's own content item, because contentY scrolls
    // through that item's coordinates.
    const qreal y = item->mapToItem(flick->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
    flick->setProperty("contentY", std::min(y, end));
    return true;
}

bool OpenDetail(const QString& number)
{
    // The detail form is opened by number text, which lets the tour pass either a server number or
    // a string that names no row.
    return GoTo(Routes::RouteQuery(Routes::RecordDetailRoute, Routes::IdQueryKey, number)
                + Routes::QueryPair(Routes::KeyKindQueryKey, Routes::ByNumberTextKind))
           && WaitForRead<RecordDetailViewModel>();
}

// The detail form of the records that show each of its sections, of one that shows none, of a
// key naming no row, and the entries page opened from its tile; else only the section-B record.
bool DetailForms(const QString& out, const std::function<QString(const QString&)>& name, bool all)
{
    LocalDatabase& database = LocalDatabase::Instance();
    // Section items are found by their shared display text in the lookup lists.
    const qint32 sectionA = ItemId(database.GetLookupList4(), SharedTexts::FormSectionAText);
    const qint32 sectionB = ItemId(database.GetLookupList5(), SharedTexts::FormSectionBText);
    const QString withA = RecordNumberWhere(Mine() && RecordWhere::Eq(&Record::Lookup4Id, sectionA));
    const QString withB = RecordNumberWhere(Mine() && RecordWhere::Eq(&Record::Lookup5Id, sectionB));
    // The no-section record has ChoiceA 0 and ParentId 0. All three records must belong to the
    // signed-in user.
    const QString withNone = RecordNumberWhere(Mine() && RecordWhere::Eq(&Record::ChoiceA, 0) && RecordWhere::Eq(&Record::ParentId, 0));
    if (withA.isEmpty() || withB.isEmpty() || withNone.isEmpty())
        return StepFailed("the records the detail form shows were not downloaded");
    // The section-B record must also show section B on the form, not merely open.
    if (!OpenDetail(withB) || !TopViewModel<RecordDetailViewModel>()->ShowSectionB())
        return StepFailed("the section-B record did not open in the detail form");
    Save(out, name(QStringLiteral("detail-section-b")));
    if (!all)
        return GoTo(QStringLiteral(".."));
    // textGRow is the row scrolled to for the end screen, and ScrollFormTo clamps at the form's
    // end.
    if (!ScrollFormTo(QStringLiteral("textGRow")))
        return StepFailed("the detail form did not scroll to its end");
    Save(out, name(QStringLiteral("detail-section-b-end")));
    if (!ScrollFormTo(QStringLiteral("entriesTile")) || !ClickItem(QStringLiteral("entriesTile"))
        || !WaitForRead<RecordEntriesViewModel>())
        return StepFailed("the detail form's entries tile did not open the entries");
    Save(out, name(QStringLiteral("detail-entries")));
    // Two steps back: one from the entries and one from the detail form.
    GoTo(QStringLiteral(".."));
    GoTo(QStringLiteral(".."));
    const QList<QPair<QString, QString>> others{{withA, QStringLiteral("detail-section-a")},
                                                {withNone, QStringLiteral("detail-no-section")}};
    for (const auto& [number, screen] : others) {
        // Each of the other two records is scrolled to its lookup4 row before its screen is saved.
        if (!OpenDetail(number) || !ScrollFormTo(QStringLiteral("lookup4Row")))
            return StepFailed("a record did not open in the detail form");
        Save(out, name(screen));
        GoTo(QStringLiteral(".."));
    }
    // A number matching no stored row must raise an alert; after it is dismissed, one step back
    // leaves the page.
    if (!OpenDetail(QStringLiteral("no such record"))
        || !WaitFor([] { return Find(QStringLiteral("dialogCard")) != nullptr; }, 5000))
        return StepFailed("a key naming no row was not alerted");
    Save(out, name(QStringLiteral("detail-no-row")));
    DismissAlert();
    return GoTo(QStringLiteral(".."));
}

// The form's scroll view: waits for its own animated scroll to end, then scrolls to the end.
void ScrollFormToEnd()
{
    QQuickItem* view = Find(QStringLiteral("FormScrollView"));
    auto* flickable = view ? view->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!flickable)
        return;
    // Settled(400) comes first so the form's own scroll animation has ended before contentY is
    // set. Unlike ScrollFormTo, the value is not clamped at 0.
    Settled(400);
    flickable->setProperty("contentY", flickable->property("contentHeight").toReal() - flickable->height());
}

// The first Lookup5 choice of a form, the section-B item: the question, accepted.
template <class ViewModel>
bool OpenSectionsBAndC(ViewModel* vm, const QString& out, const QString& confirmScreen)
{
    // Picks the index of the section-B text in the form's Lookup5 list; a missing text gives -1
    // and PickIn fails. The choice must raise a dialog, and accepting it must show sections B and
    // C within 5 s.
    if (!PickIn(QStringLiteral("lookup5Row"), IndexOfText<LookupERow>(vm->Lookup5Items(), SharedTexts::FormSectionBText))
        || !WaitFor([] { return Find(QStringLiteral("dialogCard")) != nullptr; }, 5000))
        return StepFailed("choosing the section-B item asked nothing");
    // An empty screen name skips saving the question's screen.
    if (!confirmScreen.isEmpty())
        Save(out, confirmScreen);
    if (!DismissAlert() || !WaitFor([&] { return vm->ShowSectionB() && vm->ShowSectionC(); }, 5000))
        return StepFailed("the accepted section-B item opened no sections");
    ScrollFormToEnd();
    return true;
}

// The edit form on an undated record opened by number; its first Lookup5 choice asked for,
// sections B and C open, a save refused. Nothing is written.
bool EditForm(const QString& out, const std::function<QString(const QString&)>& name, bool all)
{
    // The record comes from FirstSectionARecordNumber, which falls back to a fixed number when no
    // match is stored.
    if (!GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, FirstSectionARecordNumber())
              + Routes::QueryPair(Routes::KeyKindQueryKey, Routes::ByNumberTextKind)))
        return StepFailed("the edit form did not open");
    RecordEditViewModel* vm = WaitForRead<RecordEditViewModel>();
    if (!vm || !vm->IsLoaded())
        return StepFailed("the edit form loaded no record");
    // Outside a full pass only the sections screen is saved, and the refused save is not tried.
    if (all)
        Save(out, name(QStringLiteral("form-edit")));
    if (!OpenSectionsBAndC(vm, out, all ? name(QStringLiteral("form-edit-confirm")) : QString()))
        return false;
    Save(out, name(QStringLiteral("form-edit-sections")));
    if (all) {
        // Section B asks for its Lookup6 item: the save is refused with an alert.
        if (!ClickItem(QStringLiteral("saveButton")) || !WaitFor([] { return Find(QStringLiteral("dialogCard")) != nullptr; }, 5000))
            return StepFailed("an incomplete edit form was not refused");
        Save(out, name(QStringLiteral("form-edit-alert")));
        DismissAlert();
    }
    return GoTo(QStringLiteral(".."));
}

// An uploaded record changed on the edit form and saved: its row waits for the next upload.
bool EditSaveAfterUpload(const QString& out, const std::function<QString(const QString&)>& name)
{
    // The record must be the user's and already uploaded, with Lookup5 null or 0.
    const QString number = RecordNumberWhere(Mine() && RecordWhere::Eq(&RecordRow::IsUploaded, true)
                                             && (RecordWhere::IsNull(&Record::Lookup5Id) || RecordWhere::Eq(&Record::Lookup5Id, 0)));
    if (number.isEmpty())
        return StepFailed("no uploaded record to edit");
    if (!GoTo(Routes::RouteQuery(Routes::RecordEditRoute, Routes::IdQueryKey, number)
              + Routes::QueryPair(Routes::KeyKindQueryKey, Routes::ByNumberTextKind)))
        return StepFailed("the edit form did not open");
    RecordEditViewModel* vm = WaitForRead<RecordEditViewModel>();
    if (!vm || !vm->IsLoaded())
        return StepFailed("the edit form loaded no record");
    if (!TypeInto(FindIn(QStringLiteral("textBRow"), QStringLiteral("entry")), QStringLiteral("Tour: changed after the upload")))
        return StepFailed("TextB could not be typed");
    // TextC is typed only when TextC and TextD are both empty, and a Lookup1 item is picked only
    // when none is selected, so values the record already has stay as they are.
    if (vm->TextC().isEmpty() && vm->TextD().isEmpty()
        && !TypeInto(FindIn(QStringLiteral("textCRow"), QStringLiteral("entry")), QStringLiteral("+49 30 7654321")))
        return StepFailed("TextC could not be typed");
    if (!vm->SelectedLookup1() && !PickIn(QStringLiteral("lookup1Row"), 0))
        return StepFailed("the first lookup could not be picked");
    Save(out, name(QStringLiteral("form-edit-after-upload")));
    // The save counts once no edit form is on top. The stored row is then reread by number and
    // must be marked not uploaded and carry the typed TextB.
    if (!ClickItem(QStringLiteral("saveButton")) || !WaitFor([] { return TopViewModel<RecordEditViewModel>() == nullptr; }, 10000))
        return StepFailed("the edit form did not save and close");
    const std::optional<RecordRow> saved = LocalDatabase::Instance().GetRecordByNumberText(number);
    if (!saved || saved->IsUploaded || saved->TextB != QStringLiteral("Tour: changed after the upload"))
        return StepFailed("the edit form's save was not stored for the upload");
    Settled();
    return true;
}

// The new form: empty with its reserved number, filled through the pick lists, then saved.
bool NewForm(const QString& out, const std::function<QString(const QString&)>& name, bool all)
{
    // Opened with the no-number marker as id. The wait needs the form to finish filling from the
    // pool and stop being busy.
    if (!GoTo(Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, Formats::NoNumberMarker)))
        return StepFailed("the new form did not open");
    NewRecordViewModel* vm = WaitForRead<NewRecordViewModel>();
    if (!vm || !WaitFor([&] { return !vm->IsFillingFromPool() && !vm->IsBusy(); }, 10000))
        return StepFailed("the new form was not numbered");
    if (!all) {
        if (!OpenSectionsBAndC(vm, out, QString()))
            return false;
        Save(out, name(QStringLiteral("form-new-sections")));
        return GoTo(QStringLiteral(".."));
    }
    Save(out, name(QStringLiteral("form-new-empty")));

    LocalDatabase& database = LocalDatabase::Instance();
    // The picks come from the store: the first info record as parent and the last Lookup0 item.
    const QList<InfoRecordRow> parents = database.GetAll<InfoRecordRow>();
    const QList<LookupARow> items = database.GetLookup0Items();
    if (parents.isEmpty() || items.isEmpty())
        return StepFailed("the new form has nothing to pick");
    // The parent row's button opens the pick list, the Lookup0 row's the simple pick list.
    const auto buttonOf = [](const QString& row) {
        QQuickItem* button = FindIn(row, QStringLiteral("pickButton"));
        if (button)
            ClickCenter(button);
        return button != nullptr;
    };
    // After the pick list appears, it is answered by going back with a query carrying the parent's
    // id instead of tapping a row. The same form must then be on top again and idle.
    if (!buttonOf(QStringLiteral("parentRow")) || !WaitForTop<PickListViewModel>()
        || !GoTo(Routes::BackQuery(Routes::IdQueryKey, QString::number(parents.first().Id)))
        || !WaitFor([&] { return TopViewModel<NewRecordViewModel>() == vm && !vm->IsBusy(); }, 5000))
        return StepFailed("the parent pick list did not answer the new form");
    // The simple pick list is answered with the marker as id and the Lookup0 item's id under the
    // key-kind query key.
    if (!buttonOf(QStringLiteral("lookup0Row")) || !WaitForTop<SimplePickListViewModel>()
        || !GoTo(Routes::BackQuery(Routes::IdQueryKey, Formats::NoNumberMarker)
                 + Routes::QueryPair(Routes::KeyKindQueryKey, QString::number(items.last().Id)))
        || !WaitFor([&] { return TopViewModel<NewRecordViewModel>() == vm && !vm->IsBusy(); }, 5000))
        return StepFailed("the simple pick list did not answer the new form");
    if (vm->TextB().isEmpty() && !TypeInto(FindIn(QStringLiteral("textBRow"), QStringLiteral("entry")), QStringLiteral("Tour contact")))
        return StepFailed("TextB could not be typed");
    if (vm->TextC().isEmpty() && vm->TextD().isEmpty()
        && !TypeInto(FindIn(QStringLiteral("textCRow"), QStringLiteral("entry")), QStringLiteral("+49 30 1234567")))
        return StepFailed("TextC could not be typed");
    if (!PickIn(QStringLiteral("lookup1Row"), 0))
        return StepFailed("the first lookup could not be picked");
    Save(out, name(QStringLiteral("form-new-filled")));

    // The local number is read before the save closes the form, so the stored row can be found
    // afterwards.
    const qint32 localNumber = vm->LocalNumber();
    if (!ClickItem(QStringLiteral("saveButton")) || !WaitFor([] { return TopViewModel<NewRecordViewModel>() == nullptr; }, 10000))
        return StepFailed("the new form did not save and close");
    const std::optional<RecordRow> saved = database.GetRecordByLocalNumber(localNumber);
    if (!saved || saved->IsUploaded)
        return StepFailed("the new form's row was not stored for the upload");
    // The tab that lists the saved row, once the tabs have reloaded.
    RecordTabsViewModel* tabs = WaitForTop<RecordTabsViewModel>();
    // Matches the saved row by RowId within one tab's list.
    const auto lists = [&](const RowListModel* rows) {
        for (int i = 0; i < rows->Count(); ++i) {
            if (rows->At<RecordRow>(i)->RowId == saved->RowId)
                return true;
        }
        return false;
    };
    if (!tabs || !WaitFor([&] { return lists(tabs->KindOneItems()) || lists(tabs->KindTwoItems()) || lists(tabs->OtherItems()); }, 10000))
        return StepFailed("the record tabs did not list the saved row");
    // The first tab that lists the row, checked in the order kind one, kind two, other, is the one
    // tapped.
    const QString tab = lists(tabs->KindOneItems())   ? QStringLiteral("kindOneTab")
                        : lists(tabs->KindTwoItems()) ? QStringLiteral("kindTwoTab")
                                                      : QStringLiteral("otherTab");
    Settled(); // the page's way back ends before a tab takes a click
    if (!ClickItem(tab))
        return StepFailed("the saved row's tab did not answer");
    Save(out, name(QStringLiteral("form-new-saved")));
    // Returning to kind one leaves the tabs on their first list.
    ClickItem(QStringLiteral("kindOneTab"));
    return true;
}

} // namespace

bool TourRecords(const QString& out, const std::function<QString(const QString&)>& name, RecordsTourScope scope,
                 const std::function<void(const QString&)>& copyAppData)
{
    if (scope == RecordsTourScope::None)
        return true;
    // `all` is true only for Full; any other scope except None runs each sub-tour in its shorter
    // form.
    const bool all = scope == RecordsTourScope::Full;
    LocalDatabase& database = LocalDatabase::Instance();
    const QList<InfoRecordRow> infos = database.GetAll<InfoRecordRow>();
    const QList<LookupARow> lookups = database.GetLookup0Items();
    if (infos.isEmpty() || lookups.isEmpty())
        return StepFailed("the pick lists' rows were not downloaded");
    // The last info record supplies the pick list's searches.
    const InfoRecordRow& info = infos.last();
    // The number search uses the digits among the code's last two characters: "X-07" gives "07",
    // and "AB" gives an empty string, which falls back to "1" below.
    const QString infoDigits = info.Code.right(2).remove(QRegularExpression(QStringLiteral("\\D")));
    // The steps run in this order, and the first failure ends the pass. The upload, the edit after
    // upload and the periods run only in a full pass, with app data copied after the upload and
    // after the edit save.
    if (!Tabs(out, name, all) || !Entries(out, name, all) || !EditForm(out, name, all) || !NewForm(out, name, all)
        || !DetailForms(out, name, all))
        return false;
    if (all) {
        if (!NewRecordAndUpload(out, name))
            return false;
        copyAppData(QStringLiteral("app-data-after-upload"));
        if (!EditSaveAfterUpload(out, name))
            return false;
        copyAppData(QStringLiteral("app-data-after-edit-save"));
        if (!Periods(out, name))
            return false;
    }
    // The pick list's text search uses the first four characters of the info record's Text1.
    if (!PickList<PickListViewModel>(out, name, Routes::PickListRoute, QStringLiteral("pick-list"),
                                     infoDigits.isEmpty() ? QStringLiteral("1") : infoDigits, info.Text1.left(4), all))
        return false;
    if (!all)
        return true;
    // The simple pick list runs only in a full pass, searching "1" and then the first three
    // characters of the last Lookup0 item's text.
    return PickList<SimplePickListViewModel>(out, name, Routes::SimplePickListRoute, QStringLiteral("simple-pick-list"),
                                             QStringLiteral("1"), lookups.last().Text.left(3), all);
}

QString FirstSectionARecordNumber()
{
    LocalDatabase& database = LocalDatabase::Instance();
    std::optional<qint32> sectionAItem;
    // The loop does not stop at a match, so the last item with the section-A text wins.
    for (const LookupDRow& item : database.GetLookupList4()) {
        if (item.Text == SharedTexts::FormSectionAText)
            sectionAItem = item.Id;
    }
    // Takes records with that Lookup4 item and a null Lookup5, with no condition on the user.
    const QString number = sectionAItem ? RecordNumberWhere(RecordWhere::Eq(&Record::Lookup4Id, *sectionAItem)
                                                             && RecordWhere::IsNull(&Record::Lookup5Id))
                                        : QString();
    // With no section-A item or no such record, the fixed number is returned instead of an empty
    // string, so the edit route always gets an id.
    return number.isEmpty() ? QStringLiteral("100001") : number;
}
