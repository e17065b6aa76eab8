pragma Singleton
import QtQuick
import FieldClient.Core
import FieldClient.Shared

// The record pages' own layout values and images (shared values live in ui/shared).
QtObject {
    readonly property bool android: Qt.platform.os === "android"
    readonly property string images: "qrc:/qt/qml/FieldClient/Records/images/"

    // List tiles: first and last row fixed, the middle one per platform.
    readonly property real tileFirstRowHeight: 20
    readonly property real tileMiddleRowHeight: android ? 16 : 18
    readonly property real tileColumnSpacing: 8
    readonly property real captionBarHeight: 38

    readonly property url kindOneTabIcon: images + "tab-kind-one.png"
    readonly property url kindTwoTabIcon: images + "tab-kind-two.png"
    readonly property url otherTabIcon: images + "tab-other.png"
    readonly property url newRecordIcon: images + "toolbar-new.png"
    readonly property url periodListIcon: images + "toolbar-periods.png"
    readonly property url uploadIcon: images + "toolbar-upload.png"
    readonly property url removeIcon: images + "swipe-remove.png"

    // The record forms: caption column, pick-button column, limits, keyboards and captions.
    readonly property real captionColumnWidth: 130
    // The detail form's caption rows: column widths, -1 for the column that takes the rest
    // (the empty-first-column rows use Typography.RowColumnsC).
    readonly property var rowColumnsA: [captionColumnWidth, -1]
    readonly property var rowColumnsB: [captionColumnWidth, -1]
    readonly property var rowColumnsD: [captionColumnWidth, -1]
    readonly property var rowColumnsE: [captionColumnWidth, -1]
    readonly property var rowColumnsF: [captionColumnWidth, -1]
    readonly property real pickButtonColumnWidth: 56
    readonly property int textLength: 60
    readonly property int newTextCLength: 35
    readonly property int numberLength: 7
    readonly property int textKeyboard: Qt.ImhNone
    readonly property int pairedKeyboard: Qt.ImhNoPredictiveText
    readonly property int newTextCKeyboard: Qt.ImhDialableCharactersOnly
    readonly property int numberKeyboard: Qt.ImhDigitsOnly
    // The values' text alignment, the same as the account page's values.
    readonly property int valueAlignment: Typography.Horizontal(Typography.AlignmentB)
    readonly property int captionPlacement: Qt.AlignLeft | Qt.AlignVCenter
    // Left, top, right, bottom around captions, around value labels and around entries.
    readonly property var captionMargins: [16, 12, 16, 12]
    readonly property var valueMargins: [0, 11, 8, 12]
    readonly property var entryMargins: [0, 0, 8, 0]
    readonly property real headingLineHeight: android ? 1.1 : 1.0
    // Left, top, right, bottom around the segmented controls; no margin but on the phones.
    readonly property var segmentMargins: android ? [0, 6, 8, 6] : Qt.platform.os === "ios" ? [0, 8, 8, 8] : [0, 0, 8, 0]
    readonly property string pickerPrompt: "Please choose"
    readonly property url saveIcon: "qrc:/qt/qml/FieldClient/Shared/images/save.png"
    readonly property url backIcon: "qrc:/qt/qml/FieldClient/Shared/images/back.png"
    readonly property string lookup1Caption: "Channel"
    readonly property string numberCaption: "Number"
    readonly property string textFCaption: "Date"
    readonly property string choiceACaption: "Kind"
    readonly property string numberACaption: "Count"
    readonly property string choiceBCaption: "Group"
    readonly property var choiceBOptions: ["A", "B", "C"]
    readonly property string lookup4Caption: "Request"
    readonly property string noteCaption: "Note"
    readonly property string lookup5Caption: "Result"
    readonly property string lookup6Caption: "Next step"
    readonly property string numberBCaption: "Result no."
    readonly property string textGCaption: "Result date"

    // A row's text colour on its actual background: a row that stays white in the dark theme
    // (the new form's sections B and C) takes the light theme's text colours.
    function primaryTextOn(background) {
        return background.hslLightness > 0.5 ? ColorDictionary.Grey9 : Theme.PrimaryTextColor
    }
    function secondaryTextOn(background) {
        return background.hslLightness > 0.5 ? ColorDictionary.Grey6 : Theme.SecondaryTextColor
    }
    // A picker's prompt and arrow: on a light row the pickers' own title colour, which reads
    // on white in either theme.
    function promptTextOn(background) {
        return background.hslLightness > 0.5 ? ColorDictionary.Grey7 : Theme.SecondaryTextColor
    }

    // The image a row's upload state names.
    function stateIcon(name) {
        return images + name
    }
}
