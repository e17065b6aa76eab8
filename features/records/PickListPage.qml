import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Core
import FieldClient.Records

// Chooses the info record for the record form below: its name, then its code.
Page {
    id: page

    readonly property PickListViewModel vm: PickListViewModel {}

    title: page.vm.Title
    background: Rectangle {
        color: Theme.SurfaceColor
    }

    PickListLayout {
        anchors.fill: parent
        vm: page.vm
        delegate: PickListTile {
            id: tile

            // The roles (Text1, Code) start with a capital, which a QML property may not.
            required property var model
            required property int index

            objectName: "pickTile" + tile.index
            width: ListView.view.width
            title: tile.model.Text1
            detail: tile.model.Code
            command: page.vm.ItemTappedCommand
            commandParameter: tile.index
        }
    }
}
