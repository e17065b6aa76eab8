import QtQuick
import FieldClient.Toolkit

Item {
    id: root

    property alias shell: shell

    FontLoader {
        id: icons
        source: "file:///usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf"
    }

    NavigationShell {
        id: shell
        objectName: "shell"
        anchors.fill: parent
        title: "Field"
        sections: [
            ShellSection {
                title: "Summary"
                iconGlyph: "\uF0ED"
                iconFontFamily: icons.font.family
                route: "SummarySection"
                page: Qt.resolvedUrl("SectionPage.qml")
            },
            ShellSection {
                title: "Records"
                iconGlyph: "\uF279"
                iconFontFamily: icons.font.family
                route: "RecordsSection"
                page: Qt.resolvedUrl("SectionPage.qml")
            },
            ShellSection {
                title: "Menu"
                iconGlyph: "\uF35C"
                iconFontFamily: icons.font.family
                route: "MenuSection"
                page: Qt.resolvedUrl("SectionPage.qml")
            }
        ]
    }

    DialogHost {
        objectName: "dialogHost"
    }
}
