#pragma once

#include "core/BaseViewModel.h"
#include "data/records/Reference.h"

#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The section filter popup's state: the stored units preselected, one picker shown by the
// section (mode), and Apply storing both choices before the popup answers true. Created by
// the sectioned charts view model and handed to the popup.
class SectionFilterViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sectioned charts page creates its filter.")
    // Which picker row shows: level-2 for the level-2 section, level-1 for any other.
    Q_PROPERTY(bool IsLevel2PickerVisible READ IsLevel2PickerVisible NOTIFY IsLevel2PickerVisibleChanged)
    Q_PROPERTY(bool IsLevel1PickerVisible READ IsLevel1PickerVisible NOTIFY IsLevel1PickerVisibleChanged)
    // The names of the units offered, in the opener's order.
    Q_PROPERTY(QStringList Level2UnitNames READ Level2UnitNames CONSTANT)
    Q_PROPERTY(QStringList Level1UnitNames READ Level1UnitNames CONSTANT)
    // The popup's caption.
    Q_PROPERTY(QString Caption READ Caption NOTIFY CaptionChanged)
    // The chosen units by index; -1 for none. Writing -1 keeps the choice.
    Q_PROPERTY(int SelectedLevel2Index READ SelectedLevel2Index WRITE SetSelectedLevel2Index NOTIFY SelectedLevel2IndexChanged)
    Q_PROPERTY(int SelectedLevel1Index READ SelectedLevel1Index WRITE SetSelectedLevel1Index NOTIFY SelectedLevel1IndexChanged)
    // The level names beside the pickers and the apply button's text.
    Q_PROPERTY(QString Level2Label READ Level2Label CONSTANT)
    Q_PROPERTY(QString Level1Label READ Level1Label CONSTANT)
    Q_PROPERTY(QString ApplyText READ ApplyText CONSTANT)

public:
    // Either list may be none: its picker then offers nothing and Apply stores none for it.
    SectionFilterViewModel(const QString& mode, std::optional<QList<LinkedItemRow>> level2Units,
                           std::optional<QList<DualTextItemRow>> level1Units, QObject* parent = nullptr);

    bool IsLevel2PickerVisible() const { return m_level2Visible; }
    bool IsLevel1PickerVisible() const { return m_level1Visible; }
    QStringList Level2UnitNames() const;
    QStringList Level1UnitNames() const;
    QString Caption() const { return m_caption; }
    int SelectedLevel2Index() const { return m_level2Index; }
    void SetSelectedLevel2Index(int value);
    int SelectedLevel1Index() const { return m_level1Index; }
    void SetSelectedLevel1Index(int value);
    static QString Level2Label();
    static QString Level1Label();
    static QString ApplyText();

    std::optional<LinkedItemRow> SelectedLevel2Unit() const;
    std::optional<DualTextItemRow> SelectedLevel1Unit() const;

    // Commands.
    Q_INVOKABLE void ApplyCommand(const QVariant& parameter = {});

signals:
    // The popup closes with this answer.
    void dismissRequested(bool result);
    void IsLevel2PickerVisibleChanged();
    void IsLevel1PickerVisibleChanged();
    void CaptionChanged();
    void SelectedLevel2IndexChanged();
    void SelectedLevel1IndexChanged();

private:
    std::optional<QList<LinkedItemRow>> m_level2Units;
    std::optional<QList<DualTextItemRow>> m_level1Units;
    bool m_level2Visible = false;
    bool m_level1Visible = false;
    QString m_caption;
    int m_level2Index = -1;
    int m_level1Index = -1;
};
