import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records
import FieldClient.Toolkit

// One of the record tabs: the caption, the search box and the list with pull-to-refresh, all
// bound to the host's view model.
Rectangle {
    id: tab

    required property RecordTabsViewModel vm
    required property var items
    property string searchText
    property var openCommand: null
    property var removeCommand: null

    signal searchEdited(string text)

    color: Theme.SurfaceColor

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CaptionBar {
            text: tab.vm.UpdateCaption
        }

        SearchBar {
            text: tab.searchText
            onEdited: (text) => tab.searchEdited(text)
        }

        RefreshListView {
            id: list

            objectName: "collectionView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: tab.items
            refreshing: tab.vm.IsBusy
            onPulled: tab.vm.IsBusy = true
            onRefresh: tab.vm.RefreshCommand()

            delegate: RecordTile {
                openCommand: tab.openCommand
                removeCommand: tab.removeCommand
            }
        }
    }
}
