import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A caption and a read-only value; a long value is cut with an ellipsis unless wrap is set.
Rectangle {
    id: row

    property string caption
    property string value
    property bool wrap: false
    property real captionRightMargin: 16

    Layout.fillWidth: true
    implicitHeight: grid.implicitHeight
    color: Theme.CardSurfaceColor

    GridLayout {
        id: grid

        anchors.fill: parent
        columns: 2
        rowSpacing: 0
        columnSpacing: 0

        CaptionLabelStyle {
            Layout.preferredWidth: RecordConstants.captionColumnWidth
            leftPadding: 16
            topPadding: 12
            rightPadding: captionRightMargin
            bottomPadding: 12
            font.family: Typography.FontFamilyC
            Layout.alignment: RecordConstants.captionPlacement
            horizontalAlignment: RecordConstants.valueAlignment
            text: caption
        }
        ValueLabelStyle {
            objectName: "value"
            Layout.fillWidth: true
            topPadding: 11
            rightPadding: 8
            bottomPadding: 12
            horizontalAlignment: RecordConstants.valueAlignment
            elide: wrap ? Text.ElideNone : Text.ElideRight
            wrapMode: wrap ? Text.Wrap : Text.NoWrap
            text: value
        }
    }
}
