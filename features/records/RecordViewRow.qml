import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A caption/value row of the record view page, with its separator below: modelData names the
// caption and the role whose value in `values` it shows. A long value wraps and makes its row
// taller.
ColumnLayout {
    id: row

    required property var modelData
    property var values: ({})

    Layout.fillWidth: true
    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: grid.implicitHeight
        color: Theme.CardSurfaceColor

        GridLayout {
            id: grid

            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
            }
            columns: 2
            rowSpacing: 0
            columnSpacing: 0

            CaptionLabelStyle {
                objectName: "fieldCaption"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                leftPadding: 16
                topPadding: 12
                rightPadding: 16
                bottomPadding: 12
                font.family: Typography.FontFamilyA
                text: row.modelData.Caption
            }

            ValueLabelStyle {
                objectName: "fieldValue"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                topPadding: 11
                rightPadding: 8
                bottomPadding: 12
                horizontalAlignment: Typography.Horizontal(Typography.AlignmentE)
                text: row.values[row.modelData.Role] ?? ""
            }
        }
    }

    HorizontalSeparatorStyle {
        Layout.fillWidth: true
    }
}
