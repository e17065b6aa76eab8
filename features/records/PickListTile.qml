import QtQuick
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// One row of a pick list: its title, a detail line (empty where the list shows none) and a
// separator. A tap runs command with commandParameter, as every tile does.
TileView {
    id: tile

    property alias title: titleLabel.text
    property alias detail: detailLabel.text

    color: Theme.SurfaceColor
    columns: 1
    leftPadding: 10
    topPadding: 8
    rightPadding: 10
    bottomPadding: 0

    ItemTitleTextStyle {
        id: titleLabel

        Layout.row: 0
        Layout.column: 0
        Layout.fillWidth: true
        Layout.preferredHeight: 20
    }
    ItemNoteTextStyle {
        id: detailLabel

        Layout.row: 1
        Layout.column: 0
        Layout.fillWidth: true
        Layout.preferredHeight: Qt.platform.os === "android" ? 14 : 16
    }
    HorizontalSeparatorStyle {
        Layout.row: 2
        Layout.column: 0
    }
}
