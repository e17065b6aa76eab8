pragma Singleton
import QtQuick

// Layout values the report pages share (the count and amount dashboards, the sectioned charts and
// list): the page buttons, the section selector, the level panel, row values and the filter
// popups. Per-platform values keep a desktop default.
QtObject {
    readonly property bool android: Qt.platform.os === "android"
    readonly property string images: "qrc:/qt/qml/FieldClient/Shared/images/"

    readonly property url searchIcon: images + "search.png"
    readonly property url refreshIcon: images + "refresh.png"

    // Section selector.
    readonly property real selectorLeftPadding: 6
    readonly property real selectorTopPadding: 13
    readonly property real selectorBottomPadding: 1.5

    // A level panel: the heading strip's margins, the chart row with its value axis column,
    // the caption strips (a taller first one on a level without a unit), the update band.
    readonly property real headerMargin: 5
    readonly property real headerTopMargin: 4
    readonly property real chartHeight: 300
    readonly property real axisColumnMinWidth: 40
    readonly property real captionHeight: 18
    readonly property real tallCaptionHeight: 30
    readonly property real bandHeight: 16
    readonly property real captionFontSize: 12
    readonly property real captionLineHeight: android ? 1.2 : 1

    // Rows of the report lists (count, amount, breakdown and sectioned list rows): their side and
    // top padding, the first row's and the middle row's height.
    readonly property real rowSidePadding: 10
    readonly property real rowTopPadding: 8
    readonly property real rowFirstHeight: 20
    readonly property real rowMiddleHeight: android ? 16 : 18

    // Row values (count, amount and sectioned list rows): font size, text alignment, placement.
    readonly property real valueFontSize: 14
    readonly property int valueAlignment: Text.AlignRight
    readonly property int valuePlacement: Qt.AlignRight | Qt.AlignVCenter

    // Amount rows and the sectioned list rows: the middle row's height and the width of each of
    // two amount columns beside the name.
    readonly property real amountRowMiddleHeight: android ? 18 : 22
    readonly property real amountColumnWidth: 96

    // The filter popups: their width, the caption column and the pickers' height.
    readonly property real filterWidth: 320
    readonly property real filterCaptionWidth: 110
    readonly property real filterPickerHeight: 36
}
