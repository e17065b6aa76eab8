#include "CountDashboardViewModel.h"

#include "ReportFilterViewModel.h"
#include "core/DashboardLevel.h"
#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/RoleScope.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PlatformInfo.h"
#include "platform/toolkit/DialogService.h"
#include "platform/toolkit/Navigation.h"
#include "platform/toolkit/PopupService.h"
#include "server/SyncService.h"
#include "ui/shared/ColorDictionary.h"
#include "ui/shared/charts/BarLineChart.h"
#include "ui/shared/charts/DashboardCharts.h"

#include <QLocale>

#include <limits>
#include <stdexcept>

namespace {

QString CodeOf(int level)
{
    return level == 2 ? AppSettings::ReportFilterC() : level == 3 ? AppSettings::ReportFilterB() : QString();
}

QList<CountSummaryRow> ReadRows(int level)
{
    LocalDatabase& db = SyncService::Database();
    const qint32 year = AppSettings::ReportYear();
    const qint32 month = AppSettings::ReportMonth();
    if (level == 1)
        return db.BuildLevel1CountSummaries(year, month);
    if (level == 2)
        return db.BuildLevel2CountSummaries(year, month, AppSettings::ReportFilterC());
    return db.BuildLevel3CountSummaries(year, month, AppSettings::ReportFilterB());
}

QCoro::Task<int> Download(int level)
{
    const qint32 year = AppSettings::ReportYear();
    const qint32 month = AppSettings::ReportMonth();
    if (level == 1)
        return SyncService::DownloadLevel1Counts(year, month);
    if (level == 2)
        return SyncService::DownloadLevel2Counts(year, month, AppSettings::ReportFilterC());
    return SyncService::DownloadLevel3Counts(year, month, AppSettings::ReportFilterB());
}

// A name of the row that labels it on its level's chart.
QString LabelOf(int level, const CountSummaryRow& row)
{
    return level == 1 ? row.Level1Code : level == 2 ? row.Level2Name : row.Level3Name;
}

// The language's general date and time: its short date with the full year, then its long time
// without a zone ("5/14/2024 9:05:00 AM", "14.05.2024 09:05:00").
QString GeneralDateTime(const QDateTime& value)
{
    const QLocale locale = Localization::IsAlternate() ? QLocale(QLocale::German, QLocale::Germany)
                                                       : QLocale(QLocale::English, QLocale::UnitedStates);
    QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QStringLiteral("yyyy")))
        date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const QString time = locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
    return locale.toString(value, date + QLatin1Char(' ') + time);
}

void ShowLoading()
{
    DialogService::Current()->ShowLoading(Localization::Current()->DashboardLoadingText + Localization::LoadingSuffix,
                                          DialogService::DarkMask);
}

} // namespace

CountDashboardViewModel::CountDashboardViewModel(QObject* parent)
    : BaseViewModel(parent)
    , m_role(RoleScope::FoldRole(AppSettings::UserRole()))
    , m_firstSeriesColor(ColorDictionary::Primary().rgba())
    , m_secondSeriesColor(ColorDictionary::Accent().rgba())
{
    for (Level& level : m_levels)
        level.rowModel = new RowListModel(this);
    SetListHeight();
    ShowLoading();
    StartDetached(InitAsync(false, false));
    DialogService::Current()->HideLoading();
}

CountDashboardViewModel::~CountDashboardViewModel() = default;

QString CountDashboardViewModel::PageTitle()
{
    return SharedTexts::CountDashboardTitle;
}

template <class T>
void CountDashboardViewModel::SetLevel(int level, T Level::*member, const T& value, const char* name)
{
    const QByteArray property = QString::fromLatin1(name).arg(level).toLatin1();
    SetProperty(L(level).*member, value, property.constData());
}

void CountDashboardViewModel::StartDetached(QCoro::Task<> work)
{
    Detach(std::move(work));
}

void CountDashboardViewModel::SetListHeight()
{
    SetProperty(m_listHeight, DashboardCharts::ListHeight(PlatformInfo::Instance()->DisplayHeight()), "ListHeight");
}

