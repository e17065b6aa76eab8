#include "AmountDashboardViewModel.h"
#include "ReportFilterViewModel.h"

#include "core/DashboardLevel.h"
#include "core/Localization.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/RoleScope.h"
#include "platform/services/PlatformInfo.h"
#include "platform/toolkit/DialogService.h"
#include "platform/toolkit/PopupService.h"
#include "server/SessionGeneration.h"
#include "server/SyncService.h"
#include "ui/shared/charts/BarLineChart.h"
#include "ui/shared/charts/ChartColors.h"
#include "ui/shared/charts/ChartTexts.h"
#include "ui/shared/charts/DashboardCharts.h"
#include "ui/shared/charts/SeriesBarChart.h"

#include <QLocale>

#include <algorithm>

namespace {


QByteArray LevelName(int level, const char* suffix)
{
    return QByteArrayLiteral("Level") + QByteArray::number(level) + suffix;
}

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

// The series names, in the default language whatever the active one.
QStringList SeriesNames()
{
    const LocalizedTexts* texts = Localization::PrimaryTexts();
    return {texts->MonthAmount2Caption, texts->MonthAmount1Caption};
}

QString TotalsAmount(const Decimal& amount)
{
    return amount.IsZero() ? AmountDashboardViewModel::ZeroText : Formats::FormatNumber(amount);
}

} // namespace

AmountDashboardViewModel::AmountDashboardViewModel(QObject* parent)
    : BaseViewModel(parent)
{
    m_role = RoleScope::FoldRole(AppSettings::UserRole());
    m_firstSeriesColor = QColor(FirstSeriesColorText).rgba();
    m_secondSeriesColor = QColor(SecondSeriesColorText).rgba();
    for (Level& level : m_level)
        level.model = new RowListModel(this);
    SetListHeight();
    SetChartWidth();
    DialogService* dialogs = DialogService::Current();
    dialogs->ShowLoading(Localization::Current()->DashboardLoadingText + Localization::LoadingSuffix,
                         DialogService::DarkMask);
    Detach(InitAsync(false, false));
    dialogs->HideLoading();
}

AmountDashboardViewModel::~AmountDashboardViewModel() = default;

QString AmountDashboardViewModel::PageTitle()
{
    return SharedTexts::AmountDashboardTitle;
}

QVariantList AmountDashboardViewModel::Level3UnitsList() const { return ToMaps(m_level3Units); }
QVariantList AmountDashboardViewModel::Level2UnitsList() const { return ToMaps(m_level2Units); }
QVariantList AmountDashboardViewModel::Level1UnitsList() const { return ToMaps(m_level1Units); }

void AmountDashboardViewModel::RefreshCommand(const QVariant&)
{
    DialogService* dialogs = DialogService::Current();
    dialogs->ShowLoading(Localization::Current()->DashboardLoadingText + Localization::LoadingSuffix,
                         DialogService::DarkMask);
    Detach(InitAsync(true, true));
    dialogs->HideLoading();
}

void AmountDashboardViewModel::FilterCommand(const QVariant&)
{
    Detach(OpenFilterPopupAsync());
}

void AmountDashboardViewModel::OnSectionChanged(const QVariant& section)
{
    Guard([&] {
        m_selectedSection = section.toString();
        // Level 4 is tested before level 3, as the panels are ordered.
        for (const int level : {1, 2, 4, 3}) {
            if (m_selectedSection == DashboardLevel::Text(level)) {
                SetShow(level);
                // Rows of another month than the report's (a filter on another level changed
                // it) load again, so what is shown is of the report period.
                const auto loaded = m_level[level - 1].period;
                if (loaded.first != 0 && loaded != std::pair(AppSettings::ReportYear(), AppSettings::ReportMonth()))
                    Detach(ReloadSelectedSection());
                return;
            }
        }
    });
}

void AmountDashboardViewModel::SetShow(int shown)
{
    // The chosen flag first, then the others cleared.
    const auto set = [&](int level, bool value) {
        SetProperty(m_show[level - 1], value, LevelName(level, "").prepend("Show").constData());
    };
    set(shown, true);
    for (int level = 1; level <= 4; ++level) {
        if (level != shown)
            set(level, false);
    }
}

