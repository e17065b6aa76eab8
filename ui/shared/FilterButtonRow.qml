import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The filter popups' apply button, in the pickers' column below them.
GridLayout {
    id: row

    property alias text: button.text

    signal clicked()

    Layout.fillWidth: true
    Layout.topMargin: 10
    Layout.bottomMargin: 10
    columns: 2
    rowSpacing: 0
    columnSpacing: 0

    Item {
        Layout.column: 0
        Layout.preferredWidth: ReportConstants.filterCaptionWidth
    }
    RoundedButtonStyle {
        id: button

        objectName: "applyButton"
        Layout.column: 1
        Layout.fillWidth: true
        Layout.rightMargin: 10
        backgroundColor: ColorDictionary.Grey4
        onClicked: row.clicked()
    }
}
