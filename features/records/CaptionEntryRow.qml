import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A caption and a text entry; every edit is handed on at once.
Rectangle {
    id: row

    property string caption
    property string value
    property int maximumLength: RecordConstants.textLength
    property int inputHints: RecordConstants.textKeyboard
    property real captionRightMargin: RecordConstants.captionMargins[2]
    property real captionWidth: RecordConstants.captionColumnWidth
    readonly property alias entry: entry

    signal edited(string text)

    Layout.fillWidth: true
    implicitHeight: grid.implicitHeight
    color: Theme.CardSurfaceColor

    GridLayout {
        id: grid

        anchors.fill: parent
        columns: 2
        rowSpacing: 0
        columnSpacing: 0

        FormCaption {
            Layout.preferredWidth: captionWidth
            rightPadding: captionRightMargin
            text: caption
        }
        ValueLabelStyleEntry {
            id: entry

            objectName: "entry"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.rightMargin: RecordConstants.entryMargins[2]
            horizontalAlignment: RecordConstants.valueAlignment
            maximumLength: row.maximumLength
            inputMethodHints: inputHints
            text: value
            onTextEdited: {
                row.edited(text)
                // The view model may cut what was typed (never half a character): show what it kept.
                if (text !== row.value && text.startsWith(row.value))
                    remove(row.value.length, length)
            }
        }
    }
}
