/*
 * Runs the shared dashboard loads and commands: for each level the role offers, it loads the
 * lookup lists first, since choosing a unit writes the report filter code that narrows the level
 * below, then hands the level to the dashboard's LoadLevelAsync and BuildCharts. Each level's
 * value is written through SetLevel under the property name that FieldNames gives it. Every step
 * that resumes after an await checks Alive (page still there, same session) before writing.
 * InitAsync and FetchRowsAsync share m_listsAhead, so that level 1's row read can start before its
 * unit list has arrived.
 */
#include "LevelDashboardViewModel.h"

#include "ReportFilterViewModel.h"
#include "core/DashboardLevel.h"
#include "core/LoadingCover.h"
#include "core/Localization.h"
#include "core/SharedTexts.h"
#include "data/LocalDatabase.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PlatformInfo.h"
#include "platform/toolkit/PopupService.h"
#include "server/SyncService.h"
#include "ui/shared/charts/SeriesChartBase.h"

#include <stdexcept>

namespace {

QString DashboardLoadingText()
{
    return Localization::Current()->DashboardLoadingText + Localization::LoadingSuffix;
}

// An unloaded list (nullopt) and an empty one both give an empty list, so QML cannot tell them
// apart.
template <class Row>
QVariantList ToMaps(const std::optional<QList<Row>>& rows)
{
    QVariantList maps;
    if (rows) {
        for (const Row& row : *rows)
            maps.append(rowlist::ToMap(row));
    }
    return maps;
}

} // namespace

// The role is folded once here, so a later change of the stored role is not seen by this instance.
// Each of the four levels gets its own row model, owned by this object, so the CONSTANT row
// properties keep one pointer for the page's life.
LevelDashboardViewModel::LevelDashboardViewModel(RoleScope::Board board, const FieldNames& names,
                                                 bool listFailureEndsLoad, QObject* parent)
    : BaseViewModel(parent)
    , m_board(board)
    , m_names(names)
    , m_listFailureEndsLoad(listFailureEndsLoad)
    , m_role(RoleScope::FoldRole(AppSettings::UserRole()))
{
    for (Level& level : m_levels)
        level.rows = new RowListModel(this);
    // The list height is taken from the display height only at construction.
    SetListHeight();
}

LevelDashboardViewModel::~LevelDashboardViewModel() = default;

QVariantList LevelDashboardViewModel::Level3UnitsList() const { return ToMaps(m_level3Units); }
QVariantList LevelDashboardViewModel::Level2UnitsList() const { return ToMaps(m_level2Units); }
QVariantList LevelDashboardViewModel::Level1UnitsList() const { return ToMaps(m_level1Units); }

// For example, the pattern "Level%1UnitText" with level 2 gives "Level2UnitText".
QByteArray LevelDashboardViewModel::PropertyName(const char* pattern, int level) const
{
    return QString::fromLatin1(pattern).arg(level).toLatin1();
}

// The level-1 chart and the level-3 unit caption have fixed names; all other cases fill the
// dashboard's pattern with the level. Visible breaks out of the switch into the final return.
QByteArray LevelDashboardViewModel::NameOf(Field field, int level) const
{
    switch (field) {
    case Field::Chart:
        return level == 1 ? QByteArray(m_names.level1Chart) : PropertyName(m_names.chart, level);
    case Field::AxisChart:
        return PropertyName(m_names.axisChart, level);
    case Field::UnitText:
        return level == 3 ? QByteArray(m_names.level3UnitText) : PropertyName("Level%1UnitText", level);
    case Field::UpdateText:
        return PropertyName(m_names.updateText, level);
    case Field::Visible:
        break;
    }
    return PropertyName(m_names.visible, level);
}

// The name must match the Q_PROPERTY that the level member backs, or QML is notified under the
// wrong property.
template <class T>
void LevelDashboardViewModel::SetLevel(int level, T Level::*member, const T& value, const QByteArray& name)
{
    SetProperty(Mutable(level).*member, value, name.constData());
}

void LevelDashboardViewModel::SetListHeight()
{
    SetProperty(m_listHeight, int(DashboardCharts::ListHeight(PlatformInfo::Instance()->DisplayHeight())), "ListHeight");
}

