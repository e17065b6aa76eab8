import QtQuick
import QtQuick.Controls.Basic
import ToolkitTest

Page {
    property bool presentedModally: true
    property QtObject vm: RecordingViewModel {}

    objectName: "modalPage"
    background: Rectangle {
        color: "#EBECEF"
    }
}
