/*
 * Drives the sectioned charts page. The constructor prepares the series colours and list height
 * and starts InitAsync, which fills the section names from the role, reads the unit lists, picks
 * each panel's unit from the settings, loads the level-1 rows (when the role has level 1) and then
 * the level-2 rows, and builds both charts from the level-2 rows. Each load reads through its own
 * StoreLoad, downloads when the rows are empty, stale or forced, reads again when the download
 * brought rows, then sets that panel's captions. Refresh and the filter popup reload only the
 * selected section, and after a download or the popup the code stops if the page is gone or the
 * session changed.
 */
#include "SectionedChartsViewModel.h"

#include "SectionFilterViewModel.h"
#include "SectionTexts.h"
#include "core/DashboardLevel.h"
#include "core/LoadingCover.h"
#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/RoleScope.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PlatformInfo.h"
#include "platform/toolkit/Navigation.h"
#include "platform/toolkit/PopupService.h"
#include "server/SessionGeneration.h"
#include "server/SyncService.h"
#include "ui/shared/charts/DashboardCharts.h"
#include "ui/shared/charts/SeriesBarChartKeyed.h"

#include <QColor>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

const QUrl FilterPopupUrl(QStringLiteral("qrc:/qt/qml/FieldClient/Sections/charts/SectionFilterPopup.qml"));

// Rounds to a whole number, halves to the even neighbour.
qint32 RoundHalfEven(const Decimal& value)
{
    // Exact in decimals: a half goes to the even neighbour; beyond 32 bits the nearest end.
    Decimal whole = value.Round(0).WholePart(); // halves away from zero
    // With the existing rounding step, 2.5 rounds to 3, diff is 0.5 and 3 is odd, so the result is
    // 2; -2.5 gives -3, diff -0.5, and adding 1 gives -2; 3.5 gives 4, even, and stays.
    const Decimal half = Decimal::FromParts(5, false, 1);
    const Decimal diff = whole - value;
    if ((diff == half || diff == -half) && whole.Magnitude() % 2 != 0)
        whole -= Decimal::FromInt(whole.IsNegative() ? -1 : 1);
    // Magnitudes above the qint32 maximum clamp to the matching end; -2147483648 has magnitude
    // 2^31, so it clamps to the minimum, which is that same value.
    constexpr unsigned __int128 limit = std::numeric_limits<qint32>::max();
    if (whole.Magnitude() > limit)
        return whole.IsNegative() ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
    // The magnitude is at most the qint32 maximum here, so negating it cannot overflow.
    const qint32 magnitude = qint32(whole.Magnitude());
    return whole.IsNegative() ? -magnitude : magnitude;
}

QString LoadingText()
{
    return Localization::Current()->DashboardLoadingText + Localization::LoadingSuffix;
}

// The first unit with the stored id, else the first unit; none for an empty list.
template <class Row>
const Row* SelectedUnit(const QList<Row>& units, qint32 storedId)
{
    // A stored id of 0 never selects, even when a unit has id 0; with ids [7, 9], stored 9 gives
    // 9, stored 4 or 0 gives 7, and an empty list gives null.
    const auto stored = std::find_if(units.begin(), units.end(), [&](const Row& unit) { return unit.Id == storedId; });
    if (storedId != 0 && stored != units.end())
        return &*stored;
    return units.isEmpty() ? nullptr : &units.first();
}

} // namespace

SectionedChartsViewModel::SectionedChartsViewModel(QObject* parent)
    : BaseViewModel(parent)
    , m_role(RoleScope::Viewer::Current().foldedRole)
    , m_level2Model(new RowListModel(this))
    , m_level1Model(new RowListModel(this))
    , m_session(SessionGeneration::Current())
{
    // The four colour texts are parsed once; BuildCharts gives series k colour k.
    for (size_t k = 0; k < m_colors.size(); ++k)
        m_colors[k] = QColor::fromString(SeriesColorTexts[k]).rgba();
    m_listHeight = DashboardCharts::ListHeight(PlatformInfo::Instance()->DisplayHeight());
    // The first load is not forced and goes through the filter lists; it runs detached.
    Detach(InitAsync(false, false));
}

