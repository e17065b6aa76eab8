import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// One period record of the list: its period, its subtitle and a separator. A tap hands the
// row's index to the view model.
TileView {
    id: tile

    required property int index
    required property var model
    property RecordListViewModel vm

    objectName: "periodTile"
    leftPadding: 10
    topPadding: 8
    rightPadding: 10
    bottomPadding: 0
    columns: 1
    command: tile.vm ? tile.vm.ItemTappedCommand : null
    commandParameter: tile.index

    ItemTitleTextStyle {
        objectName: "periodTitle"
        Layout.row: 0
        Layout.fillWidth: true
        Layout.preferredHeight: 20
        text: tile.model.PeriodText
        color: Theme.LabelTextColor
        verticalAlignment: Text.AlignVCenter
    }

    RowLayout {
        Layout.row: 1
        Layout.fillWidth: true
        Layout.preferredHeight: Qt.platform.os === "android" ? 18 : 20
        spacing: 0

        ItemDetailTextStyle {
            objectName: "periodSubtitle"
            Layout.fillWidth: true
            text: tile.model.Text9
            font.pixelSize: Typography.FontSizeD
            horizontalAlignment: Typography.Horizontal(Typography.AlignmentB)
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    HorizontalSeparatorStyle {
        Layout.row: 2
        Layout.fillWidth: true
    }
}
