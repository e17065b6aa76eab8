import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import ToolkitTest

// A section root that looks like a real list page, for the screenshots.
Page {
    id: page

    property QtObject vm: RecordingViewModel {}
    property string heading: "Section"

    objectName: "sectionPage"
    background: Rectangle {
        color: "#EBECEF"
    }

    ListView {
        anchors.fill: parent
        anchors.topMargin: 8
        spacing: 8
        model: 6
        delegate: Rectangle {
            required property int index
            x: 12
            width: ListView.view.width - 24
            height: 64
            radius: 10
            color: "#FFFFFF"

            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 2

                Label {
                    text: page.heading + " item " + (index + 1)
                    color: "#333942"
                    font.pixelSize: 16
                    font.bold: true
                }
                Label {
                    text: "Updated 0" + (index + 1) + ".03.2024"
                    color: "#788396"
                    font.pixelSize: 13
                }
            }
        }
    }
}
