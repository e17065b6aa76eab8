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
    property real captionRightMargin: RecordConstants.captionMargins[2]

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
            Layout.preferredWidth: RecordConstants.captionColumnWidth
            rightPadding: captionRightMargin
            text: caption
        }
        ValueLabelStyle {
            objectName: "value"
            Layout.fillWidth: true
            topPadding: RecordConstants.valueMargins[1]
            rightPadding: RecordConstants.valueMargins[2]
            bottomPadding: RecordConstants.valueMargins[3]
            horizontalAlignment: RecordConstants.valueAlignment
            elide: wrap ? Text.ElideNone : Text.ElideRight
            wrapMode: wrap ? Text.Wrap : Text.NoWrap
            text: value
        }
    }
}
