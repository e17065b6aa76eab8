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
        ReportToolButtons {
            vm: page.vm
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

            ReportSectionBar {
                vm: page.vm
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
