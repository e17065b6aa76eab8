import QtQuick

// The log-in page's button, from Qt Quick items alone (see LoginEntry).
Rectangle {
    id: button

    property alias text: label.text
    property color textColor
    property real pixelSize: 16

    signal clicked

    implicitHeight: 40
    opacity: tap.pressed ? 0.8 : 1

    Text {
        id: label

        anchors.centerIn: parent
        color: button.textColor
        font.pixelSize: button.pixelSize
    }

    TapHandler {
        id: tap

        onTapped: button.clicked()
    }
}
