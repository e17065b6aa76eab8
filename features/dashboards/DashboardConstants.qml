pragma Singleton
import QtQuick

// Layout values both dashboards share; per-platform values keep a desktop default.
QtObject {
    readonly property bool android: Qt.platform.os === "android"
    readonly property string images: "qrc:/qt/qml/FieldClient/Shared/images/"

    // From this many rows a level's chart is widened into its scroll view (the view models
    // decide with the same numbers: ui/shared/charts/DashboardCharts.h).
    readonly property int wideningThreshold: android ? 7 : 9

    readonly property url searchIcon: images + "search.png"
    readonly property url refreshIcon: "qrc:/qt/qml/FieldClient/Shared/images/refresh.png"

    // Section selector.
    readonly property real selectorLeftPadding: 6
    readonly property real selectorTopPadding: 13
    readonly property real selectorBottomPadding: 1.5

    // A level panel: header, chart row, caption boxes, note strip.
    readonly property real headerHeight: 18
    readonly property real headerMargin: 5
    readonly property real headerTopMargin: 4
    readonly property real chartHeight: 300
    readonly property real scaleWidth: 40
    readonly property real captionHeight: 18
    readonly property real tallCaptionHeight: 30
    readonly property real noteHeight: 16
    readonly property real captionFontSize: 12
    readonly property real captionLineHeight: android ? 1.2 : 1

    // Count rows: name column, two equal value columns, rows 20 / per platform / 1.
    readonly property real rowSpacing: 6
    readonly property real rowMiddleHeight: android ? 16 : 18
    readonly property real rowValueColumnWidth: 70
    readonly property real valueFontSize: 14
    readonly property int valueAlignment: Text.AlignRight
    readonly property int valuePlacement: Qt.AlignRight | Qt.AlignVCenter
    readonly property int rowTextPlacement: Text.AlignVCenter
    readonly property int labelPlacement: Qt.AlignHCenter

    // The report filter popup.
    readonly property real filterWidth: 320
    readonly property real filterHeight: 300
    readonly property real filterCaptionWidth: 110
    readonly property real filterPickerHeight: 36

    // The value axis column beside a scrolling chart.
    readonly property real axisColumnWidth: 40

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
    readonly property real amountCaptionLineHeight: android ? 1.1 : 1.0
    readonly property real captionSmallFontSize: 12
    // The toolbar images of the chart pages.
}
