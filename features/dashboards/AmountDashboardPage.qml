import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Dashboards

// The amount dashboard: a section selector over one panel per level (level 4 first), of which
// only the selected level's shows; the toolbar opens the report filter and reloads.
Page {
    id: page

    readonly property AmountDashboardViewModel vm: AmountDashboardViewModel {}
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

        ScrollView {
            id: scroll

            objectName: "panelScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scroll.availableWidth
                implicitWidth: scroll.availableWidth
                spacing: 0

                // A level's panel is built when it is shown: the page opens with one panel.
                Loader {
                    objectName: "level4Panel"
                    Layout.fillWidth: true
                    active: page.vm.ShowLevel4
                    visible: active
                    sourceComponent: LevelPanel {
                        headerText: page.vm.Level4PeriodText
                        caption1: page.vm.Level4TotalsText
                        caption2: page.vm.AccountText
                        updatedText: page.vm.Level4UpdatedText
                        barChart: page.vm.Level4BarChart
                        axisChart: page.vm.Level4AxisChart
                        barChartWidth: page.vm.Level4ChartWidth
                        rows: page.vm.Level4Rows
                        listHeight: page.vm.ListHeight
                        rowDelegate: AmountRow {
                            required property var model

                            width: ListView.view.width
                            name: model.Text3 ?? ""
                            amount1: model.Amount1Text ?? ""
                            twoAmounts: false
                        }
                    }
                }

                Loader {
                    objectName: "level3Panel"
                    Layout.fillWidth: true
                    active: page.vm.ShowLevel3
                    visible: active
                    sourceComponent: LevelPanel {
                        headerText: page.vm.Level3PeriodText
                        caption1: page.vm.Level3TotalsText
                        caption2: page.vm.Level2UnitText
                        updatedText: page.vm.Level3UpdatedText
                        barChart: page.vm.Level3BarChart
                        axisChart: page.vm.Level3AxisChart
                        barChartWidth: page.vm.Level3ChartWidth
                        rows: page.vm.Level3Rows
                        listHeight: page.vm.ListHeight
                        rowDelegate: AmountRow {
                            required property var model

                            width: ListView.view.width
                            name: model.Text3 ?? ""
                            amount1: model.Amount1Text ?? ""
                            amount2: model.Amount2Text ?? ""
                        }
                    }
                }

                Loader {
                    objectName: "level2Panel"
                    Layout.fillWidth: true
                    active: page.vm.ShowLevel2
                    visible: active
                    sourceComponent: LevelPanel {
                        headerText: page.vm.Level2PeriodText
                        caption1: page.vm.Level2TotalsText
                        caption2: page.vm.Level1UnitText
                        updatedText: page.vm.Level2UpdatedText
                        barChart: page.vm.Level2BarChart
                        axisChart: page.vm.Level2AxisChart
                        barChartWidth: page.vm.Level2ChartWidth
                        rows: page.vm.Level2Rows
                        listHeight: page.vm.ListHeight
                        rowDelegate: AmountRow {
                            required property var model

                            width: ListView.view.width
                            name: model.Text3 ?? ""
                            amount1: model.Amount1Text ?? ""
                            amount2: model.Amount2Text ?? ""
                        }
                    }
                }

                Loader {
                    objectName: "level1Panel"
                    Layout.fillWidth: true
                    active: page.vm.ShowLevel1
                    visible: active
                    sourceComponent: LevelPanel {
                        headerText: page.vm.Level1PeriodText
                        caption1: page.vm.Level1TotalsText
                        hasCaption2: false
                        updatedText: page.vm.Level1UpdatedText
                        distributionChart: page.vm.Level1Chart
                        distributionWidth: page.vm.ChartWidth
                        rows: page.vm.Level1Rows
                        listHeight: page.vm.ListHeight
                        rowDelegate: AmountRow {
                            required property var model

                            width: ListView.view.width
                            name: model.Text2 ?? ""
                            amount1: model.Amount1Text ?? ""
                            amount2: model.Amount2Text ?? ""
                        }
                    }
                }
            }
        }
    }
}
