import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// An action block of the account page: its heading, a tile that runs the action, a separator.
ColumnLayout {
    id: block

    property string heading
    property string glyph
    property string caption
    property var command
    property string name

    Layout.fillWidth: true
    spacing: 0

    AccountHeading {
        heading: block.heading
    }
    TileView {
        objectName: block.name
        Layout.fillWidth: true
        color: Theme.CardSurfaceColor
        columns: 3
        rowSpacing: 0
        columnSpacing: 0
        command: block.command

        DetailLabelStyle {
            Layout.column: 0
            Layout.row: 0
            Layout.preferredWidth: SummaryConstants.tileColumns[0]
            leftPadding: 16
            text: block.glyph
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
            Layout.alignment: Typography.Horizontal(Typography.AlignmentB) | Typography.Vertical(Typography.AlignmentA)
            horizontalAlignment: Typography.Horizontal(Typography.AlignmentB)
            text: block.caption
        }
        DetailLabelStyle {
            Layout.column: 2
            Layout.row: 0
            Layout.preferredWidth: SummaryConstants.tileColumns[2]
            topPadding: 11
            rightPadding: 8
            bottomPadding: 12
            text: StringDictionary.TileArrowGlyph
        }
    }
    HorizontalSeparatorStyle {
        Layout.fillWidth: true
    }
}
