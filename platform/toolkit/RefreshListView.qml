import QtQuick
import FieldClient.Toolkit

// A list with pull-to-refresh whose indicator follows a busy flag, the one truth:
//   RefreshListView { refreshing: page.vm.IsBusy
//                     onPulled: page.vm.IsBusy = true
//                     onRefresh: page.vm.RefreshCommand() }
// refresh() runs whenever refreshing turns on, by a pull or because the view model set its
// flag, once the flag's bindings have settled (so a handler may clear the flag at once without
// a binding loop). A pull nobody answers sets refreshing itself (keeping its binding).
ListView {
    id: list

    property bool refreshing: false
    property real pullThreshold: 64
    property color indicatorColor: "#2196F3"
    property color indicatorBackgroundColor: "#FFFFFF"
    readonly property real pullProgress: Math.min(1, Math.max(0, -list.verticalOvershoot / list.pullThreshold))

    signal pulled()
    signal refresh()

    function refreshIfOn() {
        if (list.refreshing)
            list.refresh()
    }

    clip: true
    currentIndex: -1
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    onRefreshingChanged: if (list.refreshing) Qt.callLater(list.refreshIfOn)
    Component.onCompleted: if (list.refreshing) Qt.callLater(list.refreshIfOn)
    onDragEnded: {
        if (list.verticalOvershoot > -list.pullThreshold || list.refreshing)
            return
        list.pulled()
        if (!list.refreshing)
            Toolkit.writeKeepingBinding(list, "refreshing", true)
    }

    // The indicator sits above the first row: it follows the pull, then stays while busy.
    Rectangle {
        id: indicator
        objectName: "refreshIndicator"
        parent: list
        z: 10
        width: 40
        height: 40
        radius: 20
        x: (list.width - width) / 2
        y: list.refreshing ? 12 : Math.min(-list.verticalOvershoot, list.pullThreshold) - height
        visible: list.refreshing || list.verticalOvershoot < 0
        color: list.indicatorBackgroundColor
        border.color: "#1F000000"
        border.width: 1

        Spinner {
            anchors.centerIn: parent
            width: 24
            height: 24
            color: list.indicatorColor
            running: list.refreshing
            opacity: list.refreshing ? 1 : 0.3 + 0.7 * list.pullProgress
            rotation: list.refreshing ? 0 : 270 * list.pullProgress
        }
    }
}
