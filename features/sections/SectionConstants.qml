pragma Singleton
import QtQuick

// The sectioned pages' own layout values and images; those shared with the dashboards live in
// ReportConstants.
QtObject {
    readonly property bool android: Qt.platform.os === "android"
    readonly property string images: "qrc:/qt/qml/FieldClient/Sections/images/"

    // Row tiles: the name spans the first two rows, the last row is the separator.
    readonly property real tileFirstRowHeight: 20
    readonly property real tileMiddleRowHeight: android ? 16 : 18
    readonly property real tileValueColumnWidth: 150

    // The sectioned list: its top margin, the selector's padding, the column header's padding.
    readonly property real listTopMargin: 38
    readonly property real listSelectorLeftPadding: 6
    readonly property real listSelectorTopPadding: 5
    readonly property real listSelectorBottomPadding: 1.5
    readonly property real listHeaderTopPadding: 8
    // The rows' side padding and column spacing, which the header shares so that each caption
    // stands over its column.
    readonly property real listRowSidePadding: 10
    readonly property real listColumnSpacing: 5

    // The breakdown list's caption bar.
    readonly property real captionBarHeight: 38

    // The detail layout: top margin, top bar, the caption column and the close button.
    readonly property real detailTopMargin: 50
    readonly property real detailBarHeight: 55
    readonly property real detailCaptionColumnWidth: 120
    readonly property real closeButtonWidth: 245

    readonly property url amountIcon: images + "detail-amount.png"
    readonly property url totalIcon: images + "detail-total.png"
}
