import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// One count row of the sectioned list: its text and account over its count, a separator below.
TileView {
    id: tile

    required property int index
    required property var model

    objectName: "countTile"
    width: ListView.view ? ListView.view.width : implicitWidth
    leftPadding: 10
    topPadding: 8
    rightPadding: 10
    bottomPadding: 0
    columns: 2

    ItemTitleTextStyle {
        objectName: "countTitle"
        Layout.row: 0
        Layout.column: 0
        Layout.fillWidth: true
        Layout.preferredHeight: SectionConstants.tileFirstRowHeight
        text: tile.model.Text1 ?? ""
        color: Theme.LabelTextColor
    }

    ItemNoteTextStyle {
        Layout.row: 1
        Layout.column: 0
        Layout.fillWidth: true
        Layout.preferredHeight: SectionConstants.tileMiddleRowHeight
        text: tile.model.Level3Name ?? ""
    }

    ItemDetailTextStyle {
        objectName: "countValue"
        Layout.row: 0
        Layout.column: 1
        Layout.rowSpan: 2
        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
        text: tile.model.CountText ?? ""
        wrapMode: Text.NoWrap
        horizontalAlignment: Text.AlignRight
    }

    HorizontalSeparatorStyle {
        Layout.row: 2
        Layout.column: 0
        Layout.columnSpan: 2
        Layout.fillWidth: true
    }
}
