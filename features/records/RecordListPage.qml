import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Toolkit
import FieldClient.Records

// The period records: when they were last saved, a search of their subtitles and the list,
// refreshed by a pull; a tapped record opens its read-only page.
Page {
    id: page

    readonly property RecordListViewModel vm: RecordListViewModel {}

    title: page.vm.Title

    background: Rectangle {
        color: Theme.SurfaceColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 38
            color: Theme.SecondarySurfaceColor

            HeadingLabelStyle {
                objectName: "updateCaption"
                anchors.centerIn: parent
                text: page.vm.UpdateCaption
                color: Theme.LabelTextColor
                horizontalAlignment: Text.AlignHCenter
            }
        }

        SearchBar {
            textColor: Theme.SecondaryTextColor
            text: page.vm.SearchText
            onEdited: (text) => page.vm.SearchText = text
        }

        RefreshListView {
            objectName: "periodList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: page.vm.Items
            refreshing: page.vm.IsBusy
            onPulled: page.vm.IsBusy = true
            // The command clears the flag at once: run it after the flag's own change has
            // been handed out, or the binding above would be written inside itself.
            onRefresh: page.vm.RefreshCommand()
            delegate: PeriodRecordTile {
                vm: page.vm
                width: ListView.view.width
            }
        }
    }
}
