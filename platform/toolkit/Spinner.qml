import QtQuick

// A small busy indicator: a ring of dots that turns while running.
Item {
    id: spinner

    property color color: "#2196F3"
    property bool running: true

    implicitWidth: 32
    implicitHeight: 32

    Item {
        id: ring
        anchors.fill: parent

        Repeater {
            model: 8
            Rectangle {
                required property int index
                readonly property real angle: index * Math.PI / 4
                width: spinner.width * 0.2
                height: width
                radius: width / 2
                color: spinner.color
                opacity: 0.25 + 0.75 * index / 7
                x: ring.width / 2 + Math.cos(angle) * (ring.width / 2 - width / 2) - width / 2
                y: ring.height / 2 + Math.sin(angle) * (ring.height / 2 - height / 2) - height / 2
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: spinner.running && spinner.visible
        }
    }
}
