import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Dashboards

// The count dashboard: a section per level the role sees; only the selected level's panel shows.
Page {
    id: page

    readonly property CountDashboardViewModel vm: CountDashboardViewModel {}
    property Component headerTrailing: Component {
        ReportToolButtons {
            vm: page.vm
        }
    }

    title: page.vm.PageTitle
    background: Rectangle {
        color: Theme.SurfaceColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ReportSectionBar {
            vm: page.vm
        }
        LevelPanel {
            objectName: "level3Panel"
            Layout.fillWidth: true
            visible: page.vm.IsLevel3Visible
            headerText: page.vm.Level3PeriodText
            caption1: page.vm.Level3TotalsText
            caption2: page.vm.Level2UnitText
            updatedText: page.vm.Level3UpdateText
            barChart: page.vm.Level3Chart
            axisChart: page.vm.Level3ScaleChart
            barChartWidth: page.vm.Level3ChartWidth
            rows: page.vm.Level3Rows
            listHeight: page.vm.ListHeight
            rowDelegate: CountRow {
                level: 3
                nameRole: "Level3Name"
                vm: page.vm
            }
        }
        LevelPanel {
            objectName: "level2Panel"
            Layout.fillWidth: true
            visible: page.vm.IsLevel2Visible
            headerText: page.vm.Level2PeriodText
            caption1: page.vm.Level2TotalsText
            caption2: page.vm.Level1UnitText
            updatedText: page.vm.Level2UpdateText
            barChart: page.vm.Level2Chart
            axisChart: page.vm.Level2ScaleChart
            barChartWidth: page.vm.Level2ChartWidth
            rows: page.vm.Level2Rows
            listHeight: page.vm.ListHeight
            rowDelegate: CountRow {
                level: 2
                nameRole: "Level2Name"
                vm: page.vm
            }
        }
        LevelPanel {
            objectName: "level1Panel"
            Layout.fillWidth: true
            visible: page.vm.IsLevel1Visible
            headerText: page.vm.Level1PeriodText
            caption1: page.vm.Level1TotalsText
            hasCaption2: false
            updatedText: page.vm.Level1UpdateText
            barChart: page.vm.Level1Chart
            axisChart: page.vm.Level1ScaleChart
            barChartWidth: page.vm.Level1ChartWidth
            rows: page.vm.Level1Rows
            listHeight: page.vm.ListHeight
            rowDelegate: CountRow {
                level: 1
                nameRole: "Level1Code"
                vm: page.vm
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
