/*
 * Holds the section filter popup's picker state over two optional unit lists taken at
 * construction. The constructor turns the stored ids from the settings into picker indexes (-1
 * when absent) and picks the one visible picker from the mode. The index setters accept only
 * positions inside their list, so SelectedLevel2Unit and SelectedLevel1Unit give a row or none.
 * ApplyCommand writes both choices to the settings and then emits dismissRequested(true) for the
 * popup to close.
 */
#include "SectionFilterViewModel.h"

#include "SectionTexts.h"
#include "core/DashboardLevel.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"

namespace {

// The index of the first unit with the id; -1 when none has it (no fallback).
template <class Row>
int IndexOfId(const std::optional<QList<Row>>& units, qint32 id)
{
    // A list that is none counts as no match, so its picker starts unselected.
    if (!units)
        return -1;
    for (qsizetype i = 0; i < units->size(); ++i) {
        if ((*units)[i].Id == id)
            return int(i);
    }
    return -1;
}

template <class Row>
QStringList NamesOf(const std::optional<QList<Row>>& units)
{
    QStringList names;
    // A list that is none yields no names, so its picker offers nothing.
    for (const Row& unit : units.value_or(QList<Row>()))
        names.append(unit.Name);
    return names;
}

template <class Row>
std::optional<Row> At(const std::optional<QList<Row>>& units, int index)
{
    // Any index outside the list, -1 included, gives none; otherwise the row at that index.
    if (!units || index < 0 || index >= units->size())
        return std::nullopt;
    return (*units)[index];
}

} // namespace

SectionFilterViewModel::SectionFilterViewModel(const QString& mode, std::optional<QList<LinkedItemRow>> level2Units,
                                               std::optional<QList<DualTextItemRow>> level1Units, QObject* parent)
    : BaseViewModel(parent)
    , m_level2Units(std::move(level2Units))
    , m_level1Units(std::move(level1Units))
    , m_level2Index(IndexOfId(m_level2Units, AppSettings::SectionFilterIdA()))
    , m_level1Index(IndexOfId(m_level1Units, AppSettings::SectionFilterIdB()))
{
    // Only the level-2 mode shows the level-2 picker; every other mode shows the level-1 picker
    // with the region caption.
    const bool level2 = mode == DashboardLevel::Level2;
    m_level2Visible = level2;
    m_level1Visible = !level2;
    m_caption = level2 ? SectionTexts::DistrictsHeading : SectionTexts::RegionFilterCaption;
}

QStringList SectionFilterViewModel::Level2UnitNames() const
{
    return NamesOf(m_level2Units);
}

QStringList SectionFilterViewModel::Level1UnitNames() const
{
    return NamesOf(m_level1Units);
}

void SectionFilterViewModel::SetSelectedLevel2Index(int value)
{
    if (At(m_level2Units, value)) // a picker's "no selection" keeps the unit
        SetProperty(m_level2Index, value, "SelectedLevel2Index");
}

void SectionFilterViewModel::SetSelectedLevel1Index(int value)
{
    if (At(m_level1Units, value))
        SetProperty(m_level1Index, value, "SelectedLevel1Index");
}

QString SectionFilterViewModel::Level2Label()
{
    return DashboardLevel::Level2;
}

QString SectionFilterViewModel::Level1Label()
{
    return DashboardLevel::Level1;
}

QString SectionFilterViewModel::ApplyText()
{
    return SharedTexts::ApplyButtonText;
}

std::optional<LinkedItemRow> SectionFilterViewModel::SelectedLevel2Unit() const
{
    return At(m_level2Units, m_level2Index);
}

std::optional<DualTextItemRow> SectionFilterViewModel::SelectedLevel1Unit() const
{
    return At(m_level1Units, m_level1Index);
}

void SectionFilterViewModel::ApplyCommand(const QVariant&)
{
    // Both choices are stored whatever the mode, before the popup answers.
    const std::optional<LinkedItemRow> level2 = SelectedLevel2Unit();
    // The selection is written even when it is none, but the id only for a chosen unit, so with no
    // choice the stored id stays as it was.
    AppSettings::SetFilterSelectionB(level2);
    if (level2)
        AppSettings::SetSectionFilterIdA(level2->Id);
    const std::optional<DualTextItemRow> level1 = SelectedLevel1Unit();
    AppSettings::SetFilterSelectionC(level1);
    if (level1)
        AppSettings::SetSectionFilterIdB(level1->Id);
    // The opener reads the stored selections back once the popup answers true.
    emit dismissRequested(true);
}
