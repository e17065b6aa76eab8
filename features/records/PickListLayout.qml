import QtQuick
import QtQuick.Layouts
import FieldClient.Shared
import FieldClient.Toolkit
import FieldClient.Records

// What both pick lists show: the search bar over the list, which downloads its rows again
// when pulled. The page gives its view model and the delegate of its rows.
ColumnLayout {
    id: layout

    required property PickListBase vm
    property alias delegate: itemsView.delegate

    spacing: 0

    SearchBar {
        text: layout.vm.SearchText
        onEdited: (text) => layout.vm.SearchText = text
    }

    RefreshListView {
        id: itemsView

        objectName: "itemsView"
        Layout.fillWidth: true
        Layout.fillHeight: true
        refreshing: layout.vm.IsBusy
        model: layout.vm.Items
        onPulled: layout.vm.IsBusy = true
        onRefresh: layout.vm.RefreshCommand()
    }
}
