import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// The sectioned charts: a selector of the role's sections over the selected section's panel;
// the toolbar opens the section filter and refreshes.
Page {
    id: page

    readonly property SectionedChartsViewModel vm: SectionedChartsViewModel {}
    property Component headerTrailing: Component {
        Row {
            spacing: 0

            Repeater {
                model: [
                    { name: "filterButton", icon: ReportConstants.searchIcon, run: () => page.vm.FilterCommand() },
                    { name: "refreshButton", icon: ReportConstants.refreshIcon, run: () => page.vm.RefreshCommand() }
                ]

                ToolButton {
                    required property var modelData

                    objectName: modelData.name
                    icon.source: modelData.icon
                    icon.color: Typography.NamedColorA
                    display: AbstractButton.IconOnly
                    onClicked: modelData.run()
                    background: Item {
                        implicitWidth: 40
                        implicitHeight: 40
                    }
                }
            }
        }
    }

    title: page.vm.PageTitle

    background: Rectangle {
        color: Theme.SurfaceColor
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column

            width: parent.width
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: selector.implicitHeight + ReportConstants.selectorTopPadding
                                        + ReportConstants.selectorBottomPadding
                color: Theme.SecondarySurfaceColor

                SectionSelector {
                    id: selector

                    objectName: "sectionSelector"
                    anchors {
                        fill: parent
                        leftMargin: ReportConstants.selectorLeftPadding
                        topMargin: ReportConstants.selectorTopPadding
                        bottomMargin: ReportConstants.selectorBottomPadding
                    }
                    items: page.vm.Sections
                    textColor: Theme.LabelTextColor
                    selectedTextColor: ColorDictionary.Primary
                    selectedBarColor: ColorDictionary.Primary
                    scrollToSelection: true
                    onSelectionChanged: (text) => { if (text !== null && text !== undefined) page.vm.OnSectionChanged(text) }
                }
            }

            LevelPanel {
                objectName: "level2Panel"
                Layout.fillWidth: true
                visible: page.vm.IsLevel2Visible
                headerText: page.vm.Level2HeaderText
                caption1: page.vm.Level2InfoText1
                caption2: page.vm.Level2InfoText2
                updatedText: page.vm.UpdatedText
                axisChart: page.vm.FixedChart
                barChart: page.vm.ScrollingChart
                barChartWidth: page.vm.ChartWidth
                rows: page.vm.Level2Rows
                listHeight: page.vm.ListHeight
                rowDelegate: BreakdownTile {
                    nameRole: "Text4"
                    openCommand: page.vm.OpenItemCommand
                }
            }

            LevelPanel {
                objectName: "level1Panel"
                Layout.fillWidth: true
                visible: page.vm.IsLevel1Visible
                headerText: page.vm.Level1HeaderText
                caption1: page.vm.Level1InfoText1
                caption2: page.vm.Level1InfoText2
                updatedText: page.vm.UpdatedText
                rows: page.vm.Level1Rows
                listHeight: page.vm.ListHeight
                rowDelegate: BreakdownTile {
                    nameRole: "Text3"
                    openCommand: page.vm.OpenItemCommand
                }
            }
        }
    }
}
