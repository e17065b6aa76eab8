import QtQuick
import FieldClient.Toolkit

// A vertical scroll view with the same pull-to-refresh as RefreshListView; its children are
// the scrolled content and may fill its width:
//   RefreshScrollView { refreshing: page.vm.IsBusy; onPulled: ...; onRefresh: ...
//                       ColumnLayout { width: parent.width } }
Flickable {
    id: scroll

    property bool refreshing: false
    property real pullThreshold: 64
    property color indicatorColor: "#2196F3"
    property color indicatorBackgroundColor: "#FFFFFF"

    signal pulled()
    signal refresh()

    clip: true
    contentWidth: scroll.width
    contentHeight: scroll.contentItem.childrenRect.height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds

    PullToRefresh {
        view: scroll
    }
}
