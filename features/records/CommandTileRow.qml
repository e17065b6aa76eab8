import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A tappable tile: a caption in its second column and the trailing glyph in its third.
TileView {
    id: tile

    property string caption

    Layout.fillWidth: true
    color: Theme.CardSurfaceColor
    columns: 3
    rowSpacing: 0
    columnSpacing: 0

    Item {
        Layout.column: 0
        Layout.row: 0
        Layout.preferredWidth: 0
    }
    FormCaption {
        Layout.column: 1
        Layout.row: 0
        Layout.fillWidth: true
        text: tile.caption
    }
    DetailLabelStyle {
        Layout.column: 2
        Layout.row: 0
        topPadding: RecordConstants.valueMargins[1]
        rightPadding: RecordConstants.valueMargins[2]
        bottomPadding: RecordConstants.valueMargins[3]
        text: StringDictionary.TileArrowGlyph
    }
}
