import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Toolkit
import FieldClient.Sections

// The section filter: the report filter's popup reduced to its caption, the picker of the
// section's unit level and Apply, which stores both choices and answers true; a tap outside
// answers false.
ResultPopup {
    id: popup

    required property SectionFilterViewModel vm

    objectName: "sectionFilterPopup"
    width: ReportConstants.filterWidth
    height: content.implicitHeight
    panelColor: Theme.SecondarySurfaceColor

    Connections {
        target: popup.vm

        function onDismissRequested(result) {
            popup.dismiss(result)
        }
    }

    ColumnLayout {
        id: content

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        spacing: 0

        Label {
            objectName: "filterCaption"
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
            objectName: "level2Row"
            visible: popup.vm.IsLevel2PickerVisible
            bottomMargin: 20
            caption: popup.vm.Level2Label
            model: popup.vm.Level2UnitNames
            selectedIndex: popup.vm.SelectedLevel2Index
            onPicked: (index) => popup.vm.SelectedLevel2Index = index
        }
        ReportFilterRow {
            objectName: "level1Row"
            visible: popup.vm.IsLevel1PickerVisible
            bottomMargin: 20
            caption: popup.vm.Level1Label
            model: popup.vm.Level1UnitNames
            selectedIndex: popup.vm.SelectedLevel1Index
            onPicked: (index) => popup.vm.SelectedLevel1Index = index
        }
        FilterButtonRow {
            text: popup.vm.ApplyText
            onClicked: popup.vm.ApplyCommand()
        }
    }
}