QCoro::Task<> CountDashboardViewModel::InitAsync(bool reloadSelectedOnly, bool force)
{
    const QList<int> levels = RoleScope::Levels(RoleScope::Board::CountDashboard, m_role);
    if (levels.isEmpty())
        co_return;
    if (m_sections.isEmpty()) {
        QStringList sections;
        for (int level : levels)
            sections.append(DashboardLevel::Text(level));
        m_selectedSection = sections.first();
        SetProperty(m_sections, sections, "Sections");
    }
    // The level-1 scope reloads both its levels on a refresh.
    if (reloadSelectedOnly && m_role != RoleWords::Level1Scope) {
        StartDetached(ReloadSelectedSection());
        co_return;
    }
    for (int level : levels) {
        LoadListsBefore(level, level == levels.first());
        if (!co_await LoadAndBuild(level, force))
            co_return;
    }
}

void CountDashboardViewModel::LoadListsBefore(int level, bool firstOfRun)
{
    // A level loads with the code its parent's list chose: the list of the level above runs
    // first whenever this run has not run it already, so a scoped user's code is always its own.
    if (level == 2 && firstOfRun)
        LoadLevel1List();
    if (level == 3 && firstOfRun)
        LoadLevel2List();
    if (level == 1)
        LoadLevel1List();
    else if (level == 2)
        LoadLevel2List();
    else
        LoadLevel3List();
}

QCoro::Task<bool> CountDashboardViewModel::LoadAndBuild(int level, bool force)
{
    QPointer<CountDashboardViewModel> self(this);
    co_await TryLoadRowsAsync(level, force);
    if (!self)
        co_return false;
    BuildCharts(level);
    co_return true;
}

QCoro::Task<> CountDashboardViewModel::ReloadSelectedSection()
{
    QPointer<CountDashboardViewModel> self(this);
    // Each test reads the selection anew: a change during a reload may reload a second level.
    for (int level = 1; level <= 3; ++level) {
        if (m_selectedSection != DashboardLevel::Text(level) || m_sections.isEmpty())
            continue;
        LoadListsBefore(level, true);
        if (!co_await LoadAndBuild(level, true) || !self)
            co_return;
    }
}

QCoro::Task<int> CountDashboardViewModel::TryLoadRowsAsync(int level, bool force)
{
    QPointer<CountDashboardViewModel> self(this);
    try {
        co_return co_await LoadRowsAsync(level, force);
    } catch (const std::exception& error) {
        if (self)
            CrashReporter::Instance().RecordException(error);
    }
    co_return 0;
}

QCoro::Task<int> CountDashboardViewModel::LoadRowsAsync(int level, bool force)
{
    QPointer<CountDashboardViewModel> self(this);
    AppSettings::EnsureReportPeriod();
    L(level).period = {AppSettings::ReportYear(), AppSettings::ReportMonth()};
    // A narrowed level without a chosen unit has nothing to show and nothing to ask for.
    if (level > 1 && CodeOf(level).isEmpty()) {
        SetRows(level, {});
        SetCaptions(level);
        co_return 1;
    }
    SetRows(level, ReadRows(level));
    const QList<CountSummaryRow>& rows = L(level).rows;
    if (DashboardCharts::IsStale(DashboardCharts::Newest(rows), Clock::Now()))
        force = true;
    if (rows.isEmpty() || force) {
        const int answer = co_await Download(level);
        if (!self)
            co_return 0;
        if (answer != 0)
            SetRows(level, ReadRows(level));
    }
    SetCaptions(level);
    co_return 1;
}

void CountDashboardViewModel::SetRows(int level, QList<CountSummaryRow> rows)
{
    L(level).rows = rows;
    L(level).rowModel->SetRows(std::move(rows));
}

