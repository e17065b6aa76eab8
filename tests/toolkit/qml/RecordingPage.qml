import QtQuick
import QtQuick.Controls.Basic
import ToolkitTest

Page {
    id: page

    property QtObject vm: RecordingViewModel {}
    property url backIcon

    title: page.vm.RecordKey.length > 0 ? "Record " + page.vm.RecordKey : "Records"
    objectName: "recordingPage"

    Label {
        anchors.centerIn: parent
        text: "Key: " + page.vm.RecordKey + " / " + page.vm.RecordKeyKind
        color: "#333942"
        font.pixelSize: 16
    }
}
