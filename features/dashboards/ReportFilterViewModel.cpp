/*
 * Drives the report filter popup. Open builds the year list and preselects the stored year and
 * month. It also preselects, on each level, the unit whose code matches the stored one. SetMode
 * then picks the one parent row that shows and the heading. The pickers write back through
 * range-checked setters. ApplyCommand stores the year, the month and each level's picked row and
 * code, then emits applied, so Open must run first to fill the lists the indices point into.
 */
#include "ReportFilterViewModel.h"

#include "core/DashboardLevel.h"
#include "core/Localization.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Ticks.h"

namespace {

// The first row whose code equals the stored one (none equal to none); -1 without one.
template <class Row>
int IndexOfCode(const QList<Row>& rows, const QString& code)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // QString equality treats null and empty as equal; the isNull test keeps a null stored
        // code from matching a row whose code is empty but not null.
        if (rows[i].Code == code && rows[i].Code.isNull() == code.isNull())
            return int(i);
    }
    return -1;
}

template <class Row, class Name>
QStringList NamesOf(const QList<Row>& rows, Name name)
{
    QStringList names;
    for (const Row& row : rows)
        names.append(row.*name);
    return names;
}

// Apply for one level: the picked row becomes the selection; its code, when it has one, the
// stored code.
template <class Row>
std::optional<Row> Picked(const QList<Row>& rows, int index, void (*store)(const QString&))
{
    // An index of -1 (nothing picked) yields no selection and leaves the stored code untouched.
    if (index < 0 || index >= rows.size())
        return std::nullopt;
    // A picked row with a null code still becomes the selection, but the previously stored code
    // stays.
    if (!rows[index].Code.isNull())
        store(rows[index].Code);
    return rows[index];
}

} // namespace

ReportFilterViewModel::ReportFilterViewModel(QObject* parent)
    : BaseViewModel(parent)
{
}

QString ReportFilterViewModel::ApplyText()
{
    return SharedTexts::ApplyButtonText;
}

QString ReportFilterViewModel::Level3Caption() { return DashboardLevel::Level3; }
QString ReportFilterViewModel::Level2Caption() { return DashboardLevel::Level2; }
QString ReportFilterViewModel::Level1Caption() { return DashboardLevel::Level1; }

QStringList ReportFilterViewModel::Months()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names.append(Localization::GetMonthName(month));
    return names;
}

QStringList ReportFilterViewModel::Level3UnitNames() const { return NamesOf(m_level3, &UserAccountRow::Text2); }
QStringList ReportFilterViewModel::Level2UnitNames() const { return NamesOf(m_level2, &LinkedItemRow::Name); }
QStringList ReportFilterViewModel::Level1UnitNames() const { return NamesOf(m_level1, &DualTextItemRow::Name); }

// A picker that loses its model reports -1: a selection is never cleared that way.
void ReportFilterViewModel::SetSelectedLevel3Index(int value)
{
    // Any out-of-range write is ignored; with 3 rows, both 3 and -1 leave the selection as it was.
    if (value >= 0 && value < m_level3.size())
        SetProperty(m_selected3, value, "SelectedLevel3Index");
}

void ReportFilterViewModel::SetSelectedLevel2Index(int value)
{
    if (value >= 0 && value < m_level2.size())
        SetProperty(m_selected2, value, "SelectedLevel2Index");
}

void ReportFilterViewModel::SetSelectedLevel1Index(int value)
{
    if (value >= 0 && value < m_level1.size())
        SetProperty(m_selected1, value, "SelectedLevel1Index");
}

QUrl ReportFilterViewModel::PopupUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/Dashboards/ReportFilterPopup.qml"));
}

QVariantMap ReportFilterViewModel::PopupProperties(const QString& mode, const QList<UserAccountRow>& level3Units,
                                                   const QList<LinkedItemRow>& level2Units,
                                                   const QList<DualTextItemRow>& level1Units)
{
    // QVariant::fromValue on these lists relies on the Q_DECLARE_METATYPE declarations in the
    // header.
    return {{QStringLiteral("mode"), mode},
            {QStringLiteral("level3Units"), QVariant::fromValue(level3Units)},
            {QStringLiteral("level2Units"), QVariant::fromValue(level2Units)},
            {QStringLiteral("level1Units"), QVariant::fromValue(level1Units)}};
}

void ReportFilterViewModel::Open(const QString& mode, const QVariant& level3Units, const QVariant& level2Units,
                                 const QVariant& level1Units)
{
    Guard([&] {
        QVariantList years;
        // If the current year is 2024, the list is 2021, 2022, 2023, 2024.
        for (int year = FirstYear; year <= Clock::Now().date().year(); ++year)
            years.append(year);
        SetProperty(m_years, years, "Years");
        SetSelectedYear(years.contains(AppSettings::ReportYear()) ? AppSettings::ReportYear() : 0);
        const int month = AppSettings::ReportMonth();
        SetSelectedMonth(month >= 1 && month <= 12 ? month : 0);

        // An argument not holding this list type yields an empty list, so that level shows no
        // names.
        m_level3 = level3Units.value<QList<UserAccountRow>>();
        m_level2 = level2Units.value<QList<LinkedItemRow>>();
        m_level1 = level1Units.value<QList<DualTextItemRow>>();
        emit Level3UnitNamesChanged();
        emit Level2UnitNamesChanged();
        emit Level1UnitNamesChanged();
        // The lists are assigned first and the indices are written directly, bypassing the
        // setter's range check, so -1 from IndexOfCode can land here.
        SetProperty(m_selected3, IndexOfCode(m_level3, AppSettings::ReportFilterA()), "SelectedLevel3Index");
        SetProperty(m_selected2, IndexOfCode(m_level2, AppSettings::ReportFilterB()), "SelectedLevel2Index");
        SetProperty(m_selected1, IndexOfCode(m_level1, AppSettings::ReportFilterC()), "SelectedLevel1Index");
        SetMode(mode);
    });
}

void ReportFilterViewModel::SetMode(const QString& mode)
{
    const int level = DashboardLevel::Number(mode);
    // Level 4 shows the level-3 row, 3 the level-2 row, 2 the level-1 row; any other number shows
    // none and gets PeriodHeading. For example, level 3 gives the caption "Month and district".
    SetProperty(m_show3, level == 4, "ShowLevel3Row");
    SetProperty(m_show2, level == 3, "ShowLevel2Row");
    SetProperty(m_show1, level == 2, "ShowLevel1Row");
    SetProperty(m_caption, level == 4 ? Level4Heading : level == 3 ? Level3Heading : level == 2 ? Level2Heading : PeriodHeading,
                "Caption");
}

void ReportFilterViewModel::ApplyCommand(const QVariant&)
{
    Guard([&] {
        // The year and month are written even when 0.
        AppSettings::SetReportYear(m_selectedYear);
        AppSettings::SetReportMonth(m_selectedMonth);
        AppSettings::SetFilterSelectionA(Picked(m_level3, m_selected3, &AppSettings::SetReportFilterA));
        AppSettings::SetFilterSelectionB(Picked(m_level2, m_selected2, &AppSettings::SetReportFilterB));
        AppSettings::SetFilterSelectionC(Picked(m_level1, m_selected1, &AppSettings::SetReportFilterC));
        // This is emitted only after all the settings above are written.
        emit applied();
    });
}
