import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// One count row of the sectioned list: the record's caption over its account, its detail text,
// its count, a separator below. The value columns are those of the amount rows. Display only.
TileView {
    id: tile

    required property int index
    required property var model

    objectName: "countTile"
    interactive: false
    width: ListView.view ? ListView.view.width : implicitWidth
    leftPadding: ReportConstants.rowSidePadding
    topPadding: ReportConstants.rowTopPadding
    rightPadding: ReportConstants.rowSidePadding
    bottomPadding: 0
    columns: 3
    columnSpacing: SectionConstants.listColumnSpacing

    ItemTitleTextStyle {
        objectName: "countTitle"
        Layout.row: 0
        Layout.column: 0
        Layout.fillWidth: true
        Layout.preferredWidth: 0 // the value columns keep their width; the caption is cut
        Layout.preferredHeight: ReportConstants.rowFirstHeight
        text: tile.model.Text2 ?? ""
        color: Theme.LabelTextColor
    }

    ItemNoteTextStyle {
        objectName: "countAccount"
        Layout.row: 1
        Layout.column: 0
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        Layout.topMargin: 2
        Layout.preferredHeight: ReportConstants.amountRowMiddleHeight
        text: tile.model.Level3Name ?? ""
    }

    component Value: ItemDetailTextStyle {
        Layout.row: 0
        Layout.rowSpan: 2
        Layout.preferredWidth: ReportConstants.amountColumnWidth
        Layout.alignment: ReportConstants.valuePlacement
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        font.pixelSize: ReportConstants.valueFontSize
        horizontalAlignment: ReportConstants.valueAlignment
    }

    Value {
        objectName: "countDetail"
        Layout.column: 1
        text: tile.model.Text1 ?? ""
    }

    Value {
        objectName: "countValue"
        Layout.column: 2
        text: tile.model.CountText ?? ""
    }

    HorizontalSeparatorStyle {
        Layout.row: 2
        Layout.column: 0
        Layout.columnSpan: 3
        Layout.fillWidth: true
    }
}