// Mirrors ChooseUnit: the level-1 list writes C, which narrows level 2; level 2 writes B for level
// 3; level 3 writes A for level 4. Level 1 and unknown levels give an empty code.
QString LevelDashboardViewModel::FilterCodeOf(int level)
{
    switch (level) {
    case 2:
        return AppSettings::ReportFilterC();
    case 3:
        return AppSettings::ReportFilterB();
    case 4:
        return AppSettings::ReportFilterA();
    }
    return {};
}

// Both are needed: the QPointer catches a deleted page, the generation catches a session that
// ended while the object lived on.
bool LevelDashboardViewModel::Alive(const QPointer<LevelDashboardViewModel>& self, quint64 generation)
{
    return self && SessionGeneration::IsCurrent(generation);
}

// A read gives nothing either because a newer load of the same level overtook it (still alive, so
// Dropped) or because the page or session is gone.
LevelDashboardViewModel::Loaded LevelDashboardViewModel::Unread(const QPointer<LevelDashboardViewModel>& self,
                                                                quint64 generation)
{
    return Alive(self, generation) ? Loaded::Dropped : Loaded::Gone;
}

void LevelDashboardViewModel::EndCover(LoadingCover* cover)
{
    if (cover)
        cover->End();
}

// Loads.

void LevelDashboardViewModel::StartLoad(bool force, bool reloadSelectedOnly)
{
    Detach(InitAsync(force, reloadSelectedOnly));
}

// The cover lives in this coroutine's frame, so the indicator lasts until the whole load ends
// unless EndCover ends it earlier, before a download.
QCoro::Task<> LevelDashboardViewModel::InitAsync(bool force, bool reloadSelectedOnly)
{
    // The indicator covers the load's local steps; a download goes on behind the page.
    LoadingCover cover(DashboardLoadingText());
    const QList<int> levels = RoleScope::Levels(m_board, m_role);
    // A role with no levels leaves Sections empty and nothing selected.
    if (levels.isEmpty())
        co_return;
    // Sections and the first selection are set only on the first load; later loads keep the user's
    // selection.
    if (m_sections.isEmpty()) {
        QStringList sections;
        for (const int level : levels)
            sections.append(DashboardLevel::Text(level));
        m_selectedSection = sections.first();
        SetProperty(m_sections, sections, "Sections");
    }
    // The full and level-2 scopes choose their first level's unit themselves and refresh the
    // selected level only; the level-1 and own-rows scopes reload all of theirs.
    const int first = levels.first();
    // Roles whose first level is 1 or 3 reload only the selected section; others fall through and
    // reload every level.
    if (reloadSelectedOnly && (first == 1 || first == 3)) {
        auto reloading = ReloadSelectedSection(&cover);
        co_await std::move(reloading);
        co_return;
    }
    // Only the first level loads its parent's list too; each later level's parent list was loaded
    // by the previous pass.
    for (const int level : levels) {
        auto listing = LoadListsFor(level, level == first);
        // Level 1's rows take no unit code: their read queues right behind the list's rather
        // than a round trip later, and they show once the list is in, as before.
        std::optional<QCoro::Task<bool>> ahead;
        std::shared_ptr<ListsAhead> gate;
        // The gate is only needed when the list read has actually suspended; a ready list needs no
        // waiting.
        if (level == 1 && !listing.isReady()) {
            gate = std::make_shared<ListsAhead>();
            // The promise must be started before FetchRowsAsync can wait on its future.
            gate->done.start();
            m_listsAhead = gate;
            // The task starts at once and runs to its first suspension, picking up m_listsAhead on
            // the way, so the field is cleared right after and no later read takes the gate.
            ahead.emplace(LoadAndBuild(level, force, &cover));
            m_listsAhead.reset();
        }
        bool listed = false;
        // The exception is held rather than thrown at once, so the gate below is always finished;
        // otherwise the early read would wait on the promise forever.
        std::exception_ptr failed;
        try {
            listed = co_await std::move(listing);
        } catch (...) {
            failed = std::current_exception();
        }
        if (gate) {
            gate->listed = listed;
            gate->done.finish();
        }
        // A failed or stopped list ends the load. The early task is awaited first because it holds
        // a pointer to this frame's cover.
        if (failed || !listed) {
            if (ahead) // it ends without showing; the cover it was given lives until then
                co_await std::move(*ahead);
            if (failed)
                std::rethrow_exception(failed);
            co_return;
        }
        // An early task is reused rather than started twice.
        auto loading = ahead ? std::move(*ahead) : LoadAndBuild(level, force, &cover);
        // False means the page or session is gone, so no later level loads.
        if (!co_await std::move(loading))
            co_return;
    }
}

