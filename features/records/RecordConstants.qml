pragma Singleton
import QtQuick

// The record pages' own layout values and images (shared values live in ui/shared).
QtObject {
    readonly property bool android: Qt.platform.os === "android"
    readonly property string images: "qrc:/qt/qml/FieldClient/Records/images/"

    // List tiles: first and last row fixed, the middle one per platform.
    readonly property real tileFirstRowHeight: 20
    readonly property real tileMiddleRowHeight: android ? 16 : 18
    readonly property real tileDateColumnWidth: 118
    readonly property real captionBarHeight: 38

    readonly property url kindOneTabIcon: images + "tab-kind-one.png"
    readonly property url kindTwoTabIcon: images + "tab-kind-two.png"
    readonly property url otherTabIcon: images + "tab-other.png"
    readonly property url newRecordIcon: images + "toolbar-new.png"
    readonly property url periodListIcon: images + "toolbar-periods.png"
    readonly property url uploadIcon: images + "toolbar-upload.png"
    readonly property url removeIcon: images + "swipe-remove.png"

    // The image a row's upload state names.
    function stateIcon(name) {
        return images + name
    }
}
