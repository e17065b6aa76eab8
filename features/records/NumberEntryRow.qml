import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A caption and a whole-number entry (the tile columns of the optional sections when inSection).
Rectangle {
    id: row

    property string caption
    property real captionWidth: RecordConstants.captionColumnWidth
    property int value
    property color surface: Theme.CardSurfaceColor
    readonly property alias entry: entry

    signal edited(int value)

    Layout.fillWidth: true
    implicitHeight: grid.implicitHeight
    color: surface

    GridLayout {
        id: grid

        anchors.fill: parent
        columns: 2
        rowSpacing: 0
        columnSpacing: 0

        FormCaption {
            Layout.preferredWidth: row.captionWidth
            surface: row.color
            text: caption
        }
        NumberEntry {
            id: entry

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.rightMargin: RecordConstants.entryMargins[2]
            value: row.value
            color: RecordConstants.secondaryTextOn(row.color)
            onEdited: (number) => row.edited(number)
        }
    }
}
