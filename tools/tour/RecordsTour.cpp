// The record pages in the tour: each page driven through its own controls where a user would
// touch them, through its view model where a gesture is not worth simulating.
#include "RecordsTour.h"

#include "TourDriver.h"

#include "core/PlaceholderViewModel.h"
#include "core/Routes.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/Ticks.h"
#include "features/records/PickListViewModel.h"
#include "features/records/RecordEntriesViewModel.h"
#include "features/records/RecordListViewModel.h"
#include "features/records/RecordTabsViewModel.h"
#include "features/records/SimplePickListViewModel.h"
#include "platform/toolkit/Navigation.h"

#include <QQuickItem>
#include <QRegularExpression>

#include <cstdio>

using namespace tour;

namespace {


template <class T>
T* WaitForTop()
{
    WaitFor([] { return TopViewModel<T>() != nullptr; }, 10000);
    return TopViewModel<T>();
}

QString Section(const QString& route)
{
    return QStringLiteral("//") + route;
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
    return ClickItem(QStringLiteral("dialogAcceptButton")) && WaitFor([] { return !Find(QStringLiteral("dialogCard")); }, 5000);
}

QString EntriesRoute(const QString& number, bool editable, qint32 localNumber)
{
    return Routes::RouteQuery(Routes::RecordEntriesRoute, Routes::IdQueryKey, number)
           + Routes::QueryPair(Routes::EditableQueryKey, editable ? QStringLiteral("True") : QStringLiteral("False"))
           + Routes::QueryPair(Routes::LocalNumberQueryKey, QString::number(localNumber));
}

// The number of a record of the user that has entries.
QString NumberWithEntries()
{
    for (const RecordEntryRow& entry : LocalDatabase::Instance().GetAllEntries()) {
        if (Record::IsServerNumber(entry.RecordNumber))
            return entry.RecordNumber;
    }
    return {};
}

bool AddEntry(const QString& text)
{
    return TypeInto(Find(QStringLiteral("entryBox")), text) && ClickItem(QStringLiteral("addEntryButton"));
}

bool Tabs(const QString& out, const std::function<QString(const QString&)>& name, bool all)
{
    if (!GoTo(Section(Routes::RecordTabsSectionRoute)))
        return StepFailed("the record tabs did not open");
    RecordTabsViewModel* vm = WaitForTop<RecordTabsViewModel>();
    if (!vm || !WaitFor([&] { return !vm->IsBusy() && vm->KindOneItems()->Count() > 0; }, 10000))
        return StepFailed("the record tabs showed no records");
    Save(out, name(QStringLiteral("records-kind-one")));
    if (!all)
        return true;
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
    vm->SetKindOneSearchText(word.left(4));
    if (!ClickItem(QStringLiteral("recordTile")) || !WaitForTop<PlaceholderViewModel>())
        return StepFailed("a tap on a record did not open its form");
    Save(out, name(QStringLiteral("records-opened")));
    GoTo(QStringLiteral(".."));
    vm->SetKindOneSearchText(QString());
    return true;
}

bool Entries(const QString& out, const std::function<QString(const QString&)>& name, bool all)
{
    const QString number = NumberWithEntries();
    if (number.isEmpty())
        return StepFailed("no record with entries was downloaded");
    if (!GoTo(EntriesRoute(number, true, 0)) || !WaitForTop<RecordEntriesViewModel>())
        return StepFailed("the entries page did not open");
    Save(out, name(QStringLiteral("entries-editable")));
    if (!all)
        return GoTo(QStringLiteral(".."));
    if (!AddEntry(QStringLiteral("  Called back, all fine  ")))
        return StepFailed("an entry could not be added");
    Save(out, name(QStringLiteral("entries-added")));
    GoTo(QStringLiteral(".."));
    if (!GoTo(EntriesRoute(number, false, 0)))
        return StepFailed("the read-only entries page did not open");
    Save(out, name(QStringLiteral("entries-read-only")));
    return GoTo(QStringLiteral(".."));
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
    row.LocalNumber = database.GetMaxLocalNumber() + 1;
    row.SavedAt = Clock::Now();
    database.ApplyLocalNumber(row.LocalNumber);
    database.InsertRecord(row);
    if (!GoTo(EntriesRoute(Formats::NoNumberMarker, true, row.LocalNumber)) || !WaitForTop<RecordEntriesViewModel>()
        || !AddEntry(QStringLiteral("First visit: valve replaced")) || !AddEntry(QStringLiteral("Second visit: dry")))
        return StepFailed("entries could not be added to the new record");
    Save(out, name(QStringLiteral("entries-new-record")));
    GoTo(QStringLiteral(".."));

    if (!GoTo(Section(Routes::RecordTabsSectionRoute)) || !ClickItem(QStringLiteral("otherTab")))
        return StepFailed("the other-records tab did not open");
    RecordTabsViewModel* vm = WaitForTop<RecordTabsViewModel>();
    vm->RefreshCommand();
    WaitFor([&] { return !vm->IsBusy(); }, 5000);
    vm->RemoveCommand(row.RowId);
    if (!WaitFor([] { return Find(QStringLiteral("dialogCard")) != nullptr; }, 5000))
        return StepFailed("removing a pending record was not refused");
    Save(out, name(QStringLiteral("records-remove-refused")));
    DismissAlert();

    if (!ClickItem(QStringLiteral("uploadButton"))
        || !WaitFor([&] { return Record::IsServerNumber(database.GetRecordByLocalNumber(row.LocalNumber)->Number); }, 20000)
        || !WaitFor([] { return !Find(QStringLiteral("loadingIndicator")); }, 20000))
        return StepFailed("the upload did not number and send the new record");
    Save(out, name(QStringLiteral("records-after-upload")));

    const RecordRow* uploaded = vm->OtherItems()->Count() > 0 ? vm->OtherItems()->At<RecordRow>(0) : nullptr;
    if (!uploaded || !uploaded->IsUploaded)
        return StepFailed("the other-records tab has no uploaded record to remove");
    const int before = vm->OtherItems()->Count();
    vm->RemoveCommand(uploaded->RowId);
    if (vm->OtherItems()->Count() != before - 1)
        return StepFailed("removing an uploaded record left it listed");
    Save(out, name(QStringLiteral("records-removed")));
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
    int keyed = -1;
    for (int i = 0; i < vm->Items()->Count(); ++i) {
        const QString key = vm->Items()->At<PeriodRecordRow>(i)->Key;
        if (key.contains(QLatin1Char('&')) && key.contains(QLatin1Char('=')) && key.contains(QLatin1Char('#')))
            keyed = i;
    }
    const QString subtitle = vm->Items()->At<PeriodRecordRow>(std::max(keyed, 0))->Text9;
    if (!TypeInto(Find(QStringLiteral("searchEntry")), subtitle.left(5).toUpper()))
        return StepFailed("the period search could not be typed");
    Save(out, name(QStringLiteral("periods-search")));
    vm->SetSearchText(QString());
    if (keyed < 0)
        return StepFailed("no period record has a key with &, = and #");
    vm->ItemTappedCommand(keyed);
    if (!WaitFor([] { return Find(QStringLiteral("closeButton")) != nullptr; }, 10000))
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
    if (!GoTo(Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, QStringLiteral("0")))
        || !GoTo(Routes::RouteQuery(route, Routes::IdQueryKey, QStringLiteral("0"))))
        return StepFailed("a pick list did not open from the form");
    ViewModel* vm = WaitForTop<ViewModel>();
    if (!vm || vm->Items()->Count() == 0)
        return StepFailed("a pick list showed no rows");
    Save(out, name(label));
    if (!all)
        return GoTo(QStringLiteral("..")) && GoTo(QStringLiteral(".."));
    QQuickItem* search = Find(QStringLiteral("searchEntry"));
    TypeInto(search, number);
    Save(out, name(label + QStringLiteral("-number-search")));
    TypeInto(search, text);
    Save(out, name(label + QStringLiteral("-text-search")));
    if (vm->Items()->Count() == 0 || !ClickItem(QStringLiteral("pickTile0")))
        return StepFailed("a pick list's text search found nothing to pick");
    PlaceholderViewModel* form = nullptr;
    if (!WaitFor([&] { return (form = TopViewModel<PlaceholderViewModel>()) != nullptr && form->Received().size() > 1; }, 10000))
        return StepFailed("the pick did not reach the form");
    Save(out, name(label + QStringLiteral("-picked")));
    return GoTo(QStringLiteral(".."));
}

} // namespace

