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
        Row {
            spacing: 0

            Repeater {
                model: [
                    { name: "filterButton", icon: DashboardConstants.searchIcon, run: () => page.vm.FilterCommand() },
                    { name: "refreshButton", icon: DashboardConstants.refreshIcon, run: () => page.vm.RefreshCommand() }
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

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: selector.implicitHeight + DashboardConstants.selectorTopPadding
                            + DashboardConstants.selectorBottomPadding
            color: Theme.SecondarySurfaceColor

            SectionSelector {
                id: selector

                objectName: "sectionSelector"
                anchors {
                    fill: parent
                    leftMargin: DashboardConstants.selectorLeftPadding
                    topMargin: DashboardConstants.selectorTopPadding
                    bottomMargin: DashboardConstants.selectorBottomPadding
                }
                items: page.vm.Sections
                scrollToSelection: true
                textColor: Theme.LabelTextColor
                selectedTextColor: ColorDictionary.Primary
                selectedBarColor: ColorDictionary.Primary
                onSelectionChanged: (text) => { if (text !== null && text !== undefined) page.vm.OnSectionChanged(text) }
            }
        }
        CountLevelPanel {
            objectName: "level3Panel"
            Layout.fillWidth: true
            visible: page.vm.IsLevel3Visible
            vm: page.vm
            level: 3
            nameRole: "Level3Name"
            periodText: page.vm.Level3PeriodText
            totalsText: page.vm.Level3TotalsText
            unitText: page.vm.Level2UnitText
            updateText: page.vm.Level3UpdateText
            chart: page.vm.Level3Chart
            scaleChart: page.vm.Level3ScaleChart
            chartWidth: page.vm.Level3ChartWidth
            rows: page.vm.Level3Rows
            listHeight: page.vm.ListHeight
        }
        CountLevelPanel {
            objectName: "level2Panel"
            Layout.fillWidth: true
            visible: page.vm.IsLevel2Visible
            vm: page.vm
            level: 2
            nameRole: "Level2Name"
            periodText: page.vm.Level2PeriodText
            totalsText: page.vm.Level2TotalsText
            unitText: page.vm.Level1UnitText
            updateText: page.vm.Level2UpdateText
            chart: page.vm.Level2Chart
            scaleChart: page.vm.Level2ScaleChart
            chartWidth: page.vm.Level2ChartWidth
            rows: page.vm.Level2Rows
            listHeight: page.vm.ListHeight
        }
        CountLevelPanel {
            objectName: "level1Panel"
            Layout.fillWidth: true
            visible: page.vm.IsLevel1Visible
            vm: page.vm
            level: 1
            nameRole: "Level1Code"
            hasUnitCaption: false
            periodText: page.vm.Level1PeriodText
            totalsText: page.vm.Level1TotalsText
            updateText: page.vm.Level1UpdateText
            chart: page.vm.Level1Chart
            scaleChart: page.vm.Level1ScaleChart
            chartWidth: page.vm.Level1ChartWidth
            rows: page.vm.Level1Rows
            listHeight: page.vm.ListHeight
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
