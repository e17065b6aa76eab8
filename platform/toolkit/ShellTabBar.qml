import QtQuick
import QtQuick.Layouts

// The shell's bottom tab bar: one tab per section, icon glyph over title.
Rectangle {
    id: bar

    required property Item host

    color: bar.host.tabBarBackgroundColor

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: bar.host.sections

            Item {
                id: tab

                required property var modelData
                required property int index
                readonly property bool selected: bar.host.currentIndex === tab.index

                objectName: "shellTab_" + tab.modelData.route
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    anchors.centerIn: parent
                    spacing: 2

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.modelData.iconGlyph
                        font.family: tab.modelData.iconFontFamily.length > 0 ? tab.modelData.iconFontFamily
                                                                               : bar.host.fontFamily
                        font.pixelSize: 24
                        color: tab.selected ? bar.host.tabBarForegroundColor : bar.host.tabBarUnselectedColor
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.modelData.title
                        textFormat: Text.PlainText
                        font.family: bar.host.fontFamily
                        font.pixelSize: 12
                        font.bold: tab.selected
                        color: tab.selected ? bar.host.tabBarTitleColor : bar.host.tabBarUnselectedColor
                    }
                }
                TapHandler {
                    onTapped: bar.host.selectSection(tab.index)
                }
            }
        }
    }
}
