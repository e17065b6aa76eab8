import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Toolkit
import FieldClient.Dashboards

// The report filter: month and year, and the parent unit of the section it was opened from.
// Apply answers true; a tap outside answers false and writes nothing.
ResultPopup {
    id: popup

    property string mode
    property var level3Units
    property var level2Units
    property var level1Units
    readonly property ReportFilterViewModel vm: ReportFilterViewModel {}

    objectName: "reportFilterPopup"
    width: ReportConstants.filterWidth
    height: DashboardConstants.filterHeight
    lightDismissResult: false
    panelColor: Theme.SecondarySurfaceColor
    Component.onCompleted: popup.vm.Open(popup.mode, popup.level3Units, popup.level2Units, popup.level1Units)

    Connections {
        target: popup.vm

        function onApplied() {
            popup.dismiss(true)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "filterHeading"
            Layout.fillWidth: true
            topPadding: 12
            bottomPadding: 12
            horizontalAlignment: Text.AlignHCenter
            color: Theme.LabelTextColor
            font.pixelSize: Typography.FontSizeA
            font.family: Typography.FontFamilyC
            text: popup.vm.Caption
        }
        ReportFilterRow {
            objectName: "yearRow"
            caption: popup.vm.YearCaption
            model: popup.vm.Years
            selectedIndex: popup.vm.Years.indexOf(popup.vm.SelectedYear)
            onPicked: (index) => popup.vm.SelectedYear = popup.vm.Years[index]
        }
        ReportFilterRow {
            objectName: "monthRow"
            caption: popup.vm.MonthCaption
            model: popup.vm.Months
            selectedIndex: popup.vm.SelectedMonth - 1
            onPicked: (index) => popup.vm.SelectedMonth = index + 1
        }
        ReportFilterRow {
            objectName: "level3Row"
            visible: popup.vm.ShowLevel3Row
            bottomMargin: 20
            caption: popup.vm.Level3Caption
            model: popup.vm.Level3UnitNames
            selectedIndex: popup.vm.SelectedLevel3Index
            onPicked: (index) => popup.vm.SelectedLevel3Index = index
        }
        ReportFilterRow {
            objectName: "level2Row"
            visible: popup.vm.ShowLevel2Row
            bottomMargin: 20
            caption: popup.vm.Level2Caption
            model: popup.vm.Level2UnitNames
            selectedIndex: popup.vm.SelectedLevel2Index
            onPicked: (index) => popup.vm.SelectedLevel2Index = index
        }
        ReportFilterRow {
            objectName: "level1Row"
            visible: popup.vm.ShowLevel1Row
            bottomMargin: 20
            caption: popup.vm.Level1Caption
            model: popup.vm.Level1UnitNames
            selectedIndex: popup.vm.SelectedLevel1Index
            onPicked: (index) => popup.vm.SelectedLevel1Index = index
        }
        FilterButtonRow {
            Layout.bottomMargin: 0
            text: popup.vm.ApplyText
            onClicked: popup.vm.ApplyCommand()
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
