import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A caption, a value that wraps, and a round pick button on an accent box.
Rectangle {
    id: row

    property string caption
    property string value
    property string buttonText
    property var command: null

    Layout.fillWidth: true
    implicitHeight: grid.implicitHeight
    color: Theme.CardSurfaceColor

    GridLayout {
        id: grid

        anchors.fill: parent
        columns: 3
        rowSpacing: 0
        columnSpacing: 0

        FormCaption {
            Layout.preferredWidth: RecordConstants.captionColumnWidth
            text: row.caption
        }
        ValueLabelStyle {
            objectName: "value"
            Layout.fillWidth: true
            topPadding: RecordConstants.valueMargins[1]
            rightPadding: RecordConstants.valueMargins[2]
            bottomPadding: RecordConstants.valueMargins[3]
            horizontalAlignment: RecordConstants.valueAlignment
            text: row.value
        }
        // The accent box fills the button's column; the button stands on it.
        SeparatorView {
            Layout.fillWidth: false
            Layout.preferredWidth: RecordConstants.pickButtonColumnWidth
            color: ColorDictionary.Primary

            IconButtonStyle {
                objectName: "pickButton"
                anchors.centerIn: parent
                textColor: ColorDictionary.White2
                backgroundColor: ColorDictionary.Transparent
                text: row.buttonText
                onClicked: {
                    if (row.command)
                        row.command()
                }
            }
        }
    }
}
