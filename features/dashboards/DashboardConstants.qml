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

    // Amount rows (shared with the sectioned list rows): the middle row's height, the amount
    // columns (one wide column, or two of one width beside the name), the amounts' font size,
    // text alignment and placement.
    readonly property real amountRowMiddleHeight: android ? 18 : 22
    readonly property real singleAmountColumnWidth: 130
    readonly property real amountColumnWidth: 96
    readonly property real amountFontSize: 14
    readonly property int amountAlignment: Text.AlignRight
    readonly property int amountPlacement: Qt.AlignRight | Qt.AlignVCenter
    // Panel captions: the period and totals bars, the taller level-1 totals bar, the band;
    // the amount dashboard's chart row.
    readonly property real panelCaptionHeight: 18
    readonly property real level1TotalsHeight: 30
    readonly property real bandHeight: 16
    readonly property real amountChartHeight: 300
    readonly property real captionLineHeight: android ? 1.1 : 1.0
    readonly property real captionSmallFontSize: 12
    // The toolbar images of the chart pages.
    readonly property url filterIcon: "qrc:/qt/qml/FieldClient/Shared/images/search.png"
    readonly property url refreshIcon: "qrc:/qt/qml/FieldClient/Shared/images/refresh.png"
}
