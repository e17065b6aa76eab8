/*
 * Drives the amount dashboard's four levels. LoadLevelAsync sends levels 1 to 3 through
 * LoadAmountsAsync and any other level through LoadLevel4Async, and each fetches its rows with a
 * local query and a download for the report period and unit code. Once a level's load ends as
 * Shown, its captions are set from those rows. Level 4 first reads its account's summary row, and
 * downloads the parent unit's level-3 rows when that row is missing, forced or stale. BuildCharts
 * then draws bars for levels 2 to 4 and a share distribution for level 1, whose label size depends
 * on the chart width set in the constructor.
 */
#include "AmountDashboardViewModel.h"

#include "core/Localization.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "platform/charts/DistributionChart.h"
#include "platform/services/PlatformInfo.h"
#include "server/SyncService.h"
#include "ui/shared/charts/BarLineChart.h"
#include "ui/shared/charts/ChartColors.h"
#include "ui/shared/charts/ChartTexts.h"
#include "ui/shared/charts/SeriesBarChart.h"

namespace {

// The level members this page names its own way: level 1's chart is the distribution, level 3's
// unit the account.
const LevelDashboardViewModel::FieldNames AmountNames{"Level%1BarChart", "Level%1AxisChart", "Level%1UpdatedText",
                                                "ShowLevel%1", "Level1Chart", "AccountText"};

// A level's amounts of the report period, narrowed by its unit code.
template <class Row>
auto Amounts(QList<Row> (LocalDatabase::*get)(qint32, qint32, const QString&))
{
    // Adapts a LocalDatabase member getter to the query callable's shape, so levels 2 to 4 share
    // one form; the member pointer is captured by value.
    return [get](LocalDatabase& db, qint32 year, qint32 month, const QString& code) { return (db.*get)(year, month, code); };
}

auto AmountsDownload(QCoro::Task<int> (*download)(qint32, qint32, QString))
{
    // Wraps a download function the same way, handing the code to its by-value QString parameter.
    return [download](qint32 year, qint32 month, const QString& code) { return download(year, month, code); };
}

// The series names, in the default language whatever the active one.
QStringList SeriesNames()
{
    const LocalizedTexts* texts = Localization::PrimaryTexts();
    // The order is the second amount's caption, then the first's; BuildBarCharts relies on it,
    // since names.last() is the first amount's name.
    return {texts->MonthAmount2Caption, texts->MonthAmount1Caption};
}

QString TotalsAmount(const Decimal& amount)
{
    // Only the level-4 totals use this; levels 1 to 3 format a zero sum as a number.
    return amount.IsZero() ? AmountDashboardViewModel::ZeroText : Formats::FormatNumber(amount);
}

} // namespace

AmountDashboardViewModel::AmountDashboardViewModel(QObject* parent)
    : LevelDashboardViewModel(RoleScope::Board::AmountDashboard, AmountNames, true, parent)
    , m_firstSeriesColor(QColor(FirstSeriesColorText).rgba())
    , m_secondSeriesColor(QColor(SecondSeriesColorText).rgba())
{
    // Runs before StartLoad, so the width that BuildLevel1Chart reads for its label size is set
    // before any load starts.
    SetChartWidth();
    StartLoad(false, false);
}

AmountDashboardViewModel::~AmountDashboardViewModel() = default;

QString AmountDashboardViewModel::PageTitle()
{
    return SharedTexts::AmountDashboardTitle;
}

// Loads.

