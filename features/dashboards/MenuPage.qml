import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Dashboards

// The menu section: one tile per analysis page; tiles 2 and 4 only for the full menu.
Page {
    id: page

    readonly property MenuViewModel vm: MenuViewModel {}

    title: page.vm.Title
    background: Rectangle {
        color: Theme.PageBackgroundColor
    }

    ScrollView {
        objectName: "menuScrollView"
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: 0

            CommandTileRow {
                objectName: "amountDashboardTile"
                caption: page.vm.AmountDashboardCaption
                command: () => page.vm.OpenAmountDashboardCommand()
            }
            HorizontalSeparatorStyle {}
            ColumnLayout {
                objectName: "fullMenuA"
                Layout.fillWidth: true
                spacing: 0
                visible: page.vm.HasFullMenu

                CommandTileRow {
                    objectName: "countDashboardTile"
                    caption: page.vm.CountDashboardCaption
                    command: () => page.vm.OpenCountDashboardCommand()
                }
                HorizontalSeparatorStyle {}
            }
            CommandTileRow {
                objectName: "userRecordListTile"
                caption: page.vm.UserRecordListCaption
                command: () => page.vm.OpenUserRecordListCommand()
            }
            HorizontalSeparatorStyle {}
            ColumnLayout {
                objectName: "fullMenuB"
                Layout.fillWidth: true
                spacing: 0
                visible: page.vm.HasFullMenu

                CommandTileRow {
                    objectName: "sectionedChartsTile"
                    caption: page.vm.SectionedChartsCaption
                    command: () => page.vm.OpenSectionedChartsCommand()
                }
                HorizontalSeparatorStyle {}
            }
        }
    }
}
