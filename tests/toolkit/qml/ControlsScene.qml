import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Toolkit
import ToolkitTest

// A form row with segmented controls and a refreshable list, bound to recording view models.
Rectangle {
    id: root

    property QtObject vm: RecordingViewModel {}
    property QtObject listVm: RecordingViewModel {}
    property alias list: list

    color: "#FFFFFF"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14

        Label {
            text: "Kind"
            color: "#333942"
            font.pixelSize: 15
        }
        SegmentedControl {
            objectName: "choice"
            Layout.fillWidth: true
            options: ["First", "Second", "Third"]
            selectedIndex: root.vm.Number
            onSelectedIndexChanged: root.vm.Number = selectedIndex
        }
        SegmentedControl {
            objectName: "unselected"
            Layout.fillWidth: true
            options: ["Yes", "No"]
        }
        SegmentedControl {
            Layout.fillWidth: true
            enabled: false
            options: ["Off", "On"]
            selectedIndex: 1
        }
        RefreshListView {
            id: list
            objectName: "refreshList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: 20
            refreshing: root.listVm.IsBusy
            onPulled: root.listVm.IsBusy = true
            onRefresh: root.listVm.RefreshCommand()
            delegate: Label {
                required property int index
                width: ListView.view.width
                height: 36
                verticalAlignment: Text.AlignVCenter
                text: "Row " + index
                color: "#333942"
            }
        }
    }
}
