import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Toolkit

// A page with a button under the dialog host.
Rectangle {
    id: root

    property int clicks: 0

    color: "#EBECEF"

    Column {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            text: "Sign in"
            color: "#333942"
            font.pixelSize: 24
            font.bold: true
        }
        TextField {
            objectName: "field"
            width: parent.width
            placeholderText: "User name"
        }
        Button {
            objectName: "underButton"
            width: parent.width
            text: "Log in"
            onClicked: root.clicks++
        }
    }

    DialogHost {
        objectName: "dialogHost"
    }
}