QString SectionedChartsViewModel::PageTitle()
{
    return SectionTexts::BreakdownTitle;
}

QObject* SectionedChartsViewModel::ScrollingChart() const
{
    return m_scrollingChart.data();
}

QObject* SectionedChartsViewModel::FixedChart() const
{
    return m_fixedChart.data();
}

void SectionedChartsViewModel::RefreshCommand(const QVariant&)
{
    // A forced reload of the selected section only, behind a loading cover.
    Detach(InitAsync(true, true));
}

void SectionedChartsViewModel::FilterCommand(const QVariant&)
{
    Detach(OpenFilterPopupAsync());
}

void SectionedChartsViewModel::OpenItemCommand(const QVariant& index)
{
    bool ok = false;
    const int at = index.toInt(&ok);
    // Any section other than Level2 indexes the level-1 list, so the index must match the list of
    // the panel being shown.
    const QList<AmountBreakdownRow>& rows = m_selectedSection == DashboardLevel::Level2 ? m_level2List : m_level1List;
    if (ok && at >= 0 && at < rows.size())
        Detach(OpenRowAsync(rows[at]));
}

void SectionedChartsViewModel::OnSectionChanged(const QString& section)
{
    // The section is recorded even when it is neither name, while the visibility flags change only
    // for the two known names.
    m_selectedSection = section;
    if (section == DashboardLevel::Level1) {
        SetProperty(m_level1Visible, true, "IsLevel1Visible");
        SetProperty(m_level2Visible, false, "IsLevel2Visible");
    } else if (section == DashboardLevel::Level2) {
        SetProperty(m_level2Visible, true, "IsLevel2Visible");
        SetProperty(m_level1Visible, false, "IsLevel1Visible");
    }
}

QCoro::Task<> SectionedChartsViewModel::InitAsync(bool force, bool reloadOnly)
{
    // The indicator covers the load's local steps; a download goes on behind the page.
    LoadingCover cover(LoadingText());
    const QList<int> levels = RoleScope::Levels(RoleScope::Board::SectionedCharts, m_role);
    // A role without levels gets no sections and nothing is loaded.
    if (levels.isEmpty())
        co_return;
    // The names are filled once, selecting the first; later calls keep the user's section.
    if (m_sections.isEmpty()) {
        for (int level : levels)
            m_sections.append(DashboardLevel::Text(level));
        m_selectedSection = m_sections.first();
        emit SectionsChanged();
    }
    if (reloadOnly) {
        co_await RefreshAsync(&cover);
        co_return;
    }
    QPointer<SectionedChartsViewModel> self(this);
    const bool withLevel1 = levels.contains(1);
    // False means the unit read gave nothing, so no rows are loaded.
    if (!co_await LoadFilterListsAsync(withLevel1))
        co_return;
    // Level 1 loads before level 2, and each step stops if the page is gone or the session
    // changed.
    if (withLevel1) {
        co_await LoadAsync(force, 1, &cover);
        if (!self || !IsCurrent())
            co_return;
    }
    co_await LoadAsync(force, 2, &cover);
    if (!self || !IsCurrent())
        co_return;
    // The charts use only the level-2 rows.
    BuildCharts();
}

QCoro::Task<bool> SectionedChartsViewModel::LoadFilterListsAsync(bool withLevel1)
{
    using Units = std::pair<QList<DualTextItemRow>, QList<LinkedItemRow>>;
    // Both unit lists come from one store read; the level-1 list is read only when the role has
    // level 1.
    auto reading = m_unitsLoad.Read<Units>([withLevel1](LocalDatabase& db) {
        Units units;
        if (withLevel1)
            units.first = db.GetLevel1Units();
        units.second = db.GetLevel2Units();
        return units;
    });
    const std::optional<Units> units = co_await std::move(reading);
    if (!units)
        co_return false;
    if (withLevel1)
        ApplyFilterListB(units->first);
    // Both panels pick their unit from these lists before QueryRows reads their unitId.
    ApplyFilterListA(units->second);
    co_return true;
}

