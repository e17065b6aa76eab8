import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Toolkit
import ToolkitTest

// A page that is one big button: each tap counts (Refreshes) and then runs the navigation text
// it was given as its key, if any, as a Save that goes back or a command that opens a page does.
Page {
    id: page

    property QtObject vm: RecordingViewModel {}

    objectName: "tapPage"

    Button {
        objectName: "tapButton"
        anchors.fill: parent
        text: "Tap"
        onClicked: {
            page.vm.RefreshCommand()
            if (page.vm.RecordKey.length > 0)
                Navigation.goTo(page.vm.RecordKey)
        }
    }
}
