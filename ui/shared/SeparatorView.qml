import QtQuick
import QtQuick.Layouts

// A plain box used as a divider. Without a style or a size of its own it fills its cell.
Rectangle {
    color: "transparent"
    Layout.fillWidth: true
    Layout.fillHeight: true
}
