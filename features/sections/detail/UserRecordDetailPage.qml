import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// One stored row of the breakdown list, read-only, named after its item. Shown
// over the shell.
Page {
    id: page

    readonly property UserRecordDetailViewModel vm: UserRecordDetailViewModel {}
    property bool presentedModally: true

    background: Rectangle {
        color: Theme.SurfaceColor
    }

    DetailLayout {
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        vm: page.vm
        titleText: page.vm.TextA
    }
}
