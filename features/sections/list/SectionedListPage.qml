import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// One unit's count rows of the report period, one kind per section, with a close button.
// Shown over the shell.
Page {
    id: page

    readonly property SectionedListViewModel vm: SectionedListViewModel {}
    property bool presentedModally: true

    background: Rectangle {
        color: Theme.SurfaceColor
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: SectionConstants.detailTopMargin
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: SectionConstants.detailBarHeight
            color: Theme.SecondarySurfaceColor

            HeadingLabelStyle {
                objectName: "listTitle"
                anchors.centerIn: parent
                text: page.vm.Title
                color: Theme.LabelTextColor
                horizontalAlignment: Text.AlignHCenter
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: selector.implicitHeight + 14.5
            color: Theme.SecondarySurfaceColor

            SectionSelector {
                id: selector

                objectName: "sectionSelector"
                anchors {
                    fill: parent
                    leftMargin: 6
                    topMargin: 13
                    bottomMargin: 1.5
                }
                items: page.vm.Sections
                textColor: Theme.LabelTextColor
                selectedTextColor: ColorDictionary.Primary
                selectedBarColor: ColorDictionary.Primary
                onSelectionChanged: (text) => { if (text !== null && text !== undefined) page.vm.OnSectionChanged(text) }
            }
        }

        ListView {
            objectName: "kindOneList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.vm.IsKindOneVisible
            clip: true
            model: page.vm.KindOneItems
            delegate: CountTile {}
        }

        ListView {
            objectName: "kindTwoList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.vm.IsKindTwoVisible
            clip: true
            model: page.vm.KindTwoItems
            delegate: CountTile {}
        }

        RoundedButtonStyle {
            objectName: "closeButton"
            Layout.topMargin: 24
            Layout.bottomMargin: 32
            Layout.preferredWidth: SectionConstants.closeButtonWidth
            backgroundColor: ColorDictionary.Accent
            text: page.vm.CloseText
            onClicked: page.vm.CloseCommand()
        }
    }
}
