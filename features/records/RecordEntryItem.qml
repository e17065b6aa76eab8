import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// One entry of the entries page: a card with the entry's text above the time it was written.
Item {
    id: item

    required property var model
    required property int index

    implicitHeight: card.implicitHeight + card.anchors.topMargin + card.anchors.bottomMargin

    Rectangle {
        id: card

        anchors {
            fill: parent
            leftMargin: 10
            topMargin: 10
            rightMargin: 10
            bottomMargin: 3
        }
        implicitHeight: grid.implicitHeight + grid.anchors.topMargin + grid.anchors.bottomMargin
        color: Typography.NamedColorA

        GridLayout {
            id: grid

            anchors {
                fill: parent
                leftMargin: 10
                topMargin: 10
                rightMargin: 6
                bottomMargin: 4
            }
            columns: 2
            rowSpacing: 0
            columnSpacing: 6

            Label {
                objectName: "entryTextLabel"
                Layout.row: 0
                Layout.column: 0
                Layout.columnSpan: 2
                Layout.fillWidth: true
                text: item.model.Text
                color: Typography.NamedColorF
                wrapMode: Text.Wrap
            }

            Label {
                objectName: "entryDateLabel"
                Layout.row: 1
                Layout.column: 0
                Layout.topMargin: 3
                Layout.alignment: Typography.Vertical(Typography.AlignmentB)
                text: item.model.CreatedAtText
                color: ColorDictionary.Grey7
                font.family: Typography.FontFamilyC
                font.pixelSize: Typography.FontSizeE
            }
        }
    }
}
