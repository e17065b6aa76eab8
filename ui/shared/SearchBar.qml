import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The search box of the list pages: a rounded frame with the search image and a borderless
// entry. Two-way by hand: `text` follows the view model, `edited` carries each keystroke back.
//   SearchBar { text: page.vm.SearchText; onEdited: (text) => page.vm.SearchText = text }
Rectangle {
    id: bar

    property string text
    property color textColor: Theme.LabelTextColor
    readonly property alias entry: entry

    signal edited(string text)

    Layout.fillWidth: true
    Layout.preferredHeight: 30
    Layout.leftMargin: 7
    Layout.topMargin: 7
    Layout.rightMargin: 7
    Layout.bottomMargin: 5
    radius: 10
    clip: true
    color: Theme.SecondarySurfaceColor
    border.color: ColorDictionary.Grey5
    border.width: 1

    RowLayout {
        anchors {
            fill: parent
            leftMargin: 10
            rightMargin: 10
            topMargin: 4
            bottomMargin: 4
        }
        spacing: 6

        Image {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            source: "qrc:/qt/qml/FieldClient/Shared/images/search.png"
            fillMode: Image.PreserveAspectFit
            opacity: 0.9
        }

        BorderlessEntryStyle {
            id: entry

            objectName: "searchEntry"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignVCenter
            backgroundColor: "transparent"
            color: bar.textColor
            text: bar.text
            onTextEdited: bar.edited(entry.text)
        }
    }
}