QCoro::Task<> LevelDashboardViewModel::ReloadSelectedSection(LoadingCover* cover)
{
    // The optional keeps a cover of its own alive for this call when the caller passed none.
    std::optional<LoadingCover> own;
    if (!cover)
        cover = &own.emplace(DashboardLoadingText());
    const int level = DashboardLevel::Number(m_selectedSection);
    // An unknown section name gives level 0; a name outside the role's sections is ignored too.
    if (level == 0 || !m_sections.contains(m_selectedSection))
        co_return;
    auto listing = LoadListsFor(level, true);
    if (!co_await std::move(listing))
        co_return;
    auto loading = LoadAndBuild(level, true, cover);
    co_await std::move(loading);
}

QCoro::Task<bool> LevelDashboardViewModel::LoadAndBuild(int level, bool force, LoadingCover* cover)
{
    QPointer<LevelDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    // The period is stamped before loading, so OnSectionChanged can compare it even when the load
    // fails.
    AppSettings::EnsureReportPeriod();
    Mutable(level).period = {AppSettings::ReportYear(), AppSettings::ReportMonth()};
    Loaded loaded = Loaded::Shown;
    // A thrown load leaves loaded at Shown, so the level's charts are rebuilt from the rows it
    // already had.
    try {
        auto loading = LoadLevelAsync(level, force, cover);
        loaded = co_await std::move(loading);
    } catch (const std::exception& error) {
        // A failed level keeps what it had and shows it; the next levels still load.
        if (Alive(self, generation))
            CrashReporter::Instance().RecordException(error);
    } catch (...) {
        if (Alive(self, generation))
            CrashReporter::Instance().RecordException(QStringLiteral("dashboard level load"));
    }
    if (loaded == Loaded::Gone || !Alive(self, generation))
        co_return false;
    // A dropped load leaves the level to the newer one.
    if (loaded == Loaded::Shown)
        BuildCharts(level);
    co_return true;
}

// Lookup lists. An empty list leaves no unit chosen: its code becomes none and its caption the
// lead alone, so the levels it narrows load nothing.

QCoro::Task<bool> LevelDashboardViewModel::LoadListsFor(int level, bool withParent)
{
    // Level 4 has no list of its own, only its parent's, the level-3 list whose unit narrows it.
    if (withParent && level > 1) {
        auto parent = LoadList(level - 1);
        if (!co_await std::move(parent))
            co_return false;
    }
    if (level > 3)
        co_return true;
    auto own = LoadList(level);
    co_return co_await std::move(own);
}

QCoro::Task<bool> LevelDashboardViewModel::LoadList(int level)
{
    // Any level other than 1 or 2 reads the level-3 list, whose caption uses Text2 rather than
    // Name.
    if (level == 1)
        return LoadUnitsAsync<DualTextItemRow>(
            1, m_level1Units,
            [](LocalDatabase& db, const RoleScope::Viewer& viewer) { return RoleScope::ScopeLevel1Units(db.GetLevel1Units(), viewer); },
            SharedTexts::Level1UnitCaptionText, &DualTextItemRow::Name);
    if (level == 2)
        return LoadUnitsAsync<LinkedItemRow>(
            2, m_level2Units,
            [](LocalDatabase& db, const RoleScope::Viewer& viewer) { return RoleScope::ScopeLevel2Units(db.GetLevel2Units(), viewer); },
            SharedTexts::Level2UnitCaptionText, &LinkedItemRow::Name);
    return LoadUnitsAsync<UserAccountRow>(
        3, m_level3Units,
        [](LocalDatabase& db, const RoleScope::Viewer& viewer) { return RoleScope::ScopeLevel3Units(db.GetLevel3Units(), viewer); },
        SharedTexts::Level3UnitCaptionText, &UserAccountRow::Text2);
}

