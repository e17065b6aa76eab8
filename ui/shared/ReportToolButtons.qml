import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Shared

// The toolbar buttons of a chart page: the filter, then the refresh; each runs its command of
// the page's view model.
Row {
    id: buttons

    // Has FilterCommand() and RefreshCommand().
    property var vm: null

    spacing: 0

    Repeater {
        model: [
            { name: "filterButton", icon: ReportConstants.searchIcon, run: () => buttons.vm.FilterCommand() },
            { name: "refreshButton", icon: ReportConstants.refreshIcon, run: () => buttons.vm.RefreshCommand() }
        ]

        ToolButton {
            required property var modelData

            objectName: modelData.name
            icon.source: modelData.icon
            icon.color: Typography.NamedColorA
            display: AbstractButton.IconOnly
            onClicked: modelData.run()
            background: Item {
                implicitWidth: 40
                implicitHeight: 40
            }
        }
    }
}
