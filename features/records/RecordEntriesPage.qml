import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// The entries of one record, and below them the box and button that add one where the
// opener allows it.
Page {
    id: page

    readonly property RecordEntriesViewModel vm: RecordEntriesViewModel {}

    title: page.vm.Title
    background: Rectangle {
        color: ColorDictionary.Grey1
    }

    GridLayout {
        anchors.fill: parent
        columns: 1
        rowSpacing: 0
        columnSpacing: 0

        ListView {
            objectName: "entriesList"
            Layout.row: 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            currentIndex: -1
            model: page.vm.Entries
            delegate: RecordEntryItem {
                width: ListView.view.width
            }
        }

        GridLayout {
            Layout.row: 1
            Layout.fillWidth: true
            Layout.leftMargin: 3
            Layout.topMargin: 2
            Layout.rightMargin: 3
            Layout.bottomMargin: 3
            columns: 2
            rowSpacing: 0
            columnSpacing: 6

            TextField {
                objectName: "entryBox"
                Layout.row: 0
                Layout.column: 0
                Layout.fillWidth: true
                enabled: page.vm.CanAdd
                text: page.vm.EntryText
                placeholderText: page.vm.EntryPlaceholder
                maximumLength: page.vm.MaxEntryLength
                inputMethodHints: Qt.ImhNone
                color: Typography.NamedColorF
                placeholderTextColor: Typography.NamedColorB
                onTextEdited: page.vm.EntryText = text
            }

            IconButtonStyle {
                objectName: "addEntryButton"
                Layout.row: 0
                Layout.column: 1
                enabled: page.vm.CanAdd
                text: StringDictionary.AddEntryGlyph
                textColor: ColorDictionary.White2
                backgroundColor: ColorDictionary.Primary
                borderColor: ColorDictionary.Primary
                borderWidth: 1
                onClicked: page.vm.AddEntryCommand()
            }
        }
    }
}
