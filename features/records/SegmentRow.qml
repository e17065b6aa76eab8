import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Toolkit

// A caption and a segmented control of fixed options; a tap hands the option's index on.
Rectangle {
    id: row

    property string caption
    property real captionWidth: RecordConstants.captionColumnWidth
    property var options: []
    property int selectedIndex: 0
    property real captionTopMargin: 12
    property real captionRightMargin: 16
    readonly property alias control: control

    signal selected(int index)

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
            Layout.preferredWidth: row.captionWidth
            leftPadding: 16
            topPadding: row.captionTopMargin
            rightPadding: row.captionRightMargin
            bottomPadding: 12
            font.family: Typography.FontFamilyC
            Layout.alignment: RecordConstants.captionPlacement
            horizontalAlignment: RecordConstants.valueAlignment
            text: row.caption
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: RecordConstants.segmentMargins[0]
            Layout.topMargin: RecordConstants.segmentMargins[1]
            Layout.rightMargin: RecordConstants.segmentMargins[2]
            Layout.bottomMargin: RecordConstants.segmentMargins[3]
            spacing: 0

            SegmentedControlStyle {
                id: control

                objectName: "segments"
                Layout.fillWidth: true
                options: row.options
                selectedIndex: row.selectedIndex
                onActivated: (index) => row.selected(index)
            }
        }
    }
}