bool AmountDashboardViewModel::Alive(const QPointer<AmountDashboardViewModel>& self, quint64 generation)
{
    return self && SessionGeneration::IsCurrent(generation);
}

QCoro::Task<> AmountDashboardViewModel::InitAsync(bool force, bool reloadSelectedOnly)
{
    const QList<int> levels = RoleScope::Levels(RoleScope::Board::AmountDashboard, m_role);
    if (levels.isEmpty())
        co_return;
    if (!m_sections) {
        QStringList sections;
        for (const int level : levels)
            sections.append(DashboardLevel::Text(level));
        m_sections = sections;
        OnPropertyChanged("Sections");
        m_selectedSection = sections.first();
    }
    const int first = levels.first();
    // Full-scope and level-2-scope roles refresh only the selected level; the level-1 and
    // own-rows roles reload all of theirs.
    if (reloadSelectedOnly && (first == 1 || first == 3)) {
        Detach(ReloadSelectedSection());
        co_return;
    }
    QPointer<AmountDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    // The lookup lists that narrow the first level, and the one above it, so a level-1-scope
    // user's level 2 reads its own level-1 unit, never one left by an earlier user.
    const int firstList = first > 1 ? first - 1 : 1;
    const int lastList = first < 3 ? first : 3;
    for (int list = firstList; list <= lastList; ++list)
        LoadList(list);
    for (int level = first; level <= 4; ++level) {
        if (level > first && level <= 3)
            LoadList(level);
        co_await LoadAndBuild(level, force);
        if (!Alive(self, generation))
            co_return;
    }
}

QCoro::Task<> AmountDashboardViewModel::ReloadSelectedSection()
{
    const int level = DashboardLevel::Number(m_selectedSection);
    if (level == 0)
        co_return;
    // Level 3 reloads the level-2 list, as level 2 does.
    LoadList(level == 1 ? 1 : level == 4 ? 3 : 2);
    co_await LoadAndBuild(level, true);
}

QCoro::Task<> AmountDashboardViewModel::LoadAndBuild(int level, bool force)
{
    QPointer<AmountDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    AppSettings::EnsureReportPeriod();
    m_level[level - 1].period = {AppSettings::ReportYear(), AppSettings::ReportMonth()};
    co_await TryLoadLevelAsync(level, force);
    if (Alive(self, generation))
        Build(level);
}

void AmountDashboardViewModel::Build(int level)
{
    if (level == 1)
        BuildLevel1Chart();
    else if (level == 2)
        BuildLevel2Charts();
    else if (level == 3)
        BuildLevel3Charts();
    else
        BuildLevel4Charts();
}

QCoro::Task<> AmountDashboardViewModel::OpenFilterPopupAsync()
{
    QPointer<AmountDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    const bool applied = co_await PopupService::Current()->ShowAsync(
        ReportFilterViewModel::PopupUrl(),
        ReportFilterViewModel::PopupProperties(m_selectedSection, m_level3Units.value_or(QList<UserAccountRow>{}),
                                               m_level2Units.value_or(QList<LinkedItemRow>{}),
                                               m_level1Units.value_or(QList<DualTextItemRow>{})));
    if (!applied || !Alive(self, generation))
        co_return;
    if (const auto account = AppSettings::FilterSelectionA())
        SetAccountText(SharedTexts::Level3UnitCaptionText + account->Text2);
    if (const auto level2 = AppSettings::FilterSelectionB())
        SetLevel2UnitText(SharedTexts::Level2UnitCaptionText + level2->Name);
    if (const auto level1 = AppSettings::FilterSelectionC())
        SetLevel1UnitText(SharedTexts::Level1UnitCaptionText + level1->Name);
    Detach(ReloadSelectedSection());
}

// Lookup loaders. An empty list leaves no unit chosen: its code becomes none and its caption
// the lead alone, so the levels it narrows load nothing.

void AmountDashboardViewModel::LoadList(int level)
{
    if (level == 1)
        LoadLevel1List();
    else if (level == 2)
        LoadLevel2List();
    else
        LoadLevel3List();
}

