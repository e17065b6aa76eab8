import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Toolkit

ResultPopup {
    id: popup

    property string heading: "Filter"

    objectName: "filterPopup"
    width: 300
    height: 200

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        Label {
            objectName: "popupHeading"
            text: popup.heading
            color: "#333942"
            font.pixelSize: 18
            font.bold: true
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            Button {
                objectName: "popupCancel"
                text: "Cancel"
                onClicked: popup.dismiss(false)
            }
            Button {
                objectName: "popupApply"
                text: "Apply"
                onClicked: popup.dismiss(true)
            }
        }
    }
}
