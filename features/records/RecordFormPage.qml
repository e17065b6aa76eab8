import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// The frame both record forms share: title, back image, save button and the scrolling form.
// A form page puts its own first rows in as children; the rows both forms share follow them.
Page {
    id: page

    required property RecordFormViewModel form
    readonly property var texts: Localization.Current
    readonly property url backIcon: RecordConstants.backIcon
    readonly property alias rows: sharedRows
    default property alias firstRows: firstRows.data
    property Component headerTrailing: Component {
        ToolButton {
            objectName: "saveButton"
            icon.source: RecordConstants.saveIcon
            icon.color: Typography.NamedColorA
            display: AbstractButton.IconOnly
            onClicked: page.form.SaveCommand()
            background: Item {
                implicitWidth: 40
                implicitHeight: 40
            }
        }
    }

    title: page.form.Title
    background: Rectangle {
        // Taken once, when the page is built.
        Component.onCompleted: color = Theme.PageBackgroundColor
    }

    ScrollView {
        id: formScrollView

        objectName: "FormScrollView"
        anchors.fill: parent
        contentWidth: availableWidth
        // Nothing is typed or picked before the record lands: its values would replace it.
        enabled: !page.form.AwaitsRecord

        ColumnLayout {
            width: formScrollView.availableWidth
            spacing: 0

            ColumnLayout {
                id: firstRows

                Layout.fillWidth: true
                spacing: 0
            }
            RecordFormRows {
                id: sharedRows

                vm: page.form
                scrollView: formScrollView
                texts: page.texts
            }
        }
    }
    RecordBusyIndicator {
        running: page.form.AwaitsRecord
    }
}