QCoro::Task<LevelDashboardViewModel::Loaded> AmountDashboardViewModel::LoadLevelAsync(int level, bool force,
                                                                                      LoadingCover* cover)
{
    switch (level) {
    case 1:
        // Level 1's rows are not narrowed by a code: both callables ignore it.
        return LoadAmountsAsync<AmountTripleARow>(
            1, m_level1Rows, force, cover,
            [](LocalDatabase& db, qint32 year, qint32 month, const QString&) { return db.GetLevel1Amounts(year, month); },
            [](qint32 year, qint32 month, const QString&) { return SyncService::DownloadLevel1Amounts(year, month); });
    case 2:
        return LoadAmountsAsync<AmountTripleBRow>(2, m_level2Rows, force, cover, Amounts(&LocalDatabase::GetLevel2Amounts),
                                                  AmountsDownload(&SyncService::DownloadLevel2Amounts));
    case 3:
        return LoadAmountsAsync<AmountTripleCRow>(3, m_level3Rows, force, cover, Amounts(&LocalDatabase::GetLevel3Amounts),
                                                  AmountsDownload(&SyncService::DownloadLevel3Amounts));
    }
    // Every level other than 1 to 3 is treated as level 4.
    return LoadLevel4Async(force, cover);
}

template <class Row>
QCoro::Task<LevelDashboardViewModel::Loaded> AmountDashboardViewModel::LoadAmountsAsync(int level, QList<Row>& rows,
                                                                                        bool force, LoadingCover* cover,
                                                                                        Query<Row> query, Download download)
{
    auto fetching = FetchRowsAsync<Row>(level, rows, force, cover, std::move(query), std::move(download));
    const Fetched fetched = co_await std::move(fetching);
    // Captions change only when the rows were shown; level 3 passes true so its update time is
    // formatted with Formats::FormatDateTime instead of the general date-time.
    if (fetched.loaded == Loaded::Shown)
        SetAmountCaptions(level, rows, level == 3);
    co_return fetched.loaded;
}

QCoro::Task<LevelDashboardViewModel::Loaded> AmountDashboardViewModel::LoadLevel4Async(bool force, LoadingCover* cover)
{
    // Level 4 reads its rows again after any download of them.
    auto fetching = FetchRowsAsync<AmountPairRow>(4, m_level4Rows, force, cover, Amounts(&LocalDatabase::GetLevel4Amounts),
                                                  AmountsDownload(&SyncService::DownloadLevel4Amounts), true);
    Fetched fetched = co_await std::move(fetching);
    // The summary is read only for a non-empty level 4, and the fetch's forced flag is passed on,
    // so a forced reload also downloads the summary.
    if (fetched.loaded == Loaded::Shown && !m_level4Rows.isEmpty()) {
        auto summing = LoadLevel4SummaryAsync(fetched.forced, cover);
        fetched.loaded = co_await std::move(summing);
    }
    // Checked again because the summary load may end as something other than Shown, which leaves
    // the captions unchanged.
    if (fetched.loaded == Loaded::Shown)
        SetLevel4Captions();
    co_return fetched.loaded;
}

QCoro::Task<std::optional<AmountDashboardViewModel::Level4Summary>> AmountDashboardViewModel::ReadLevel4SummaryAsync()
{
    // Period and account are read once here and captured by value, so the database read uses the
    // values of this call.
    const qint32 year = AppSettings::ReportYear();
    const qint32 month = AppSettings::ReportMonth();
    const QString account = AppSettings::ReportFilterA();
    return ReadAsync<Level4Summary>(4, [year, month, account](LocalDatabase& db) {
        Level4Summary read{db.GetLevel3AmountRow(year, month, account), {}};
        // The level-2 unit whose level-3 rows bring the summary row.
        const std::optional<UserAccountRow> unit = db.GetUserAccountByCode(account);
        // A missing account or level-2 unit leaves parentCode empty, which LoadLevel4SummaryAsync
        // takes to mean that nothing can be downloaded.
        const std::optional<LinkedItemRow> parent = unit ? db.GetLevel2UnitById(unit->Level2Id) : std::nullopt;
        if (parent)
            read.parentCode = parent->Code;
        return read;
    });
}

