import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Core
import FieldClient.Records

// Chooses the lookup item for the record form below: one line of text per item.
Page {
    id: page

    readonly property SimplePickListViewModel vm: SimplePickListViewModel {}

    title: page.vm.Title
    background: Rectangle {
        color: Theme.SurfaceColor
    }

    PickListLayout {
        anchors.fill: parent
        vm: page.vm
        delegate: PickListTile {
            id: tile

            // The role (Text) starts with a capital, which a QML property may not.
            required property var model
            required property int index

            objectName: "pickTile" + tile.index
            width: ListView.view.width
            title: tile.model.Text
            command: page.vm.ItemTappedCommand
            commandParameter: tile.index
        }
    }
}
