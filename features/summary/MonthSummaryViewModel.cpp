/*
 * Shows the current month's stored totals. The constructor starts a load and reloads whenever
 * SyncEvents reports a stored month; OnAppearing reloads too, and RefreshAsync downloads the month
 * before reloading. Each load reads the clock once and fetches the month's row on the store
 * reader. Any exception is caught inside the worker so it can be recorded on return. Show turns
 * the row into three amount texts and a date caption, or falls back to placeholders.
 */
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
    Detach(LoadAsync());
    // The first synchronisation after sign-in stores the month after this page was built.
    connect(&SyncEvents::Instance(), &SyncEvents::MonthStored, this, [this] { Detach(LoadAsync()); });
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
    // For 7 March this gives the localized name of March, the separator text and then 7.
    return Localization::GetMonthName(date.month()) + SharedTexts::MonthSeparatorText + QString::number(date.day());
}

namespace {

// The month's row, or the read's error: a failed read shows the placeholders.
struct MonthRead
{
    std::optional<MonthTotalsRow> totals;
    // Carries the exception out of the worker instead of throwing there, so the page can record it
    // and still show the placeholders.
    std::exception_ptr error;
};

} // namespace

QCoro::Task<> MonthSummaryViewModel::LoadAsync()
{
    // One reading: at a month's end two readings could name different months.
    const QDate today = Clock::Now().date();
    auto reading = m_load.Read<MonthRead>([today](LocalDatabase& db) {
        MonthRead result;
        try {
            result.totals = db.GetMonthTotals(today.year(), today.month());
        } catch (...) {
            result.error = std::current_exception();
        }
        return result;
    });
    const std::optional<MonthRead> read = co_await std::move(reading);
    if (!read)
        co_return;
    if (read->error)
        RecordFailure(read->error);
    Show(read->totals, today);
}

void MonthSummaryViewModel::Show(const std::optional<MonthTotalsRow>& totals, const QDate& today)
{
    if (!totals) {
        SetAmount1Text(PlaceholderA);
        SetAmount2Text(PlaceholderA);
        SetAmount3Text(PlaceholderB);
        SetDateCaption(DateCaptionFor(today));
        return;
    }
    SetAmount1Text(ChartTexts::FormatAmount(totals->Amount1) + SuffixA);
    SetAmount2Text(ChartTexts::FormatAmount(totals->Amount2) + SuffixA);
    SetAmount3Text(ChartTexts::FormatAmount(totals->Amount3) + SuffixB);
    // The caption follows the row's saved-at date rather than today, so older totals show the day
    // they were stored.
    SetDateCaption(DateCaptionFor(totals->SavedAt.date()));
}

QCoro::Task<> MonthSummaryViewModel::RefreshAsync()
{
    QPointer<MonthSummaryViewModel> self(this);
    co_await SyncService::DownloadMonth(); // a failed step records itself; the stored row shows
    // The download can outlive the page; a view model destroyed meanwhile is neither reloaded nor
    // touched afterwards.
    if (!self)
        co_return;
    co_await LoadAsync();
    if (self)
        SetIsBusy(false);
}
