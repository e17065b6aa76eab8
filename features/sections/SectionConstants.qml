pragma Singleton
import QtQuick

// The sectioned pages' own layout values and images; those shared with the dashboards live in
// ReportConstants.
QtObject {
    readonly property string images: "qrc:/qt/qml/FieldClient/Sections/images/"

    // Breakdown tiles: the total's column.
    readonly property real tileValueColumnWidth: 150

    // The sectioned list: its top margin, the selector's top padding (its other paddings are
    // the report pages'), the column header's padding.
    readonly property real listTopMargin: 38
    readonly property real listSelectorTopPadding: 5
    readonly property real listHeaderTopPadding: 8
    // The rows' column spacing, which the header shares (with the rows' side padding) so that
    // each caption stands over its column.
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
