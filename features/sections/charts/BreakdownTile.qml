import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// One breakdown row of a list: a name (the role nameRole names) and the row's total over a
// separator. A tap hands the row's index to openCommand.
TileView {
    id: tile

    required property int index
    required property var model
    property string nameRole
    property var openCommand: null

    objectName: "breakdownTile"
    width: ListView.view ? ListView.view.width : implicitWidth
    leftPadding: ReportConstants.rowSidePadding
    topPadding: ReportConstants.rowTopPadding
    rightPadding: ReportConstants.rowSidePadding
    bottomPadding: 0
    columns: 2
    command: tile.openCommand
    commandParameter: tile.index

    ItemTitleTextStyle {
        objectName: "tileName"
        Layout.row: 0
        Layout.column: 0
        Layout.rowSpan: 2
        Layout.fillWidth: true
        Layout.preferredHeight: ReportConstants.rowFirstHeight + ReportConstants.rowMiddleHeight
        text: tile.model[tile.nameRole] ?? ""
        color: Theme.LabelTextColor
        verticalAlignment: Typography.Vertical(Typography.AlignmentA)
    }

    RowLayout {
        Layout.row: 0
        Layout.column: 1
        Layout.rowSpan: 2
        Layout.preferredWidth: SectionConstants.tileValueColumnWidth
        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
        spacing: 0

        ItemDetailTextStyle {
            objectName: "tileValue"
            Layout.fillWidth: true
            text: tile.model.TotalText ?? ""
            wrapMode: Text.NoWrap
            font.pixelSize: Typography.FontSizeD
            horizontalAlignment: Text.AlignRight
        }
    }

    HorizontalSeparatorStyle {
        Layout.row: 2
        Layout.column: 0
        Layout.columnSpan: 2
        Layout.fillWidth: true
    }
}
