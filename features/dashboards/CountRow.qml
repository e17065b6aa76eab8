import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Dashboards

// One count row: the unit's name, its kind-1 and kind-2 counts, a line under them; a tap
// anywhere on the row opens the row's sectioned list.
Item {
    id: row

    required property var model
    required property int index
    // Which level's rows this is, the role shown as the name and the view model to tell.
    property int level: 0
    property string nameRole: ""
    property var vm: null

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: grid.implicitHeight + ReportConstants.rowTopPadding

    GridLayout {
        id: grid

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: ReportConstants.rowSidePadding
            rightMargin: ReportConstants.rowSidePadding
            topMargin: ReportConstants.rowTopPadding
        }
        columns: 3
        rowSpacing: DashboardConstants.rowSpacing
        columnSpacing: DashboardConstants.rowSpacing

        ItemTitleTextStyle {
            objectName: "rowName"
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: 2
            Layout.fillWidth: true
            Layout.preferredWidth: 0 // the rest of the row, whatever the name's length: columns line up
            Layout.preferredHeight: ReportConstants.rowFirstHeight + DashboardConstants.rowSpacing
                                    + ReportConstants.rowMiddleHeight
            verticalAlignment: DashboardConstants.rowTextPlacement
            text: row.model[row.nameRole] ?? ""
        }
        Repeater {
            model: [
                { column: 1, text: row.model.CountKind1Text, color: ColorDictionary.Primary, name: "rowKind1" },
                { column: 2, text: row.model.CountKind2Text, color: ColorDictionary.Accent, name: "rowKind2" }
            ]

            RowLayout {
                required property var modelData

                Layout.row: 0
                Layout.column: modelData.column
                Layout.rowSpan: 2
                Layout.preferredWidth: DashboardConstants.rowValueColumnWidth
                Layout.maximumWidth: DashboardConstants.rowValueColumnWidth
                Layout.fillHeight: true
                spacing: 0

                ItemDetailTextStyle {
                    objectName: modelData.name
                    Layout.fillWidth: true
                    Layout.alignment: ReportConstants.valuePlacement
                    horizontalAlignment: ReportConstants.valueAlignment
                    wrapMode: Text.NoWrap
                    font.pixelSize: ReportConstants.valueFontSize
                    color: modelData.color
                    text: modelData.text ?? ""
                }
            }
        }
        HorizontalSeparatorStyle {
            Layout.row: 2
            Layout.column: 0
            Layout.columnSpan: 3
            Layout.fillWidth: true
        }
    }

    TapHandler {
        onTapped: if (row.vm) row.vm.OpenItemCommand(row.level, row.index)
    }
}