template <class Row, class Name>
void AmountDashboardViewModel::LoadLookup(std::optional<QList<Row>>& list, QList<Row> scoped, const char* property,
                                          QString (*code)(), void (*setCode)(const QString&),
                                          void (AmountDashboardViewModel::*setCaption)(const QString&),
                                          const QString& lead, Name name)
{
    list = std::move(scoped);
    OnPropertyChanged(property);
    const Row* unit = RoleScope::DefaultUnit(*list, code());
    setCode(unit ? unit->Code : QString());
    (this->*setCaption)(lead + (unit ? unit->*name : QString()));
}

RoleScope::Viewer AmountDashboardViewModel::Viewer() const
{
    return {m_role, AppSettings::UserId(), AppSettings::UserLevel1Id(), AppSettings::UserLevel2Id()};
}

void AmountDashboardViewModel::LoadLevel1List()
{
    LoadLookup(m_level1Units, RoleScope::ScopeLevel1Units(SyncService::Database().GetLevel1Units(), Viewer()), "Level1Units",
               &AppSettings::ReportFilterC, &AppSettings::SetReportFilterC, &AmountDashboardViewModel::SetLevel1UnitText,
               SharedTexts::Level1UnitCaptionText, &DualTextItem::Name);
}

void AmountDashboardViewModel::LoadLevel2List()
{
    LoadLookup(m_level2Units, RoleScope::ScopeLevel2Units(SyncService::Database().GetLevel2Units(), Viewer()), "Level2Units",
               &AppSettings::ReportFilterB, &AppSettings::SetReportFilterB, &AmountDashboardViewModel::SetLevel2UnitText,
               SharedTexts::Level2UnitCaptionText, &LinkedItem::Name);
}

void AmountDashboardViewModel::LoadLevel3List()
{
    LoadLookup(m_level3Units, RoleScope::ScopeLevel3Units(SyncService::Database().GetLevel3Units(), Viewer()), "Level3Units",
               &AppSettings::ReportFilterA, &AppSettings::SetReportFilterA, &AmountDashboardViewModel::SetAccountText,
               SharedTexts::Level3UnitCaptionText, &UserAccount::Text2);
}

// Section loaders.

QCoro::Task<int> AmountDashboardViewModel::TryLoadLevelAsync(int level, bool force)
{
    try {
        switch (level) {
        case 1:
            co_return co_await LoadLevel1Async(force);
        case 2:
            co_return co_await LoadLevel2Async(force);
        case 3:
            co_return co_await LoadLevel3Async(force);
        case 4:
            co_return co_await LoadLevel4Async(force);
        }
    } catch (...) {
    }
    co_return 0;
}

void AmountDashboardViewModel::SetLevelText(int level, QString Level::*field, const QString& value, const char* suffix)
{
    SetProperty(m_level[level - 1].*field, value, LevelName(level, suffix).constData());
}

void AmountDashboardViewModel::SetPeriodText(int level)
{
    static const QString leads[] = {Level1PeriodLead, Level2PeriodLead, Level3PeriodLead, Level4PeriodLead};
    SetLevelText(level, &Level::periodText,
                 leads[level - 1] + Localization::GetMonthName(AppSettings::ReportMonth()) + SharedTexts::MonthSeparatorText
                     + QString::number(AppSettings::ReportYear()) + PeriodTail,
                 "PeriodText");
}

// A level without rows shows zero totals and no update time, never another period's.
void AmountDashboardViewModel::SetEmptyCaptions(int level)
{
    const QString totals = level == 4
        ? Level4TotalsLead + ZeroText + TotalsMiddle + ZeroText
        : TotalsLead + Formats::FormatNumber(Decimal()) + TotalsMiddle + Formats::FormatNumber(Decimal());
    SetLevelText(level, &Level::totalsText, totals, "TotalsText");
    SetLevelText(level, &Level::updatedText, QStringLiteral(""), "UpdatedText");
}

template <class Row>
void AmountDashboardViewModel::SetRows(int level, QList<Row>& store, QList<Row> rows)
{
    store = std::move(rows);
    m_level[level - 1].model->SetRows(store);
}

