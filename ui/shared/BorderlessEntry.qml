import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Core
import FieldClient.Shared

// A text entry without a frame of its own, so that pages frame it with their layout. The
// device head's renderer keeps the native field borderless as well.
TextField {
    id: entry

    // Colour behind the text.
    property color backgroundColor: "transparent"
    // 0: never; 1: a clear button at the end while the entry has focus and text.
    property int clearButtonVisibility: 0

    padding: 0
    rightPadding: clearButton.visible ? clearButton.width + 4 : 0
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.PrimaryTextColor
    placeholderTextColor: Theme.SecondaryTextColor
    selectionColor: ColorDictionary.Primary
    selectedTextColor: ColorDictionary.White
    selectByMouse: true
    // A text set by the page (not typed) shows its start, cut at the end; focus puts the cursor
    // at the end for typing (a tap then places it where it lands).
    onTextChanged: if (!activeFocus) cursorPosition = 0
    onActiveFocusChanged: cursorPosition = activeFocus ? length : 0
    background: Rectangle {
        objectName: "entryBackground"
        color: entry.backgroundColor
        border.width: 0
        border.color: ColorDictionary.Grey5
    }

    Label {
        id: clearButton

        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        visible: entry.clearButtonVisibility === 1 && entry.activeFocus && entry.length > 0 && !entry.readOnly
        text: StringDictionary.IconGlyph26
        color: ColorDictionary.Grey5
        font { family: Typography.IconFontFamily; pixelSize: Math.max(14, entry.font.pixelSize) }

        TapHandler {
            onTapped: {
                entry.clear()
                entry.textEdited()
            }
        }
    }

    Component.onCompleted: {
        cursorPosition = 0
        RendererHost.Attach(entry, "BorderlessEntry")
    }
}
