import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// One stored detail of the account page: symbol, caption and value on a card row, then a
// separator. A long value is cut at its end unless the row wraps.
ColumnLayout {
    id: row

    property string glyph
    property string caption
    property string value
    property var columnWidths
    property bool wraps: false
    property string name

    Layout.fillWidth: true
    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: grid.implicitHeight
        color: Theme.CardSurfaceColor

        GridLayout {
            id: grid

            anchors.fill: parent
            columns: 3
            rowSpacing: 0
            columnSpacing: 0

            DetailLabelStyle {
                Layout.preferredWidth: row.columnWidths[0]
                leftPadding: 16
                text: row.glyph
            }
            CaptionLabelStyle {
                Layout.preferredWidth: row.columnWidths[1]
                leftPadding: 16
                topPadding: 12
                rightPadding: 16
                bottomPadding: 12
                font.family: Typography.FontFamilyC
                Layout.alignment: Typography.Horizontal(Typography.AlignmentB) | Typography.Vertical(Typography.AlignmentA)
                horizontalAlignment: Typography.Horizontal(Typography.AlignmentB)
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                text: row.caption
            }
            ValueLabelStyle {
                objectName: row.name
                Layout.fillWidth: true
                topPadding: 11
                rightPadding: 8
                bottomPadding: 12
                // The values' text alignment, the same as the record forms' values.
                horizontalAlignment: Typography.Horizontal(Typography.AlignmentB)
                wrapMode: row.wraps ? Text.Wrap : Text.NoWrap
                elide: row.wraps ? Text.ElideNone : Text.ElideRight
                text: row.value
            }
        }
    }
    HorizontalSeparatorStyle {
        Layout.fillWidth: true
    }
}