template <class Row>
void AmountDashboardViewModel::SetTripleCaptions(int level, const QList<Row>& rows, bool lastUpdateAsPattern)
{
    if (rows.isEmpty()) {
        SetEmptyCaptions(level);
        return;
    }
    Decimal first, second;
    for (const Row& row : rows) {
        first += row.Amount1;
        second += row.Amount2;
    }
    SetLevelText(level, &Level::totalsText,
                 TotalsLead + Formats::FormatNumber(second) + TotalsMiddle + Formats::FormatNumber(first), "TotalsText");
    const QDateTime savedAt = rows.first().SavedAt;
    SetLevelText(level, &Level::updatedText,
                 SharedTexts::UpdateCaptionPrefix
                     + (lastUpdateAsPattern ? Formats::FormatDateTime(savedAt) : QLocale().toString(savedAt, QLocale::ShortFormat)),
                 "UpdatedText");
}

QCoro::Task<int> AmountDashboardViewModel::LoadLevel1Async(bool force)
{
    QPointer<AmountDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    try {
        AppSettings::EnsureReportPeriod();
        SetRows(1, m_level1Rows, SyncService::Database().GetLevel1Amounts(AppSettings::ReportYear(), AppSettings::ReportMonth()));
        if (!m_level1Rows.isEmpty() && DashboardCharts::IsStale(DashboardCharts::Newest(m_level1Rows), Clock::Now()))
            force = true;
        if (m_level1Rows.isEmpty() || force) {
            const int done = co_await SyncService::DownloadLevel1Amounts(AppSettings::ReportYear(), AppSettings::ReportMonth());
            if (!Alive(self, generation))
                co_return 0;
            AppSettings::EnsureReportPeriod();
            if (done != 0)
                SetRows(1, m_level1Rows, SyncService::Database().GetLevel1Amounts(AppSettings::ReportYear(), AppSettings::ReportMonth()));
        }
        SetPeriodText(1);
        SetTripleCaptions(1, m_level1Rows, false);
        co_return 1;
    } catch (...) {
    }
    co_return 0;
}

// Levels 2 and 3: narrowed by a code; without one they neither query nor download.
template <class Row>
QCoro::Task<int> AmountDashboardViewModel::LoadCodeLevelAsync(int level, bool force, CodeQuery<Row> get,
                                                              CodeDownload download, QString (*filter)(),
                                                              QList<Row>& store)
{
    QPointer<AmountDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    const auto query = [&] {
        return (SyncService::Database().*get)(AppSettings::ReportYear(), AppSettings::ReportMonth(), filter());
    };
    try {
        AppSettings::EnsureReportPeriod();
        if (filter().isEmpty()) {
            SetRows(level, store, {});
        } else {
            SetRows(level, store, query());
            if (!store.isEmpty() && DashboardCharts::IsStale(DashboardCharts::Newest(store), Clock::Now()))
                force = true;
            if (store.isEmpty() || force) {
                const int done = co_await download(AppSettings::ReportYear(), AppSettings::ReportMonth(), filter());
                if (!Alive(self, generation))
                    co_return 0;
                AppSettings::EnsureReportPeriod();
                if (done != 0)
                    SetRows(level, store, filter().isEmpty() ? QList<Row>() : query());
            }
        }
        SetPeriodText(level);
        SetTripleCaptions(level, store, level == 3);
        co_return 1;
    } catch (...) {
    }
    co_return 0;
}

QCoro::Task<int> AmountDashboardViewModel::LoadLevel2Async(bool force)
{
    return LoadCodeLevelAsync<AmountTripleBRow>(2, force, &LocalDatabase::GetLevel2Amounts, &SyncService::DownloadLevel2Amounts,
                                                &AppSettings::ReportFilterC, m_level2Rows);
}

QCoro::Task<int> AmountDashboardViewModel::LoadLevel3Async(bool force)
{
    return LoadCodeLevelAsync<AmountTripleCRow>(3, force, &LocalDatabase::GetLevel3Amounts, &SyncService::DownloadLevel3Amounts,
                                                &AppSettings::ReportFilterB, m_level3Rows);
}

