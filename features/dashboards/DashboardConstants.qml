pragma Singleton
import QtQuick

// Layout values only the dashboards use; those they share with the sectioned pages live in
// ReportConstants.
QtObject {
    // Count and amount rows: the toolkit's default cell spacing, which they keep; the count rows'
    // two equal value columns.
    readonly property real rowSpacing: 6
    readonly property real rowValueColumnWidth: 70
    readonly property int rowTextPlacement: Text.AlignVCenter

    // Amount rows: one wide amount column in place of two.
    readonly property real singleAmountColumnWidth: 130

    // The report filter popup.
    readonly property real filterHeight: 300
}
