import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// One period record, read-only: six caption/value rows, a section header, five more rows, a
// footer and the close button. Shown over the shell.
Page {
    id: page

    readonly property RecordViewModel vm: RecordViewModel {}
    property bool presentedModally: true

    background: Rectangle {
        color: Theme.SurfaceColor
    }

    // The rows scroll, so the close button (on iOS the only way out) is reachable on any screen.
    ScrollView {
        id: scroll

        objectName: "viewScroll"
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 0

            Item {
                Layout.preferredHeight: 15
            }

            Repeater {
                model: page.vm.FirstBlock

                delegate: RecordViewRow {
                    values: page.vm.Items
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 29
                color: ColorDictionary.Accent

                HeadingLabelStyle {
                    objectName: "sectionCaption"
                    anchors.centerIn: parent
                    text: page.vm.SectionCaption
                    color: Typography.NamedColorA
                    horizontalAlignment: Text.AlignHCenter
                }
            }

            Repeater {
                model: page.vm.SecondBlock

                delegate: RecordViewRow {
                    values: page.vm.Items
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 70
                color: Theme.SecondarySurfaceColor

                HeadingLabelStyle {
                    objectName: "footerValue"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 32)
                    text: page.vm.Items[page.vm.FooterRole] ?? ""
                    color: Theme.LabelTextColor
                    font.pixelSize: Typography.FontSizeC
                    horizontalAlignment: Text.AlignHCenter
                }
            }

            RoundedButtonStyle {
                objectName: "closeButton"
                Layout.topMargin: 24
                Layout.bottomMargin: 32
                Layout.preferredWidth: 245
                backgroundColor: ColorDictionary.Accent
                text: page.vm.CloseText
                onClicked: page.vm.CloseCommand()
            }
        }
    }
}
