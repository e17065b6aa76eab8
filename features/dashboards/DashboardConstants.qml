pragma Singleton
import QtQuick

// Layout values only the dashboards use; those they share with the sectioned pages live in
// ReportConstants. Per-platform values keep a desktop default.
QtObject {
    readonly property bool android: Qt.platform.os === "android"

    // Count rows: name column, two equal value columns, rows 20 / per platform / 1.
    readonly property real rowSpacing: 6
    readonly property real rowMiddleHeight: android ? 16 : 18
    readonly property real rowValueColumnWidth: 70
    readonly property int rowTextPlacement: Text.AlignVCenter

    // Amount rows: one wide amount column in place of two.
    readonly property real singleAmountColumnWidth: 130

    // The report filter popup.
    readonly property real filterHeight: 300
}
