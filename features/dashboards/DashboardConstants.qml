pragma Singleton
import QtQuick

// Layout values both dashboards share; per-platform values keep a desktop default.
QtObject {
    readonly property bool android: Qt.platform.os === "android"
    readonly property bool ios: Qt.platform.os === "ios"

    // From this many rows a level's chart is widened into its scroll view (the view models
    // decide with the same numbers: ui/shared/charts/DashboardCharts.h).
    readonly property int wideningThreshold: android ? 7 : 9

    // The value axis column beside a scrolling chart, and the chart row's height.
    readonly property real axisColumnWidth: 40
    readonly property real chartHeight: android ? 260 : 280
    // Rows of the level lists.
    readonly property real rowHeight: android ? 40 : 44
    readonly property real captionBarHeight: 38
}