bool TourRecords(const QString& out, const std::function<QString(const QString&)>& name, RecordsTourScope scope)
{
    if (scope == RecordsTourScope::None)
        return true;
    const bool all = scope == RecordsTourScope::Full;
    LocalDatabase& database = LocalDatabase::Instance();
    const QList<InfoRecordRow> infos = database.GetAll<InfoRecordRow>();
    const QList<LookupARow> lookups = database.GetLookup0Items();
    if (infos.isEmpty() || lookups.isEmpty())
        return StepFailed("the pick lists' rows were not downloaded");
    const InfoRecordRow& info = infos.last();
    const QString infoDigits = info.Code.right(2).remove(QRegularExpression(QStringLiteral("\\D")));
    if (!Tabs(out, name, all) || !Entries(out, name, all))
        return false;
    if (all && (!NewRecordAndUpload(out, name) || !Periods(out, name)))
        return false;
    if (!PickList<PickListViewModel>(out, name, Routes::PickListRoute, QStringLiteral("pick-list"),
                                     infoDigits.isEmpty() ? QStringLiteral("1") : infoDigits, info.Text1.left(4), all))
        return false;
    if (!all)
        return true;
    return PickList<SimplePickListViewModel>(out, name, Routes::SimplePickListRoute, QStringLiteral("simple-pick-list"),
                                             QStringLiteral("1"), lookups.last().Text.left(3), all);
}
