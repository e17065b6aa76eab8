import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// One row of the detail layout: image, caption and the row's value, a separator below.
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
            columns: 3
            rowSpacing: 0
            columnSpacing: 0

            Image {
                Layout.leftMargin: 16
                Layout.alignment: Qt.AlignVCenter
                source: row.modelData.IsTotal ? SectionConstants.totalIcon : SectionConstants.amountIcon
            }

            CaptionLabelStyle {
                objectName: "fieldCaption"
                Layout.preferredWidth: SectionConstants.detailCaptionColumnWidth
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
                Layout.alignment: Qt.AlignVCenter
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
