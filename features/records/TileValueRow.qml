import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A read-only value on the tile columns: the first column empty, the caption in the second and
// the value, wrapping rather than cut, in the third.
Rectangle {
    id: row

    property string caption
    property string value
    property color surface: Theme.CardSurfaceColor

    Layout.fillWidth: true
    implicitHeight: grid.implicitHeight
    color: surface

    GridLayout {
        id: grid

        anchors.fill: parent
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
            surface: row.color
            text: row.caption
        }
        ValueLabelStyle {
            objectName: "value"
            Layout.column: 2
            Layout.row: 0
            // A long value wraps within the space the caption column leaves.
            Layout.maximumWidth: Math.max(0, row.width - RecordConstants.captionColumnWidth)
            topPadding: RecordConstants.valueMargins[1]
            rightPadding: RecordConstants.valueMargins[2]
            bottomPadding: RecordConstants.valueMargins[3]
            color: RecordConstants.secondaryTextOn(row.color)
            text: row.value
        }
    }
}