template <class Row, class Name>
QCoro::Task<bool> LevelDashboardViewModel::LoadUnitsAsync(int level, std::optional<QList<Row>>& units,
                                                          std::function<QList<Row>(LocalDatabase&, const RoleScope::Viewer&)> read,
                                                          QString lead, Name name)
{
    QPointer<LevelDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    // The viewer is built here, on the calling thread, so the store reader reads no settings. Each
    // list has its own StoreLoad, so a newer read of one list drops only an older read of that
    // same list.
    auto reading = m_listLoads[size_t(level - 1)].ReadOrThrow<QList<Row>>(
        [read = std::move(read), viewer = Viewer()](LocalDatabase& db) { return read(db, viewer); });
    std::optional<QList<Row>> scoped;
    // Here the exception reaches InitAsync, which rethrows it after releasing the gate.
    if (m_listFailureEndsLoad) {
        scoped = co_await std::move(reading);
    } else {
        // The load goes on with the codes stored before.
        try {
            scoped = co_await std::move(reading);
        } catch (...) {
            RecordFailure(std::current_exception());
        }
    }
    if (!Alive(self, generation))
        co_return false;
    // A failed or dropped read leaves the list, the stored code and the caption as they were, and
    // still reports true, so the load goes on.
    if (scoped)
        ChooseUnit(level, units, std::move(*scoped), lead, name);
    co_return true;
}

template <class Row, class Name>
void LevelDashboardViewModel::ChooseUnit(int level, std::optional<QList<Row>>& units, QList<Row> scoped,
                                         const QString& lead, Name name)
{
    units = std::move(scoped);
    OnPropertyChanged(PropertyName("Level%1Units", level).constData());
    // The default is picked using the stored code of the level below. For the level-2 list that is
    // filter B, so a stored B still present in the new list stays chosen.
    const Row* unit = RoleScope::DefaultUnit(*units, FilterCodeOf(level + 1));
    const QString code = unit ? unit->Code : QString();
    if (level == 1)
        AppSettings::SetReportFilterC(code);
    else if (level == 2)
        AppSettings::SetReportFilterB(code);
    else
        AppSettings::SetReportFilterA(code);
    // Without a unit the caption is the lead alone and the code is empty, so the levels below read
    // nothing.
    SetUnitText(level, lead + (unit ? (*unit).*name : QString()));
}

RoleScope::Viewer LevelDashboardViewModel::Viewer() const
{
    return {m_role, AppSettings::UserId(), AppSettings::UserLevel1Id(), AppSettings::UserLevel2Id()};
}

void LevelDashboardViewModel::SetUnitText(int level, const QString& value)
{
    SetLevel(level, &Level::unitText, value, NameOf(Field::UnitText, level));
}

// Commands.

void LevelDashboardViewModel::RefreshCommand(const QVariant&)
{
    // Forced downloads, and only the selected section for roles that allow it.
    Guard([&] { StartLoad(true, true); });
}

void LevelDashboardViewModel::FilterCommand(const QVariant&)
{
    Detach(OpenFilterPopupAsync());
}

QCoro::Task<> LevelDashboardViewModel::OpenFilterPopupAsync()
{
    QPointer<LevelDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    const bool applied = co_await PopupService::Current()->ShowAsync(
        ReportFilterViewModel::PopupUrl(),
        ReportFilterViewModel::PopupProperties(m_selectedSection, m_level3Units.value_or(QList<UserAccountRow>{}),
                                               m_level2Units.value_or(QList<LinkedItemRow>{}),
                                               m_level1Units.value_or(QList<DualTextItemRow>{})));
    if (!applied || !Alive(self, generation))
        co_return;
    // Only the selections the filter holds update their captions; the others keep their text.
    if (const auto a = AppSettings::FilterSelectionA())
        SetUnitText(3, SharedTexts::Level3UnitCaptionText + a->Text2);
    if (const auto b = AppSettings::FilterSelectionB())
        SetUnitText(2, SharedTexts::Level2UnitCaptionText + b->Name);
    if (const auto c = AppSettings::FilterSelectionC())
        SetUnitText(1, SharedTexts::Level1UnitCaptionText + c->Name);
    // The reload gets a cover of its own, since none is passed.
    Detach(ReloadSelectedSection());
}

