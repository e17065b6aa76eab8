#include "SectionedListViewModel.h"

#include "core/DashboardLevel.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/LocalDatabase.h"
#include "server/SyncService.h"

#include <functional>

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
    Guard([&] { Load(); });
}

void SectionedListViewModel::OnSectionChanged(const QString& section)
{
    const bool first = section == m_sections.first();
    SetProperty(first ? m_kindOneVisible : m_kindTwoVisible, true,
                first ? "IsKindOneVisible" : "IsKindTwoVisible");
    SetProperty(first ? m_kindTwoVisible : m_kindOneVisible, false,
                first ? "IsKindTwoVisible" : "IsKindOneVisible");
}

void SectionedListViewModel::Load()
{
    // Codes compare exactly, letter case included; none equals only none.
    auto sameCode = [](const QString& a, const QString& b) { return a.isNull() == b.isNull() && a == b; };
    std::function<bool(const CountSummaryRow&)> belongs;
    switch (DashboardLevel::Number(m_mode)) {
    case 3:
        belongs = [&](const CountSummaryRow& row) { return row.Level3Id == m_userId; };
        break;
    case 2:
        belongs = [&](const CountSummaryRow& row) { return sameCode(row.Level2Code, m_level2Code); };
        break;
    case 1:
        belongs = [&](const CountSummaryRow& row) { return sameCode(row.Level1Code, m_level1Code); };
        break;
    default:
        return;
    }
    AppSettings::EnsureReportPeriod(); // opened before any period was chosen: this month
    QList<CountSummaryRow> kindOne, kindTwo;
    for (const CountSummaryRow& row :
         SyncService::Database().GetCountSummaries(AppSettings::ReportYear(), AppSettings::ReportMonth())) {
        if (!belongs(row))
            continue;
        if (row.Kind == 1)
            kindOne.append(row);
        else if (row.Kind == 2)
            kindTwo.append(row);
    }
    m_kindOne->SetRows(std::move(kindOne));
    m_kindTwo->SetRows(std::move(kindTwo));
}
