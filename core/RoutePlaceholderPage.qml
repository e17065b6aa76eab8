import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A route whose page is not built yet: shows the route's name and the query values it received.
Page {
    id: page

    property string route
    readonly property PlaceholderViewModel vm: PlaceholderViewModel {}

    title: page.vm.Title
    Component.onCompleted: page.vm.Route = page.route

    background: Rectangle {
        color: Theme.PageBackgroundColor
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            objectName: "routeName"
            Layout.fillWidth: true
            text: page.vm.Route
            color: Theme.PrimaryTextColor
            font.pixelSize: Typography.FontSizeH
            font.bold: true
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ColorDictionary.Grey5
        }

        Repeater {
            model: page.vm.Received

            Label {
                required property string modelData

                Layout.fillWidth: true
                text: modelData
                color: Theme.SecondaryTextColor
                font.pixelSize: Typography.FontSizeD
                wrapMode: Text.Wrap
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
