import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A caption and a read-only value; a long value is cut with an ellipsis unless wrap is set.
// columnWidths: the grid's columns (-1 takes the rest); the caption stands in captionColumn,
// the value in the next one, and a column before the caption stays empty.
Rectangle {
    id: row

    property string caption
    property string value
    property bool wrap: false
    property real captionRightMargin: 16
    property var columnWidths: [RecordConstants.captionColumnWidth, -1]
    property int captionColumn: 0

    Layout.fillWidth: true
    implicitHeight: grid.implicitHeight
    color: Theme.CardSurfaceColor

    GridLayout {
        id: grid

        anchors.fill: parent
        columns: columnWidths.length
        rowSpacing: 0
        columnSpacing: 0

        Item {
            visible: captionColumn > 0
            Layout.row: 0
            Layout.column: 0
            Layout.preferredWidth: columnWidths[0]
        }
        CaptionLabelStyle {
            Layout.row: 0
            Layout.column: captionColumn
            Layout.preferredWidth: columnWidths[captionColumn]
            leftPadding: 16
            topPadding: 12
            rightPadding: captionRightMargin
            bottomPadding: 12
            font.family: Typography.FontFamilyC
            Layout.alignment: RecordConstants.captionPlacement
            horizontalAlignment: RecordConstants.valueAlignment
            text: caption
        }
        ValueLabelStyle {
            objectName: "value"
            Layout.row: 0
            Layout.column: captionColumn + 1
            Layout.fillWidth: true
            topPadding: 11
            rightPadding: 8
            bottomPadding: 12
            horizontalAlignment: RecordConstants.valueAlignment
            elide: wrap ? Text.ElideNone : Text.ElideRight
            wrapMode: wrap ? Text.Wrap : Text.NoWrap
            text: value
        }
    }
}
