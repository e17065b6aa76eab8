pragma Singleton
import QtQuick

// The monthly summary's and the account page's own layout values, colours and images (shared
// values live in ui/shared). Per-platform values have a Linux default.
QtObject {
    readonly property bool android: Qt.platform.os === "android"
    readonly property bool ios: Qt.platform.os === "ios"
    readonly property string images: "qrc:/qt/qml/FieldClient/Summary/images/"

    readonly property url accountToolbarIcon: images + "toolbar-account.png"
    readonly property url backIcon: "qrc:/qt/qml/FieldClient/Shared/images/back.png"
    readonly property string appName: "Tarvix"

    // The summary's cards: two rows of two square cells.
    readonly property real cardGridLength: 150
    readonly property color identityCardColor: "#F81745"
    readonly property color amount1CardColor: "#249587"
    readonly property color amount2CardColor: "#693AB6"
    readonly property color amount3CardColor: "#FA9686"
    readonly property color greenCardColor: "#3EE676"
    readonly property color cardTextColor: "white"
    // A named colour, not white: readable on the red and green cards and the light title bar.
    readonly property color titleTextColor: "black"
    readonly property real titleFontSize: 20
    readonly property real detailFontSize: 12
    readonly property real noteFontSize: 11
    readonly property real amountFontSize: 20
    readonly property bool amount3Bold: true // the only bold amount
    readonly property real amount3FontSize: android ? 22 : 24
    readonly property real infoCaptionFontSize: android ? 13 : 14
    readonly property real infoTextFontSize: android ? 10 : 11
    readonly property string infoTextA: "Pull down to refresh"
    readonly property string infoTextB: "Figures of this month"

    // The account page's rows: symbol, caption and value widths (-1: the rest of the row).
    readonly property var accountRowColumnsA: [40, 110, -1]
    readonly property var accountRowColumnsB: [40, 110, -1]
    readonly property var accountRowColumnsC: [40, 110, -1]
    readonly property var accountRowColumnsD: [40, 110, -1]
    // The action tiles: symbol, caption (the rest of the row) and trailing glyph.
    readonly property var tileColumns: [40, -1, 32]
    readonly property string userCodeCaption: "ID"
    readonly property real headingLineHeight: android ? 1.1 : 1.0
    readonly property real buttonWidth: 245
}