QCoro::Task<int> AmountDashboardViewModel::LoadLevel4Async(bool force)
{
    QPointer<AmountDashboardViewModel> self(this);
    const quint64 generation = SessionGeneration::Current();
    try {
        AppSettings::EnsureReportPeriod();
        const auto query = [] {
            return SyncService::Database().GetLevel4Amounts(AppSettings::ReportYear(), AppSettings::ReportMonth(),
                                                            AppSettings::ReportFilterA());
        };
        if (AppSettings::ReportFilterA().isEmpty()) {
            SetRows(4, m_level4Rows, {});
        } else {
            SetRows(4, m_level4Rows, query());
            if (!m_level4Rows.isEmpty() && DashboardCharts::IsStale(DashboardCharts::Newest(m_level4Rows), Clock::Now()))
                force = true;
            if (m_level4Rows.isEmpty() || force) {
                co_await SyncService::DownloadLevel4Amounts(AppSettings::ReportYear(), AppSettings::ReportMonth(),
                                                            AppSettings::ReportFilterA());
                if (!Alive(self, generation))
                    co_return 0;
                AppSettings::EnsureReportPeriod();
                SetRows(4, m_level4Rows, AppSettings::ReportFilterA().isEmpty() ? QList<AmountPairRow>() : query());
            }
        }
        if (!m_level4Rows.isEmpty()) {
            const auto summary = [] {
                return SyncService::Database().GetLevel3AmountRow(AppSettings::ReportYear(), AppSettings::ReportMonth(),
                                                                  AppSettings::ReportFilterA());
            };
            m_level4Summary = summary();
            if (m_level4Summary && DashboardCharts::IsStale(m_level4Summary->SavedAt, Clock::Now()))
                force = true;
            if (!m_level4Summary || force) {
                // The summary row comes with the level-3 rows of the account's level-2 unit.
                const std::optional<UserAccountRow> unit = SyncService::Database().GetUserAccountByCode(AppSettings::ReportFilterA());
                const std::optional<LinkedItemRow> parent =
                    unit ? SyncService::Database().GetLevel2UnitById(unit->Level2Id) : std::nullopt;
                if (parent && !parent->Code.isEmpty()) {
                    const int done = co_await SyncService::DownloadLevel3Amounts(AppSettings::ReportYear(),
                                                                                 AppSettings::ReportMonth(), parent->Code);
                    if (!Alive(self, generation))
                        co_return 0;
                    AppSettings::EnsureReportPeriod();
                    if (done != 0)
                        m_level4Summary = summary();
                }
            }
        }
        SetPeriodText(4);
        if (m_level4Rows.isEmpty()) {
            SetEmptyCaptions(4);
        } else {
            const Decimal first = m_level4Summary ? m_level4Summary->Amount1 : Decimal();
            const Decimal second = m_level4Summary ? m_level4Summary->Amount2 : Decimal();
            SetLevelText(4, &Level::totalsText, Level4TotalsLead + TotalsAmount(second) + TotalsMiddle + TotalsAmount(first),
                         "TotalsText");
            SetLevelText(4, &Level::updatedText,
                         SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(m_level4Rows.first().SavedAt),
                         "UpdatedText");
        }
        co_return 1;
    } catch (...) {
    }
    co_return 0;
}

// Sizes and charts.

void AmountDashboardViewModel::SetListHeight()
{
    SetProperty(m_listHeight, 190, "ListHeight");
    SetProperty(m_listHeight, DashboardCharts::ListHeight(PlatformInfo::Instance()->DisplayHeight()), "ListHeight");
}

void AmountDashboardViewModel::SetChartWidth()
{
    SetProperty(m_chartWidth, 380, "ChartWidth");
    const PlatformInfo* platform = PlatformInfo::Instance();
    const double density = platform->DisplayDensity() > 0 ? platform->DisplayDensity() : 1.0;
    const int width = int(double(platform->DisplayWidth()) / density);
    if (width > m_listHeight)
        SetProperty(m_chartWidth, width, "ChartWidth");
}

void AmountDashboardViewModel::SetChartWidthOf(int level, qsizetype rows)
{
    const qint32 width = DashboardCharts::WidenedChartWidth(rows, PlatformInfo::Instance()->PlatformName());
    if (width > 0)
        SetProperty(m_level[level - 1].chartWidth, int(width), LevelName(level, "ChartWidth").constData());
}

void AmountDashboardViewModel::ReplaceChart(QPointer<Chart>& member, Chart* chart, const char* name)
{
    Chart* old = member;
    member = chart;
    OnPropertyChanged(name);
    if (old)
        old->deleteLater();
}