void SectionedChartsViewModel::ApplyFilterListA(const QList<LinkedItemRow>& units)
{
    // The units are narrowed to those the viewer may see before the stored id is looked up.
    m_level2Units = RoleScope::ScopeLevel2Units(units, RoleScope::Viewer::Current());
    const LinkedItemRow* unit = SelectedUnit(m_level2Units, AppSettings::SectionFilterIdA());
    if (!unit) {
        m_level2.unitId.reset(); // never another user's stored unit
        return;
    }
    m_level2.unitId = unit->Id;
    // The shown unit's id is written back, so a stored id missing from the scoped list becomes the
    // first unit's id.
    AppSettings::SetSectionFilterIdA(unit->Id);
    SetText(m_level2.unitCaption, SharedTexts::Level2UnitCaptionText + unit->Name, "Level2InfoText1");
}

void SectionedChartsViewModel::ApplyFilterListB(const QList<DualTextItemRow>& units)
{
    m_level1Units = RoleScope::ScopeLevel1Units(units, RoleScope::Viewer::Current());
    const DualTextItemRow* unit = SelectedUnit(m_level1Units, AppSettings::SectionFilterIdB());
    if (!unit) {
        m_level1.unitId.reset();
        return;
    }
    m_level1.unitId = unit->Id;
    AppSettings::SetSectionFilterIdB(unit->Id);
    SetText(m_level1.unitCaption, SharedTexts::Level1UnitCaptionText + unit->Name, "Level1InfoText1");
}

QCoro::Task<std::optional<QList<AmountBreakdownRow>>> SectionedChartsViewModel::QueryRows(int kind)
{
    // The unit is copied before the read, so the store reader works on a value and not on the view
    // model.
    const std::optional<qint32> unit = (kind == 1 ? m_level1 : m_level2).unitId;
    auto reading = (kind == 1 ? m_level1Load : m_level2Load).Read<QList<AmountBreakdownRow>>(
        [kind, unit](LocalDatabase& db) -> QList<AmountBreakdownRow> {
            // With no unit the read gives an empty list, which LoadAsync treats as missing and
            // answers with a download.
            if (!unit)
                return {};
            // Kind 1 builds the level-2 breakdowns of the level-1 unit; any other kind builds the
            // amount breakdowns of the level-2 unit.
            return kind == 1 ? db.BuildLevel2Breakdowns(*unit) : db.BuildAmountBreakdowns(*unit);
        });
    co_return co_await std::move(reading);
}

void SectionedChartsViewModel::SetRows(int kind, QList<AmountBreakdownRow> rows)
{
    // The list that taps index and the model are set together, so a tile's index finds its row.
    QList<AmountBreakdownRow>& list = kind == 1 ? m_level1List : m_level2List;
    list = std::move(rows);
    (kind == 1 ? m_level1Model : m_level2Model)->SetRows(list);
}

QCoro::Task<int> SectionedChartsViewModel::LoadAsync(bool force, int kind, LoadingCover* cover)
{
    // Any kind other than 1 is handled as 2.
    kind = kind == 1 ? 1 : 2;
    QPointer<SectionedChartsViewModel> self(this);
    // Nothing read: overtaken by a newer read of the list, failed (recorded), or past the page
    // or the session.
    std::optional<QList<AmountBreakdownRow>> rows = co_await QueryRows(kind);
    if (!rows || !self)
        co_return 0;
    SetRows(kind, std::move(*rows));
    const QList<AmountBreakdownRow>& shown = kind == 1 ? m_level1List : m_level2List;
    // A download runs for an empty list, a forced load, or when the newest stored row is stale by
    // DashboardCharts::IsStale at the current time.
    if (shown.isEmpty() || force || DashboardCharts::IsStale(DashboardCharts::Newest(shown), Clock::Now())) {
        // The cover ends before the download, which then runs behind the page.
        if (cover)
            cover->End();
        int downloaded = 0;
        // A failed download is recorded and returns 0 without captions; the rows read before it
        // stay shown.
        try {
            downloaded = co_await SyncService::DownloadBreakdownRows();
        } catch (const std::exception& error) {
            CrashReporter::Instance().RecordException(error);
            co_return 0;
        }
        if (!self || !IsCurrent())
            co_return 0;
        // A download that brought no rows skips the second read.
        if (downloaded != 0) {
            rows = co_await QueryRows(kind);
            if (!rows || !self)
                co_return 0;
            SetRows(kind, std::move(*rows));
        }
    }
    // The captions follow the rows now shown, whether or not a download ran.
    SetCaptions(kind);
    co_return 1;
}

