import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A tile with a caption and a picker. The choice lives in the view model: the picker shows
// selectedIndex and hands each pick of another item on through activated.
TileView {
    id: tile

    property string caption
    property real captionWidth: RecordConstants.captionColumnWidth
    property alias title: picker.title
    property alias placeholderText: picker.placeholderText
    property alias model: picker.model
    property alias textRole: picker.textRole
    property alias selectedIndex: picker.selectedIndex
    property alias surface: tile.color
    readonly property alias picker: picker

    signal activated(int index)
    // Each settled change of the shown selection: a user pick or a reset to none, never the
    // first item the combo box selects by itself while its model arrives.
    signal shownSelectionChanged(int index)

    Layout.fillWidth: true
    color: Theme.CardSurfaceColor
    columns: 3
    rowSpacing: 0
    columnSpacing: 0

    FormCaption {
        Layout.column: 0
        Layout.row: 0
        Layout.preferredWidth: tile.captionWidth
        surface: tile.color
        text: tile.caption
    }
    BorderlessPickerStyle {
        id: picker

        objectName: "picker"
        Layout.column: 1
        Layout.row: 0
        Layout.columnSpan: 2
        Layout.fillWidth: true
        Layout.rightMargin: RecordConstants.entryMargins[2]
        title: RecordConstants.pickerPrompt
        horizontalTextAlignment: RecordConstants.valueAlignment
        textRole: "Text"
        textColor: RecordConstants.primaryTextOn(tile.color)
        placeholderColor: RecordConstants.promptTextOn(tile.color)
        // A pick of the item shown before it changes nothing (after a cancelled question the
        // picker shows its prompt again, so that item counts as a new pick).
        onActivated: (index) => {
            const shownBefore = tile.selectedIndex >= 0 && tile.selectedIndex < count ? tile.selectedIndex : -1
            if (index === shownBefore)
                return
            tile.activated(index)
            tile.shownSelectionChanged(index)
        }
        onCurrentIndexChanged: {
            if (currentIndex === -1)
                tile.shownSelectionChanged(-1)
        }
    }
}
