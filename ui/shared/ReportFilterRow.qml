import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A caption and a picker of the report filter. The page shows `selectedIndex` and hands each
// pick on through `picked`; the picker never selects by itself.
GridLayout {
    id: row

    property string caption
    property var model: null
    property int selectedIndex: -1
    property real bottomMargin: 10
    readonly property alias picker: picker

    signal picked(int index)

    Layout.fillWidth: true
    Layout.bottomMargin: row.bottomMargin
    columns: 2
    rowSpacing: 0
    columnSpacing: 0

    CaptionLabelStyle {
        Layout.column: 0
        Layout.preferredWidth: ReportConstants.filterCaptionWidth
        leftPadding: 16
        topPadding: 12
        rightPadding: 16
        bottomPadding: 12
        font.family: Typography.FontFamilyC
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
        text: row.caption
    }
    BorderlessPicker {
        id: picker

        objectName: "picker"
        Layout.column: 1
        Layout.fillWidth: true
        Layout.preferredHeight: ReportConstants.filterPickerHeight
        Layout.rightMargin: 10
        backgroundColor: ColorDictionary.Accent
        textColor: ColorDictionary.White
        titleColor: ColorDictionary.White
        horizontalTextAlignment: Text.AlignHCenter
        model: row.model
        selectedIndex: row.selectedIndex
        onActivated: (index) => row.picked(index)
    }
}