void CountDashboardViewModel::SetCaptions(int level)
{
    const QString lead = level == 1 ? Level1PeriodLead : level == 2 ? Level2PeriodLead : Level3PeriodLead;
    SetLevel(level, &Level::periodText,
             lead + Localization::GetMonthName(AppSettings::ReportMonth()) + SharedTexts::MonthSeparatorText
                 + QString::number(AppSettings::ReportYear()) + PeriodTail,
             "Level%1PeriodText");
    const QList<CountSummaryRow>& rows = L(level).rows;
    qint64 total1 = 0, total2 = 0;
    for (const CountSummaryRow& row : rows) {
        total1 += row.CountKind1;
        total2 += row.CountKind2;
    }
    constexpr qint64 max = std::numeric_limits<qint32>::max();
    if (std::abs(total1) > max || std::abs(total2) > max)
        throw std::overflow_error("count dashboard: a level's total is beyond 32 bits");
    // An empty level shows zero totals and no update time, not another period's figures.
    SetLevel(level, &Level::totalsText, TotalsLead + Formats::FormatNumber(total1) + TotalsMiddle + Formats::FormatNumber(total2),
             "Level%1TotalsText");
    const QString time = rows.isEmpty()   ? QString()
                         : level == 3 ? rows.first().SavedAt.toString(Level3UpdateFormat)
                                      : GeneralDateTime(rows.first().SavedAt);
    SetLevel(level, &Level::updateText, rows.isEmpty() ? QString() : SharedTexts::UpdateCaptionPrefix + time,
             "Level%1UpdateText");
}

template <class Row, class Name>
void CountDashboardViewModel::ChooseUnit(int level, QList<Row>& units, QList<Row> scoped, const QString& stored,
                                         void (*store)(const QString&), const QString& lead, Name name)
{
    units = std::move(scoped);
    // An empty list leaves no unit chosen: the level it narrows then loads nothing.
    const Row* unit = RoleScope::DefaultUnit(units, stored);
    store(unit ? unit->Code : QString());
    SetLevel(level, &Level::unitText, lead + (unit ? (*unit).*name : QString()), "Level%1UnitText");
}

void CountDashboardViewModel::LoadLevel1List()
{
    Guard([&] {
        ChooseUnit(1, m_level1Units, RoleScope::ScopeLevel1Units(SyncService::Database().GetLevel1Units(), RoleScope::Viewer::Current()),
                   AppSettings::ReportFilterC(), &AppSettings::SetReportFilterC, SharedTexts::Level1UnitCaptionText,
                   &DualTextItemRow::Name);
    });
}

void CountDashboardViewModel::LoadLevel2List()
{
    Guard([&] {
        ChooseUnit(2, m_level2Units, RoleScope::ScopeLevel2Units(SyncService::Database().GetLevel2Units(), RoleScope::Viewer::Current()),
                   AppSettings::ReportFilterB(), &AppSettings::SetReportFilterB, SharedTexts::Level2UnitCaptionText,
                   &LinkedItemRow::Name);
    });
}

void CountDashboardViewModel::LoadLevel3List()
{
    Guard([&] {
        ChooseUnit(3, m_level3Units, RoleScope::ScopeLevel3Units(SyncService::Database().GetLevel3Units(), RoleScope::Viewer::Current()),
                   AppSettings::ReportFilterA(), &AppSettings::SetReportFilterA, SharedTexts::Level3UnitCaptionText,
                   &UserAccountRow::Text2);
    });
}

void CountDashboardViewModel::BuildCharts(int level)
{
    const QList<CountSummaryRow>& rows = L(level).rows;
    const qint32 count = qint32(rows.size());
    auto seriesOf = [&](qint32 CountSummaryRow::*kindCount, QRgb color) {
        ChartSeries series;
        for (const CountSummaryRow& row : rows) {
            ChartEntry entry(float(row.*kindCount));
            entry.Color = color;
            entry.ValueLabel = DashboardCharts::ChartValueLabelFormat(Decimal::FromInt(row.*kindCount));
            entry.Label = DashboardCharts::ShortenLabel(count, LabelOf(level, row));
            series.append(entry);
        }
        return series;
    };
    const ChartSeries kind1 = seriesOf(&CountSummaryRow::CountKind1, m_firstSeriesColor);
    const ChartSeries kind2 = seriesOf(&CountSummaryRow::CountKind2, m_secondSeriesColor);
    const QList<ChartSeries> series{kind1, kind2};
    if (const int width = DashboardCharts::WidenedChartWidth(kind1.size(), PlatformInfo::Instance()->PlatformName()))
        SetLevel(level, &Level::chartWidth, width, "Level%1ChartWidth");

    auto make = [&](bool scale) {
        auto* chart = new BarLineChart(this);
        chart->SetSeries(series);
        chart->SetLabelTextSize(20);
        if (!scale)
            chart->SetLegendTextSize(24);
        chart->SetLabelOrientation(Chart::Horizontal);
        chart->SetLabels({SharedTexts::Kind1Text, SharedTexts::Kind2Text});
        chart->SetAnimated(false);
        (scale ? chart->SetAxisOnly(true) : chart->SetHideAxis(true));
        return chart;
    };
    auto replace = [&](QPointer<Chart> Level::*member, Chart* chart, const char* name) {
        QPointer<Chart> old = L(level).*member;
        SetLevel<QPointer<Chart>>(level, member, QPointer<Chart>(chart), name);
        if (old)
            old->deleteLater();
    };
    replace(&Level::chart, make(false), "Level%1Chart");
    replace(&Level::scaleChart, make(true), "Level%1ScaleChart");
}

