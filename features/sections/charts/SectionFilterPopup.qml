import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Toolkit
import FieldClient.Sections

// The section filter: a caption, the picker of the section's unit level and Apply, which
// stores both choices and answers true; a tap outside answers false.
ResultPopup {
    id: popup

    required property SectionFilterViewModel vm

    objectName: "sectionFilterPopup"
    width: Math.min(320, parent ? parent.width - 40 : 320)
    height: content.implicitHeight + 40
    panelColor: Theme.SurfaceColor

    Connections {
        target: popup.vm

        function onDismissRequested(result) {
            popup.dismiss(result)
        }
    }

    ColumnLayout {
        id: content

        anchors {
            fill: parent
            margins: 20
        }
        spacing: 12

        HeadingLabelStyle {
            objectName: "filterCaption"
            Layout.fillWidth: true
            text: popup.vm.Caption
            color: Theme.LabelTextColor
            horizontalAlignment: Text.AlignHCenter
        }

        RowLayout {
            objectName: "level2Row"
            Layout.fillWidth: true
            visible: popup.vm.IsLevel2PickerVisible
            spacing: 8

            CaptionLabelStyle {
                text: popup.vm.Level2Label
                color: Theme.PrimaryTextColor
            }

            BorderlessPicker {
                objectName: "level2Picker"
                Layout.fillWidth: true
                model: popup.vm.Level2UnitNames
                selectedIndex: popup.vm.SelectedLevel2Index
                onActivated: (index) => popup.vm.SelectedLevel2Index = index
            }
        }

        RowLayout {
            objectName: "level1Row"
            Layout.fillWidth: true
            visible: popup.vm.IsLevel1PickerVisible
            spacing: 8

            CaptionLabelStyle {
                text: popup.vm.Level1Label
                color: Theme.PrimaryTextColor
            }

            BorderlessPicker {
                objectName: "level1Picker"
                Layout.fillWidth: true
                model: popup.vm.Level1UnitNames
                selectedIndex: popup.vm.SelectedLevel1Index
                onActivated: (index) => popup.vm.SelectedLevel1Index = index
            }
        }

        RoundedButtonStyle {
            objectName: "applyButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: SectionConstants.closeButtonWidth
            backgroundColor: ColorDictionary.Primary
            text: popup.vm.ApplyText
            onClicked: popup.vm.ApplyCommand()
        }
    }
}
