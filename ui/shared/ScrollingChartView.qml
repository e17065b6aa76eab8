import QtQuick
import FieldClient.Shared

// A chart that scrolls sideways once it is wider than its place: chartWidth 0 fills the view;
// only the slice on screen is painted.
Flickable {
    id: root

    property var chart: null
    property real chartWidth: 0

    contentWidth: chartWidth > 0 ? chartWidth : width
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
