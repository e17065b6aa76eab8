#include "MonthSummaryViewModel.h"

#include "charts/ChartTexts.h"
#include "core/App.h"
#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/Ticks.h"
#include "platform/services/CrashReporter.h"
#include "platform/toolkit/Navigation.h"
#include "server/SyncEvents.h"
#include "server/SyncService.h"

#include <QPointer>

MonthSummaryViewModel::MonthSummaryViewModel(QObject* parent)
    : BaseViewModel(parent)
    , m_userName(AppSettings::UserText2())
    , m_userRole(AppSettings::UserRoleB())
{
    SetTitle(Localization::Current()->MonthSummaryTitle);
    SetHeading(HeadingText + App::Version);
    LoadOrPlaceholders();
    // The first synchronisation after sign-in stores the month after this page was built.
    connect(&SyncEvents::Instance(), &SyncEvents::MonthStored, this, &MonthSummaryViewModel::LoadOrPlaceholders);
}

void MonthSummaryViewModel::RefreshCommand(const QVariant&)
{
    Detach(RefreshAsync());
}

void MonthSummaryViewModel::OpenAccountCommand(const QVariant&)
{
    Detach(Navigation::Current()->GoToAsync(Routes::RouteQuery(Routes::AccountRoute, Routes::IdQueryKey, Formats::NoNumberMarker)));
}

QString MonthSummaryViewModel::DateCaptionFor(const QDate& date)
{
    return Localization::GetMonthName(date.month()) + SharedTexts::MonthSeparatorText + QString::number(date.day());
}

void MonthSummaryViewModel::LoadCurrentMonth()
{
    // One reading: at a month's end two readings could name different months.
    const QDate today = Clock::Now().date();
    m_currentTotals = SyncService::Database().GetMonthTotals(today.year(), today.month());
    if (!m_currentTotals) {
        ShowPlaceholders(today);
        return;
    }
    SetAmount1Text(ChartTexts::FormatAmount(m_currentTotals->Amount1) + SuffixA);
    SetAmount2Text(ChartTexts::FormatAmount(m_currentTotals->Amount2) + SuffixA);
    SetAmount3Text(ChartTexts::FormatAmount(m_currentTotals->Amount3) + SuffixB);
    SetDateCaption(DateCaptionFor(m_currentTotals->SavedAt.date()));
}

QCoro::Task<> MonthSummaryViewModel::RefreshAsync()
{
    QPointer<MonthSummaryViewModel> self(this);
    co_await SyncService::DownloadMonth(); // a failed step records itself; the stored row shows
    if (!self)
        co_return;
    LoadOrPlaceholders();
    SetIsBusy(false);
}

void MonthSummaryViewModel::LoadOrPlaceholders()
{
    try {
        LoadCurrentMonth();
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
        m_currentTotals.reset();
        ShowPlaceholders(Clock::Now().date());
    }
}

void MonthSummaryViewModel::ShowPlaceholders(const QDate& today)
{
    SetAmount1Text(PlaceholderA);
    SetAmount2Text(PlaceholderA);
    SetAmount3Text(PlaceholderB);
    SetDateCaption(DateCaptionFor(today));
}