void CountDashboardViewModel::RefreshCommand(const QVariant&)
{
    Guard([&] {
        ShowLoading();
        StartDetached(InitAsync(true, true));
        DialogService::Current()->HideLoading();
    });
}

void CountDashboardViewModel::FilterCommand(const QVariant&)
{
    StartDetached(OpenFilterPopupAsync());
}

QCoro::Task<> CountDashboardViewModel::OpenFilterPopupAsync()
{
    QPointer<CountDashboardViewModel> self(this);
    const bool applied = co_await PopupService::Current()->ShowAsync(
        ReportFilterViewModel::PopupUrl(),
        ReportFilterViewModel::PopupProperties(m_selectedSection, m_level3Units, m_level2Units, m_level1Units));
    if (!self || !applied)
        co_return;
    if (const auto a = AppSettings::FilterSelectionA())
        SetLevel(3, &Level::unitText, SharedTexts::Level3UnitCaptionText + a->Text2, "Level%1UnitText");
    if (const auto b = AppSettings::FilterSelectionB())
        SetLevel(2, &Level::unitText, SharedTexts::Level2UnitCaptionText + b->Name, "Level%1UnitText");
    if (const auto c = AppSettings::FilterSelectionC())
        SetLevel(1, &Level::unitText, SharedTexts::Level1UnitCaptionText + c->Name, "Level%1UnitText");
    StartDetached(ReloadSelectedSection());
}

void CountDashboardViewModel::OpenItemCommand(const QVariant& level, const QVariant& index)
{
    Guard([&] {
        const int n = level.toInt();
        const int i = index.isValid() ? index.toInt() : -1;
        if (n < 1 || n > 3 || i < 0 || i >= L(n).rows.size())
            return;
        const CountSummaryRow& row = L(n).rows.at(i);
        const QString text = Routes::RouteQuery(Routes::SectionedListRoute, Routes::SectionQueryKey, m_selectedSection)
                             + Routes::QueryPair(Routes::IdQueryKey, QString::number(row.ItemId))
                             + Routes::QueryPair(Routes::Text1QueryKey, row.Level2Code)
                             + Routes::QueryPair(Routes::Text2QueryKey, row.Level1Code);
        StartDetached([](QString route) -> QCoro::Task<> { co_await Navigation::Current()->GoToAsync(route); }(text));
    });
}

void CountDashboardViewModel::OnSectionChanged(const QVariant& section)
{
    m_selectedSection = section.toString();
    const int shown = DashboardLevel::Number(m_selectedSection);
    if (shown < 1 || shown > 3)
        return;
    // The chosen level first, then the others in turn, as the page expects them.
    for (int step = 0; step < 3; ++step) {
        const int level = (shown - 1 + step) % 3 + 1;
        SetLevel(level, &Level::visible, level == shown, "IsLevel%1Visible");
    }
    // A level loaded for another month than the report's (a filter on another level changed it)
    // loads again, so that what it shows and what a tap opens are of one period.
    const auto loaded = L(shown).period;
    if (loaded.first != 0 && loaded != std::pair(AppSettings::ReportYear(), AppSettings::ReportMonth()))
        StartDetached(ReloadSelectedSection());
}
