import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A tappable tile: a caption in its second column and the trailing glyph in its third; the
// record forms' and the menu's rows.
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
    CaptionLabelStyle {
        Layout.column: 1
        Layout.row: 0
        Layout.fillWidth: true
        leftPadding: 16
        topPadding: 12
        rightPadding: 16
        bottomPadding: 12
        font.family: Typography.FontFamilyC
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        text: tile.caption
    }
    DetailLabelStyle {
        Layout.column: 2
        Layout.row: 0
        topPadding: 11
        rightPadding: 8
        bottomPadding: 12
        text: StringDictionary.TileArrowGlyph
    }
}
