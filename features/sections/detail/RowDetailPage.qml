import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// One summary row of the sectioned charts, read-only, named after its user or unit. Shown
// over the shell.
Page {
    id: page

    readonly property RowDetailViewModel vm: RowDetailViewModel {}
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
        titleText: page.vm.Title
    }
}
