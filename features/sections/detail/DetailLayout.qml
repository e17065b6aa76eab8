import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// The two detail pages' layout: a top bar with the row's name, the row's seven values and the
// close button. The pages differ only in the top bar's text.
ColumnLayout {
    id: layout

    // The view model: Items, Fields, CloseText and CloseCommand.
    property var vm: null
    property string titleText

    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: SectionConstants.detailTopMargin
        Layout.preferredHeight: SectionConstants.detailBarHeight
        color: Theme.SecondarySurfaceColor

        HeadingLabelStyle {
            objectName: "detailTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            text: layout.titleText
            color: Theme.LabelTextColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }

    Repeater {
        model: layout.vm ? layout.vm.Fields : []

        delegate: DetailRow {
            values: layout.vm ? layout.vm.Items : ({})
        }
    }

    RoundedButtonStyle {
        objectName: "closeButton"
        Layout.topMargin: 24
        Layout.bottomMargin: 32
        Layout.preferredWidth: SectionConstants.closeButtonWidth
        backgroundColor: ColorDictionary.Accent
        text: layout.vm ? layout.vm.CloseText : ""
        onClicked: layout.vm.CloseCommand()
    }
}