template <class Row, class ChartClass>
void AmountDashboardViewModel::BuildPairCharts(int level, const QList<Row>& rows, QPointer<Chart>& bar, QPointer<Chart>& axis)
{
    const qint32 count = qint32(rows.size());
    // An entry of one amount: its value, its value label in thousands.
    const auto entry = [](const Decimal& amount, QRgb color, const QString& label) {
        ChartEntry made(float(amount.ToDouble()));
        made.Color = color;
        made.ValueLabel = DashboardCharts::ChartValueLabelFormat(amount / Decimal::FromInt(1000));
        made.Label = label;
        return made;
    };
    ChartSeries a, b;
    for (const Row& row : rows) {
        const QString label = DashboardCharts::ShortenLabel(count, row.Text3);
        if constexpr (std::is_same_v<Row, AmountPairRow>) {
            // The one amount is the first: its name and colour are those of the first amount.
            a.append(entry(row.Amount1, m_secondSeriesColor, label));
        } else {
            // The second amount leads, as in the totals caption.
            a.append(entry(row.Amount2, m_firstSeriesColor, label));
            b.append(entry(row.Amount1, m_secondSeriesColor, label));
        }
    }
    const bool single = std::is_same_v<Row, AmountPairRow>;
    QList<ChartSeries> series{a};
    if (!single)
        series.append(b);
    SetChartWidthOf(level, a.size());
    const QStringList names = SeriesNames();

    auto* barChart = new ChartClass(this);
    barChart->SetSeries(series);
    barChart->SetLabelTextSize(20);
    barChart->SetLegendTextSize(24);
    barChart->SetLabelOrientation(Chart::Horizontal);
    if (single)
        barChart->SetPointAreaOpacity(0);
    barChart->SetLabels(single ? QStringList{names.last()} : names);
    barChart->SetAnimated(false);
    barChart->SetHideAxis(true);

    auto* axisChart = new ChartClass(this);
    axisChart->SetSeries(series);
    axisChart->SetLabelTextSize(20);
    axisChart->SetLabelOrientation(Chart::Horizontal);
    if (single)
        axisChart->SetPointAreaOpacity(0);
    // The axis is drawn only for a chart with series names.
    axisChart->SetLabels(names);
    axisChart->SetAnimated(false);
    axisChart->SetAxisOnly(true);

    ReplaceChart(bar, barChart, LevelName(level, "BarChart").constData());
    ReplaceChart(axis, axisChart, LevelName(level, "AxisChart").constData());
}

void AmountDashboardViewModel::BuildLevel4Charts()
{
    BuildPairCharts<AmountPairRow, SeriesBarChart>(4, m_level4Rows, m_level4BarChart, m_level4AxisChart);
}

void AmountDashboardViewModel::BuildLevel3Charts()
{
    BuildPairCharts<AmountTripleCRow, BarLineChart>(3, m_level3Rows, m_level3BarChart, m_level3AxisChart);
}

void AmountDashboardViewModel::BuildLevel2Charts()
{
    BuildPairCharts<AmountTripleBRow, BarLineChart>(2, m_level2Rows, m_level2BarChart, m_level2AxisChart);
}

void AmountDashboardViewModel::BuildLevel1Chart()
{
    Decimal total;
    for (const AmountTripleARow& row : m_level1Rows)
        total += row.Amount2;
    const QRgb defaultColor = QColor(ChartTexts::ChartTextColorText).rgba();
    ChartSeries entries;
    for (const AmountTripleARow& row : m_level1Rows) {
        // A zero total has no shares: every slice is 0 (Decimal refuses a zero divisor).
        const Decimal percent = total.IsZero() ? Decimal() : row.Amount2 * Decimal::FromInt(100) / total;
        QRgb color = defaultColor;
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
    chart->SetLabelTextSize(m_chartWidth > 380 ? 28 : 25);
    chart->SetCaptionLayoutMode(DistributionChart::SideColumns);
    chart->SetLabelColor(ChartColors::TextColor());
    chart->SetAnimated(true);
    ReplaceChart(m_level1Chart, chart, "Level1Chart");
}