QCoro::Task<LevelDashboardViewModel::Loaded> AmountDashboardViewModel::LoadLevel4SummaryAsync(bool force, LoadingCover* cover)
{
    // The guard and the session generation are taken before any await, so that after the download
    // Alive can tell whether this object or its session has gone.
    QPointer<LevelDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    auto reading = ReadLevel4SummaryAsync();
    std::optional<Level4Summary> read = co_await std::move(reading);
    if (!read)
        co_return Unread(self, generation);
    m_level4Summary = read->row;
    // A stale saved summary is downloaded again even when the caller did not force.
    if (m_level4Summary && DashboardCharts::IsStale(m_level4Summary->SavedAt, Clock::Now()))
        force = true;
    // With a usable row and no force, nothing is downloaded; without a parent code, nothing can be
    // downloaded, so the level shows whatever was read, possibly no row.
    if ((m_level4Summary && !force) || read->parentCode.isEmpty())
        co_return Loaded::Shown;
    EndCover(cover);
    auto downloading = SyncService::DownloadLevel3Amounts(AppSettings::ReportYear(), AppSettings::ReportMonth(),
                                                          read->parentCode);
    const int done = co_await std::move(downloading);
    if (!Alive(self, generation))
        co_return Loaded::Gone;
    AppSettings::EnsureReportPeriod();
    // Only a download that returned something other than 0 leads to a second read; on 0 the
    // summary read earlier stays.
    if (done != 0) {
        auto rereading = ReadLevel4SummaryAsync();
        read = co_await std::move(rereading);
        if (!read)
            co_return Unread(self, generation);
        m_level4Summary = read->row;
    }
    co_return Loaded::Shown;
}

// Captions: the totals put the second amount first; a level without rows shows zero totals and
// no update time, never another period's.

template <class Row>
void AmountDashboardViewModel::SetAmountCaptions(int level, const QList<Row>& rows, bool lastUpdateAsPattern)
{
    // Indexed by level - 1, so level must be 1 to 3.
    static const QString leads[] = {Level1PeriodLead, Level2PeriodLead, Level3PeriodLead};
    // Default Decimals are zero, so an empty level totals 0 and 0.
    Decimal first, second;
    for (const Row& row : rows) {
        first += row.Amount1;
        second += row.Amount2;
    }
    QString updated = QStringLiteral("");
    if (!rows.isEmpty()) {
        // The update time comes from the first row only.
        const QDateTime savedAt = rows.first().SavedAt;
        updated = SharedTexts::UpdateCaptionPrefix
                  + (lastUpdateAsPattern ? Formats::FormatDateTime(savedAt) : Localization::GeneralDateTime(savedAt));
    }
    // The second sum comes first: sums of 5 for the first amount and 8 for the second give
    // TotalsLead, then 8, then TotalsMiddle, then 5.
    SetCaptions(level, leads[level - 1], PeriodTail,
                TotalsLead + Formats::FormatNumber(second) + TotalsMiddle + Formats::FormatNumber(first), updated);
}

// Level 4's totals are its account's summary row, a zero amount shown as the zero text.
void AmountDashboardViewModel::SetLevel4Captions()
{
    // Totals come from the summary only when level 4 has rows and a summary row was found;
    // otherwise both amounts are zero and show as ZeroText.
    const bool shown = !m_level4Rows.isEmpty() && m_level4Summary;
    const Decimal first = shown ? m_level4Summary->Amount1 : Decimal();
    const Decimal second = shown ? m_level4Summary->Amount2 : Decimal();
    SetCaptions(4, Level4PeriodLead, PeriodTail, Level4TotalsLead + TotalsAmount(second) + TotalsMiddle + TotalsAmount(first),
                m_level4Rows.isEmpty() ? QStringLiteral("")
                                       : SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(m_level4Rows.first().SavedAt));
}

// Sizes and charts.