void LevelDashboardViewModel::OnSectionChanged(const QVariant& section)
{
    Guard([&] {
        // The selection is stored even when the range check below rejects it.
        m_selectedSection = section.toString();
        const int shown = DashboardLevel::Number(m_selectedSection);
        // The level count comes from FullScopeA on this board, not from the signed-in role.
        const int count = RoleScope::Levels(m_board, RoleWords::FullScopeA).size();
        if (shown < 1 || shown > count)
            return;
        // The chosen level's flag first, then the others cleared in turn.
        for (int step = 0; step < count; ++step) {
            // For example, shown 2 and count 3 set level 2 true, then clear 3 and then 1, so the
            // chosen panel turns on before the others turn off.
            const int level = (shown - 1 + step) % count + 1;
            SetLevel(level, &Level::visible, level == shown, NameOf(Field::Visible, level));
        }
        // Rows of another month than the report's (a filter on another level changed it) load
        // again, so what is shown, and what a tap opens, are of one period.
        const auto loaded = Of(shown).period;
        // A period year of 0 means the level never loaded, so nothing reloads.
        if (loaded.first != 0 && loaded != std::pair(AppSettings::ReportYear(), AppSettings::ReportMonth()))
            Detach(ReloadSelectedSection());
    });
}

// Captions and charts.

void LevelDashboardViewModel::SetCaptions(int level, const QString& periodLead, const QString& periodTail,
                                          const QString& totals, const QString& updated)
{
    // For example, the lead "Regions, " then the month name, the separator, the year and the tail.
    SetLevel(level, &Level::periodText,
             periodLead + Localization::GetMonthName(AppSettings::ReportMonth()) + SharedTexts::MonthSeparatorText
                 + QString::number(AppSettings::ReportYear()) + periodTail,
             PropertyName("Level%1PeriodText", level));
    SetLevel(level, &Level::totalsText, totals, PropertyName("Level%1TotalsText", level));
    SetLevel(level, &Level::updateText, updated, NameOf(Field::UpdateText, level));
}

void LevelDashboardViewModel::SetBarCharts(int level, SeriesChartBase* (*create)(QObject*),
                                           const QList<ChartSeries>& series, const QStringList& legend,
                                           const QStringList& axisLabels)
{
    // The width follows the number of bars in the first series; no series gives 0, which fills the
    // view.
    const qsizetype rows = series.isEmpty() ? 0 : series.first().size();
    SetLevel(level, &Level::chartWidth, int(DashboardCharts::ChartWidth(rows)), PropertyName("Level%1ChartWidth", level));
    // Both charts are built from the same series. The bar chart gets the legend and a hidden axis;
    // the scale chart shows only its axis, with the axis labels.
    const auto make = [&](bool axis) {
        SeriesChartBase* chart = create(this);
        chart->SetSeries(series);
        chart->SetLabelTextSize(20);
        if (!axis)
            chart->SetLegendTextSize(24);
        chart->SetLabelOrientation(Chart::Horizontal);
        // A single series hides the point area.
        if (series.size() == 1)
            chart->SetPointAreaOpacity(0);
        chart->SetLabels(axis ? axisLabels : legend);
        chart->SetAnimated(false);
        if (axis)
            chart->SetAxisOnly(true);
        else
            chart->SetHideAxis(true);
        return chart;
    };
    SetChart(level, &Level::chart, Field::Chart, make(false));
    SetChart(level, &Level::axisChart, Field::AxisChart, make(true));
}

// The old chart is deleted only after the change is announced, and deleteLater defers it to the
// event loop, so bindings move to the new chart before the old one is freed.
void LevelDashboardViewModel::SetChart(int level, QPointer<Chart> Level::*member, Field field, Chart* chart)
{
    QPointer<Chart> old = Of(level).*member;
    Mutable(level).*member = chart;
    OnPropertyChanged(NameOf(field, level).constData());
    if (old)
        old->deleteLater();
}