void SectionedChartsViewModel::SetCaptions(int kind)
{
    Panel& panel = kind == 1 ? m_level1 : m_level2;
    const QList<AmountBreakdownRow>& rows = kind == 1 ? m_level1List : m_level2List;
    // The total sums Amount7 over the shown rows.
    Decimal total;
    for (const AmountBreakdownRow& row : rows)
        total += row.Amount7;
    // An empty list shows a zero total, never the previous unit's under the new name.
    SetText(panel.total, SectionTexts::TotalCaptionPrefix + Formats::FormatAmount(total),
            kind == 1 ? "Level1InfoText2" : "Level2InfoText2");
    // An empty list updates only the total; the heading and the update time keep their texts.
    if (rows.isEmpty())
        return;
    SetText(panel.header, kind == 1 ? SectionTexts::DistrictsHeading : SectionTexts::AgentsHeading,
            kind == 1 ? "Level1HeaderText" : "Level2HeaderText");
    // The update time comes from the row with the latest SavedAt; both panels share it, so the
    // section loaded last sets it.
    const auto newest = std::max_element(rows.cbegin(), rows.cend(),
                                         [](const auto& a, const auto& b) { return a.SavedAt < b.SavedAt; });
    SetText(m_updatedText, SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(newest->SavedAt), "UpdatedText");
}

void SectionedChartsViewModel::SetText(QString& field, const QString& value, const char* name)
{
    SetProperty(field, value, name); // every text announces TextsChanged
}

bool SectionedChartsViewModel::IsCurrent() const
{
    // The generation taken in the constructor stops matching once the session changes.
    return SessionGeneration::IsCurrent(m_session);
}

QCoro::Task<> SectionedChartsViewModel::RefreshAsync(LoadingCover* cover)
{
    QPointer<SectionedChartsViewModel> self(this);
    const bool level1 = m_selectedSection == DashboardLevel::Level1;
    // Only the two known sections reload; any other returns at once.
    if (!level1 && m_selectedSection != DashboardLevel::Level2)
        co_return;
    if (!co_await LoadFilterListsAsync(level1))
        co_return;
    // The reload is always forced, so it always downloads.
    co_await LoadAsync(true, level1 ? 1 : 2, cover);
    // Charts are rebuilt only when the level-2 section reloaded.
    if (!level1 && self && IsCurrent())
        BuildCharts();
}

QCoro::Task<> SectionedChartsViewModel::OpenFilterPopupAsync()
{
    QPointer<SectionedChartsViewModel> self(this);
    // The popup may outlive this page; its view model goes once the popup has answered.
    auto filter = std::make_unique<SectionFilterViewModel>(m_selectedSection, m_level2Units, m_level1Units);
    QVariantMap properties;
    properties.insert(QStringLiteral("vm"), QVariant::fromValue<QObject*>(filter.get()));
    const bool applied = co_await PopupService::Current()->ShowAsync(FilterPopupUrl, properties);
    // The popup's view model is deleted only after the popup has answered.
    filter.release()->deleteLater();
    if (!applied || !self || !IsCurrent())
        co_return;
    // The captions show the selections that ApplyCommand stored.
    if (const auto level2 = AppSettings::FilterSelectionB())
        SetText(m_level2.unitCaption, SharedTexts::Level2UnitCaptionText + level2->Name, "Level2InfoText1");
    if (const auto level1 = AppSettings::FilterSelectionC())
        SetText(m_level1.unitCaption, SharedTexts::Level1UnitCaptionText + level1->Name, "Level1InfoText1");
    // RefreshAsync rereads the unit lists, so the panels pick the units by the ids ApplyCommand
    // wrote; it runs without a cover.
    Detach(RefreshAsync());
}

