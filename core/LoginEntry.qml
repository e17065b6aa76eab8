import QtQuick

// A plain text entry for the log-in page. The first page is built from Qt Quick items alone, so
// that starting the app does not wait for the controls library.
FocusScope {
    id: entry

    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property string placeholderText
    property color placeholderTextColor
    property color textColor
    property color backgroundColor
    property real pixelSize: 16

    signal textEdited
    signal accepted

    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        color: entry.backgroundColor
    }

    TextInput {
        id: input

        anchors.fill: parent
        focus: true
        verticalAlignment: TextInput.AlignVCenter
        color: entry.textColor
        font.pixelSize: entry.pixelSize
        selectByMouse: true
        clip: true
        onTextEdited: entry.textEdited()
        onAccepted: entry.accepted()
    }

    Text {
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        visible: input.text.length === 0 && !input.preeditText
        text: entry.placeholderText
        color: entry.placeholderTextColor
        font.pixelSize: entry.pixelSize
        elide: Text.ElideRight
    }

    TapHandler {
        onTapped: entry.forceActiveFocus()
    }
}
