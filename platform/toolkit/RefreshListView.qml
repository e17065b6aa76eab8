import QtQuick
import FieldClient.Toolkit

// A list with pull-to-refresh whose indicator follows a busy flag, the one truth:
//   RefreshListView { refreshing: page.vm.IsBusy
//                     onPulled: page.vm.IsBusy = true
//                     onRefresh: page.vm.RefreshCommand() }
// See PullToRefresh for when refresh() runs.
ListView {
    id: list

    property bool refreshing: false
    property real pullThreshold: 64
    property color indicatorColor: "#2196F3"
    property color indicatorBackgroundColor: "#FFFFFF"

    signal pulled()
    signal refresh()

    clip: true
    currentIndex: -1
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds

    PullToRefresh {
        view: list
    }
}
