import QtQuick
import FieldClient.Toolkit

// What a form shows while the record it opens is read, as the lists show their loads: a round
// card with a turning spinner at the top of the page.
Rectangle {
    id: indicator

    property bool running: false

    objectName: "recordBusyIndicator"
    width: 40
    height: 40
    radius: 20
    anchors.horizontalCenter: parent.horizontalCenter
    y: 12
    visible: indicator.running
    color: "#FFFFFF"
    border.color: "#1F000000"
    border.width: 1

    Spinner {
        anchors.centerIn: parent
        width: 24
        height: 24
        running: indicator.running
    }
}
