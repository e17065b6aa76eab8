import QtQuick
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import "Commands.js" as Commands

// A grid that acts as a tappable tile. Every change of tapState (a tap flips it) lights the
// background for 100 ms and then leaves it in the card surface colour; a tap then runs command
// with commandParameter. A tile that is not interactive ignores touch. Children are placed with
// Layout.row / Layout.column as in a grid.
Rectangle {
    id: tile

    property var command: null
    property var commandParameter
    property bool tapState: false
    property bool interactive: true
    property real padding: 0
    property real leftPadding: padding
    property real topPadding: padding
    property real rightPadding: padding
    property real bottomPadding: padding
    property alias columns: grid.columns
    property alias rows: grid.rows
    property alias rowSpacing: grid.rowSpacing
    property alias columnSpacing: grid.columnSpacing
    default property alias content: grid.data

    function flash() {
        tile.color = ColorDictionary.Grey1
        flashEnd.createObject(tile)
    }

    color: "transparent"
    implicitWidth: grid.implicitWidth + leftPadding + rightPadding
    implicitHeight: grid.implicitHeight + topPadding + bottomPadding
    onTapStateChanged: flash()

    GridLayout {
        id: grid

        anchors {
            fill: parent
            leftMargin: tile.leftPadding
            topMargin: tile.topPadding
            rightMargin: tile.rightPadding
            bottomMargin: tile.bottomPadding
        }
        rowSpacing: 6
        columnSpacing: 6
    }

    TapHandler {
        enabled: tile.interactive
        onTapped: {
            tile.tapState = !tile.tapState
            Commands.run(tile.command, tile.commandParameter)
        }
    }

    // One timer per flash, so that overlapping flashes each end on their own.
    Component {
        id: flashEnd

        Timer {
            interval: 100
            running: true
            onTriggered: {
                tile.color = Theme.CardSurfaceColor
                destroy()
            }
        }
    }
}
