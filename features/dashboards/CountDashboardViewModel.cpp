/*
 * Drives the count dashboard's levels 1 to 3, which all share one row type. LoadLevelAsync fetches
 * a level's count summaries through ReadRows and DownloadCounts for the report period and unit
 * code, keeps them in m_rows at index level - 1, and sets captions when they are shown.
 * BuildCharts draws the two count kinds as two bar series. OpenItemCommand navigates from a chosen
 * row to the sectioned list, carrying that row's id and codes.
 */
#include "CountDashboardViewModel.h"

#include "core/DashboardLevel.h"
#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "platform/toolkit/Navigation.h"
#include "server/SyncService.h"
#include "ui/shared/ColorDictionary.h"
#include "ui/shared/charts/BarLineChart.h"

#include <limits>
#include <stdexcept>

namespace {

// The level members this page names its own way.
const LevelDashboardViewModel::FieldNames CountNames{"Level%1Chart", "Level%1ScaleChart", "Level%1UpdateText",
                                                "IsLevel%1Visible", "Level1Chart", "Level3UnitText"};

QList<CountSummaryRow> ReadRows(LocalDatabase& db, int level, qint32 year, qint32 month, const QString& code)
{
    // Any level other than 1 or 2 reads level 3; level 1 ignores the code.
    if (level == 1)
        return db.BuildLevel1CountSummaries(year, month);
    if (level == 2)
        return db.BuildLevel2CountSummaries(year, month, code);
    return db.BuildLevel3CountSummaries(year, month, code);
}

QCoro::Task<int> DownloadCounts(int level, qint32 year, qint32 month, const QString& code)
{
    // Picks the download by level the same way ReadRows picks its query.
    if (level == 1)
        return SyncService::DownloadLevel1Counts(year, month);
    if (level == 2)
        return SyncService::DownloadLevel2Counts(year, month, code);
    return SyncService::DownloadLevel3Counts(year, month, code);
}

// A name of the row that labels it on its level's chart.
QString LabelOf(int level, const CountSummaryRow& row)
{
    // Level-1 bars carry the code, levels 2 and 3 a name.
    return level == 1 ? row.Level1Code : level == 2 ? row.Level2Name : row.Level3Name;
}

} // namespace

CountDashboardViewModel::CountDashboardViewModel(QObject* parent)
    : LevelDashboardViewModel(RoleScope::Board::CountDashboard, CountNames, false, parent)
    , m_firstSeriesColor(ColorDictionary::Primary().rgba())
    , m_secondSeriesColor(ColorDictionary::Accent().rgba())
{
    StartLoad(false, false);
}

CountDashboardViewModel::~CountDashboardViewModel() = default;

QString CountDashboardViewModel::PageTitle()
{
    return SharedTexts::CountDashboardTitle;
}

QCoro::Task<LevelDashboardViewModel::Loaded> CountDashboardViewModel::LoadLevelAsync(int level, bool force,
                                                                                     LoadingCover* cover)
{
    // level selects the stored list (index level - 1, so 1 to 3) and is captured by value by both
    // the query and the download.
    auto fetching = FetchRowsAsync<CountSummaryRow>(
        level, m_rows[size_t(level - 1)], force, cover,
        [level](LocalDatabase& db, qint32 year, qint32 month, const QString& code) {
            return ReadRows(db, level, year, month, code);
        },
        [level](qint32 year, qint32 month, const QString& code) { return DownloadCounts(level, year, month, code); });
    const Fetched fetched = co_await std::move(fetching);
    if (fetched.loaded == Loaded::Shown)
        SetCountCaptions(level);
    co_return fetched.loaded;
}

void CountDashboardViewModel::SetCountCaptions(int level)
{
    const QList<CountSummaryRow>& rows = RowsOf(level);
    // The sums are kept in 64 bits, then either total beyond the qint32 range throws; two rows of
    // 2,000,000,000 total 4,000,000,000, which exceeds 2,147,483,647.
    qint64 total1 = 0, total2 = 0;
    for (const CountSummaryRow& row : rows) {
        total1 += row.CountKind1;
        total2 += row.CountKind2;
    }
    constexpr qint64 max = std::numeric_limits<qint32>::max();
    if (std::abs(total1) > max || std::abs(total2) > max)
        throw std::overflow_error("count dashboard: a level's total is beyond 32 bits");
    // An empty level shows zero totals and no update time, not another period's figures.
    const QString time = rows.isEmpty() ? QString()
                         : level == 3   ? rows.first().SavedAt.toString(Level3UpdateFormat)
                                        : Localization::GeneralDateTime(rows.first().SavedAt);
    const QString lead = level == 1 ? Level1PeriodLead : level == 2 ? Level2PeriodLead : Level3PeriodLead;
    // Unlike the amount dashboard, this puts the first kind's total first.
    SetCaptions(level, lead, PeriodTail,
                TotalsLead + Formats::FormatNumber(total1) + TotalsMiddle + Formats::FormatNumber(total2),
                rows.isEmpty() ? QString() : SharedTexts::UpdateCaptionPrefix + time);
}

void CountDashboardViewModel::BuildCharts(int level)
{
    const QList<CountSummaryRow>& rows = RowsOf(level);
    const auto label = [level](const CountSummaryRow& row) { return LabelOf(level, row); };
    // The counts become Decimals for SeriesOf, and the series order matches kinds.
    const QList<ChartSeries> series{
        SeriesOf(rows, m_firstSeriesColor, false, [](const CountSummaryRow& row) { return Decimal::FromInt(row.CountKind1); }, label),
        SeriesOf(rows, m_secondSeriesColor, false, [](const CountSummaryRow& row) { return Decimal::FromInt(row.CountKind2); }, label)};
    const QStringList kinds{SharedTexts::Kind1Text, SharedTexts::Kind2Text};
    SetBarCharts(level, &Create<BarLineChart>, series, kinds, kinds);
}

void CountDashboardViewModel::OpenItemCommand(const QVariant& level, const QVariant& index)
{
    Guard([&] {
        const int n = level.toInt();
        // A missing index becomes -1 and, like an out-of-range level or index, ends the command
        // without navigating.
        const int i = index.isValid() ? index.toInt() : -1;
        if (n < 1 || n > 3 || i < 0 || i >= RowsOf(n).size())
            return;
        const CountSummaryRow& row = RowsOf(n).at(i);
        // The route carries the selected section, the row's ItemId, and its level-2 and level-1
        // codes.
        const QString text = Routes::RouteQuery(Routes::SectionedListRoute, Routes::SectionQueryKey, SelectedSection())
                             + Routes::QueryPair(Routes::IdQueryKey, QString::number(row.ItemId))
                             + Routes::QueryPair(Routes::Text1QueryKey, row.Level2Code)
                             + Routes::QueryPair(Routes::Text2QueryKey, row.Level1Code);
        // The coroutine lambda captures nothing and takes the route by value, so the route lives
        // in the coroutine frame once the temporary lambda is gone.
        Detach([](QString route) -> QCoro::Task<> { co_await Navigation::Current()->GoToAsync(route); }(text));
    });
}
