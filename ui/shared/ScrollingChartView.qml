import QtQuick
import FieldClient.Shared

// A chart that scrolls sideways once it needs more than its place: the chart lays out over
// chartWidth or the view's width, whichever is wider; only the slice on screen is painted.
Flickable {
    id: root

    property var chart: null
    property real chartWidth: 0

    contentWidth: Math.max(chartWidth, width)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ChartViewport {
        objectName: "chartViewport"
        x: root.contentX
        width: root.width
        height: root.height
        chart: root.chart
        contentWidth: root.contentWidth
        contentX: root.contentX
    }
}
