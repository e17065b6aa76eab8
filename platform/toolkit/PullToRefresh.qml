import QtQuick
import FieldClient.Toolkit

// Pull-to-refresh for a Flickable (RefreshListView, RefreshScrollView) that declares
// `refreshing`, `pullThreshold`, `indicatorColor`, `indicatorBackgroundColor` and the signals
// `pulled()` and `refresh()`. The view's busy flag is the one truth: refresh() runs whenever
// it turns on, by a pull or because the view model set it, once the flag's bindings have
// settled (so a handler may clear the flag at once without a binding loop). A pull nobody
// answers sets the flag itself, keeping its binding.
Item {
    id: puller

    required property Flickable view
    readonly property real pullProgress: Math.min(1, Math.max(0, -puller.view.verticalOvershoot / puller.view.pullThreshold))

    function refreshIfOn() {
        if (puller.view.refreshing)
            puller.view.refresh()
    }

    parent: puller.view
    z: 10
    width: puller.view.width
    Component.onCompleted: if (puller.view.refreshing) Qt.callLater(puller.refreshIfOn)

    Connections {
        target: puller.view

        function onRefreshingChanged() {
            if (puller.view.refreshing)
                Qt.callLater(puller.refreshIfOn)
        }

        function onDragEnded() {
            if (puller.view.verticalOvershoot > -puller.view.pullThreshold || puller.view.refreshing)
                return
            puller.view.pulled()
            if (!puller.view.refreshing)
                Toolkit.writeKeepingBinding(puller.view, "refreshing", true)
        }
    }

    // The indicator sits above the content: it follows the pull, then stays while busy.
    Rectangle {
        id: indicator
        objectName: "refreshIndicator"
        width: 40
        height: 40
        radius: 20
        x: (puller.width - width) / 2
        y: puller.view.refreshing ? 12 : Math.min(-puller.view.verticalOvershoot, puller.view.pullThreshold) - height
        visible: puller.view.refreshing || puller.view.verticalOvershoot < 0
        color: puller.view.indicatorBackgroundColor
        border.color: "#1F000000"
        border.width: 1

        Spinner {
            anchors.centerIn: parent
            width: 24
            height: 24
            color: puller.view.indicatorColor
            running: puller.view.refreshing
            opacity: puller.view.refreshing ? 1 : 0.3 + 0.7 * puller.pullProgress
            rotation: puller.view.refreshing ? 0 : 270 * puller.pullProgress
        }
    }
}