void AmountDashboardViewModel::SetChartWidth()
{
    // 380 is the starting width. The display's width in density units replaces it only when it
    // exceeds ListHeight(): 1080 pixels at density 2.625 give int(411.4) = 411.
    SetProperty(m_chartWidth, 380, "ChartWidth");
    const PlatformInfo* platform = PlatformInfo::Instance();
    // A density of 0 or below is taken as 1, so the division stays defined.
    const double density = platform->DisplayDensity() > 0 ? platform->DisplayDensity() : 1.0;
    const int width = int(double(platform->DisplayWidth()) / density);
    if (width > ListHeight())
        SetProperty(m_chartWidth, width, "ChartWidth");
}

void AmountDashboardViewModel::BuildCharts(int level)
{
    if (level == 1)
        BuildLevel1Chart();
    else if (level == 2)
        BuildBarCharts<AmountTripleBRow, BarLineChart>(2, m_level2Rows);
    else if (level == 3)
        BuildBarCharts<AmountTripleCRow, BarLineChart>(3, m_level3Rows);
    else
        BuildBarCharts<AmountPairRow, SeriesBarChart>(4, m_level4Rows);
}

template <class Row, class ChartClass>
void AmountDashboardViewModel::BuildBarCharts(int level, const QList<Row>& rows)
{
    // Bars are labelled by each row's Text3.
    const auto label = [](const Row& row) { return row.Text3; };
    const auto amount1 = [](const Row& row) { return row.Amount1; };
    const QStringList names = SeriesNames();
    if constexpr (std::is_same_v<Row, AmountPairRow>) {
        // The one amount is the first: its name and colour are those of the first amount. The
        // axis is drawn only for a chart with series names.
        SetBarCharts(level, &Create<ChartClass>, {SeriesOf(rows, m_secondSeriesColor, true, amount1, label)},
                     {names.last()}, names);
    } else {
        // The second amount leads, as in the totals caption.
        const auto amount2 = [](const Row& row) { return row.Amount2; };
        SetBarCharts(level, &Create<ChartClass>,
                     {SeriesOf(rows, m_firstSeriesColor, true, amount2, label),
                      SeriesOf(rows, m_secondSeriesColor, true, amount1, label)},
                     names, names);
    }
}

void AmountDashboardViewModel::BuildLevel1Chart()
{
    Decimal total;
    // The shares are of the total of the second amount.
    for (const AmountTripleARow& row : m_level1Rows)
        total += row.Amount2;
    const QRgb defaultColor = QColor(ChartTexts::ChartTextColorText).rgba();
    ChartSeries entries;
    for (const AmountTripleARow& row : m_level1Rows) {
        // A zero total has no shares: every slice is 0 (Decimal refuses a zero divisor).
        const Decimal percent = total.IsZero() ? Decimal() : row.Amount2 * Decimal::FromInt(100) / total;
        QRgb color = defaultColor;
        // Codes are folded before the lookup, so SliceKeys hold the folded form; the colour sits
        // at the same index in SliceColorTexts.
        const QString key = RoleScope::FoldRole(row.Text1);
        const qsizetype at = SliceKeys.indexOf(key);
        if (at >= 0)
            color = QColor(SliceColorTexts.at(at)).rgba();
        ChartEntry entry(float(percent.ToDouble()));
        entry.Color = color;
        entry.ValueLabel = Formats::FormatNumber(percent) + ChartTexts::PercentSuffixText;
        entry.Label = row.Text2;
        // The slice's hue, dark or light enough to read on the page.
        entry.ValueLabelColor = ChartColors::ReadableOn(color, ChartColors::Background());
        entries.append(entry);
    }
    auto* chart = new DistributionChart(this);
    chart->SetEntries(entries);
    // A chart wider than the 380 starting width gets larger slice labels: 28 against 25.
    chart->SetLabelTextSize(m_chartWidth > 380 ? 28 : 25);
    chart->SetCaptionLayoutMode(DistributionChart::SideColumns);
    chart->SetLabelColor(ChartColors::TextColor());
    chart->SetAnimated(true);
    SetChart(1, &Level::chart, Field::Chart, chart);
}
