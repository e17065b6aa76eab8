import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// One record of the record tabs: its text, number, saved-at time and upload state. A tap runs
// `openCommand` with the row's key; where `removeCommand` is set, a swipe reveals removal.
SwipeDelegate {
    id: item

    required property int index
    required property var model
    property var openCommand: null
    property var removeCommand: null

    width: ListView.view ? ListView.view.width : implicitWidth
    padding: 0
    swipe.enabled: item.removeCommand !== null
    background: null

    swipe.right: Rectangle {
        objectName: "removeAction"
        width: 64
        height: item.height
        anchors.right: parent.right
        color: Typography.NamedColorC

        Image {
            anchors.centerIn: parent
            source: RecordConstants.removeIcon
        }

        // The delegate takes every press on its swipe items; it hands the tap back here.
        SwipeDelegate.onClicked: {
            item.swipe.close()
            item.removeCommand(item.model.RowId)
        }
    }

    contentItem: TileView {
        objectName: "recordTile"
        leftPadding: 10
        topPadding: 8
        rightPadding: 10
        bottomPadding: 0
        columns: 2
        command: item.openCommand
        commandParameter: item.model.RowId

        ItemTitleTextStyle {
            objectName: "tileTitle"
            Layout.row: 0
            Layout.column: 0
            Layout.fillWidth: true
            Layout.preferredWidth: 0 // a long title is cut, never pushes the date column
            Layout.preferredHeight: RecordConstants.tileFirstRowHeight
            text: item.model.TextA
            color: Theme.LabelTextColor
        }

        ItemNoteTextStyle {
            Layout.row: 1
            Layout.column: 0
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.preferredHeight: RecordConstants.tileMiddleRowHeight
            text: item.model.NumberText
        }

        // As wide as the date and the state image need.
        RowLayout {
            objectName: "tileDateColumn"
            Layout.row: 0
            Layout.column: 1
            Layout.rowSpan: 2
            Layout.leftMargin: RecordConstants.tileColumnSpacing
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            spacing: 0

            ItemDetailTextStyle {
                objectName: "tileDate"
                text: item.model.SavedAtText
                wrapMode: Text.NoWrap
                horizontalAlignment: Text.AlignRight
            }

            Image {
                objectName: "uploadState"
                Layout.leftMargin: 3
                source: RecordConstants.stateIcon(item.model.UploadStateText)
            }
        }

        HorizontalSeparatorStyle {
            Layout.row: 2
            Layout.column: 0
            Layout.columnSpan: 2
            Layout.fillWidth: true
        }
    }
}