QCoro::Task<> SectionedChartsViewModel::OpenRowAsync(std::optional<AmountBreakdownRow> row)
{
    if (!row)
        co_return;
    // The level-2 section opens the row by Id4, any other section by Id3; the query also carries
    // the section, Id3 and Id2.
    const qint32 id = m_selectedSection == DashboardLevel::Level2 ? row->Id4 : row->Id3;
    co_await Navigation::Current()->GoToAsync(
        Routes::RouteQuery(Routes::RowDetailRoute, Routes::IdQueryKey, QString::number(id))
        + Routes::QueryPair(Routes::SectionQueryKey, m_selectedSection)
        + Routes::QueryPair(Routes::Number1QueryKey, QString::number(row->Id3))
        + Routes::QueryPair(Routes::Number2QueryKey, QString::number(row->Id2)));
}

std::array<qint32, 4> SectionedChartsViewModel::Percentages(const AmountBreakdownRow& row)
{
    std::array<qint32, 4> values{};
    for (int k = 0; k < 4; ++k)
        values[size_t(k)] = RoundHalfEven(row.Ratio(k + 1) * Decimal::FromInt(100));
    return values;
}

void SectionedChartsViewModel::BuildCharts()
{
    // Four series, each with one entry per level-2 row, in row order.
    QList<ChartSeries> series(4);
    const qint32 count = qint32(m_level2List.size());
    for (const AmountBreakdownRow& row : m_level2List) {
        const QString label = DashboardCharts::ShortenLabel(count, row.Text4);
        const std::array<qint32, 4> values = Percentages(row);
        for (size_t k = 0; k < 4; ++k) {
            ChartEntry entry(float(values[k]));
            entry.Color = m_colors[k];
            entry.ValueLabel = DashboardCharts::ChartValueLabelFormat(Decimal::FromInt(values[k]));
            entry.Label = label;
            series[qsizetype(k)].append(entry);
        }
    }
    // The width follows the number of entries per series, and the change signal fires only when it
    // differs.
    const qint32 width = DashboardCharts::ChartWidth(series.first().size());
    if (width != m_chartWidth) {
        m_chartWidth = width;
        emit ChartWidthChanged();
    }
    // With scale the chart shows only the axis, for the fixed chart; otherwise it draws the bars
    // with a legend and a hidden axis.
    auto make = [&](bool scale) {
        auto* chart = new SeriesBarChartKeyed(this);
        chart->SetSeries(series);
        chart->SetLabelTextSize(20);
        chart->SetLabelOrientation(1);
        chart->SetAnimated(false);
        if (scale) {
            chart->SetAxisOnly(true);
        } else {
            chart->SetLegendTextSize(24);
            chart->SetHideAxis(true);
        }
        return chart;
    };
    // The bars chart becomes the scrolling chart and the axis chart the fixed one.
    ReplaceCharts(make(false), make(true));
}

void SectionedChartsViewModel::ReplaceCharts(SeriesBarChartKeyed* scrolling, SeriesBarChartKeyed* fixed)
{
    // The old charts are held in QPointers, so a chart already deleted is skipped.
    QPointer<SeriesBarChartKeyed> oldScrolling = m_scrollingChart;
    QPointer<SeriesBarChartKeyed> oldFixed = m_fixedChart;
    m_scrollingChart = scrolling;
    m_fixedChart = fixed;
    emit ScrollingChartChanged();
    emit FixedChartChanged();
    // The views let go of the old charts first.
    if (oldScrolling)
        oldScrolling->deleteLater();
    if (oldFixed)
        oldFixed->deleteLater();
}
