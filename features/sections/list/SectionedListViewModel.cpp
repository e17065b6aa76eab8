/*
 * Backs the per-unit count list. Setting Level1Code loads the period's count summaries for the
 * unit that the mode's level picks, and splits them by kind into two row models. OnSectionChanged
 * switches which model is visible. Mode, UserId and Level2Code only store their values, so they
 * must be set before Level1Code for the load to use them.
 */
#include "SectionedListViewModel.h"

#include "core/DashboardLevel.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/LocalDatabase.h"

SectionedListViewModel::SectionedListViewModel(QObject* parent)
    : ClosingViewModel(parent)
    , m_sections{SharedTexts::Kind1Text, SharedTexts::Kind2Text}
    , m_kindOne(new RowListModel(this))
    , m_kindTwo(new RowListModel(this))
{
}

QStringList SectionedListViewModel::HeaderCaptions()
{
    return {DashboardLevel::Level4, DetailCaption, CountCaption};
}

void SectionedListViewModel::SetMode(const QString& value)
{
    m_mode = value;
    SetTitle(TitlePrefix + value);
}

void SectionedListViewModel::SetLevel1Code(const QString& value)
{
    m_level1Code = value;
    Detach(LoadAsync());
}

void SectionedListViewModel::OnSectionChanged(const QString& section)
{
    // Any section other than the first kind name shows kind two; Kind2Text and an unknown string
    // both show the second list.
    const bool first = section == m_sections.first();
    SetProperty(first ? m_kindOneVisible : m_kindTwoVisible, true,
                first ? "IsKindOneVisible" : "IsKindTwoVisible");
    SetProperty(first ? m_kindTwoVisible : m_kindOneVisible, false,
                first ? "IsKindTwoVisible" : "IsKindOneVisible");
}

QCoro::Task<> SectionedListViewModel::LoadAsync()
{
    const int level = DashboardLevel::Number(m_mode);
    // A level number outside 1 to 3 returns before any read.
    if (level < 1 || level > 3)
        co_return;
    AppSettings::EnsureReportPeriod(); // opened before any period was chosen: this month
    const qint32 year = AppSettings::ReportYear();
    const qint32 month = AppSettings::ReportMonth();
    const qint32 account = m_userId;
    // Codes compare exactly, letter case included; none equals only none.
    const QString code = level == 2 ? m_level2Code : m_level1Code;
    using Kinds = std::pair<QList<CountSummaryRow>, QList<CountSummaryRow>>;
    auto reading = m_load.Read<Kinds>([=](LocalDatabase& db) {
        Kinds kinds;
        // Rows of any kind other than 1 or 2 go into neither list.
        for (CountSummaryRow& row : db.GetUnitCountSummaries(year, month, level, account, code)) {
            if (row.Kind == 1)
                kinds.first.append(std::move(row));
            else if (row.Kind == 2)
                kinds.second.append(std::move(row));
        }
        return kinds;
    });
    std::optional<Kinds> kinds = co_await std::move(reading);
    // No answer (a read that was overtaken, failed or outlived the page) keeps the current rows.
    if (!kinds)
        co_return;
    m_kindOne->SetRows(std::move(kinds->first));
    m_kindTwo->SetRows(std::move(kinds->second));
}
