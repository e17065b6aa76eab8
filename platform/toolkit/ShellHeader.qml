import QtQuick
import QtQuick.Controls.Basic

// The shell's navigation bar: back button on pushed pages, the title (or the page's own
// centred `headerTitle` component in its place), and the page's own trailing items (its
// `headerTrailing` component).
Rectangle {
    id: header

    required property Item host
    readonly property Item page: header.host.currentPage
    readonly property string sectionTitle: header.host.sections.length > header.host.currentIndex
                                           ? header.host.sections[header.host.currentIndex].title : ""

    color: header.host.backgroundColor

    AbstractButton {
        id: back
        objectName: "shellBackButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        visible: header.host.canGoBack
        onClicked: header.host.goBack()

        background: Rectangle {
            radius: 24
            color: back.down ? "#26FFFFFF" : "transparent"
        }
        contentItem: Item {
            id: chevron

            readonly property url icon: header.page && header.page.backIcon ? header.page.backIcon : ""

            // The page's own back image, when it names one.
            Image {
                objectName: "shellBackIcon"
                anchors.centerIn: parent
                visible: chevron.icon.toString().length > 0
                source: chevron.icon
            }
            // Otherwise two strokes from one tip, turned up and down from it.
            Repeater {
                model: chevron.icon.toString().length > 0 ? [] : [-45, 45]
                Rectangle {
                    required property real modelData
                    x: chevron.width / 2 - 5
                    y: chevron.height / 2 - height / 2
                    width: 12
                    height: 2.5
                    radius: 1.25
                    antialiasing: true
                    rotation: modelData
                    transformOrigin: Item.Left
                    color: header.host.foregroundColor
                }
            }
        }
    }

    Loader {
        id: titleView
        anchors.centerIn: parent
        sourceComponent: header.page && header.page.headerTitle ? header.page.headerTitle : null
    }

    Label {
        objectName: "shellTitle"
        anchors.centerIn: parent
        visible: !titleView.item
        width: parent.width - 2 * 56
        text: header.page && header.page.title ? header.page.title
              : (header.sectionTitle.length > 0 ? header.sectionTitle : header.host.title)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        color: header.host.titleColor
        font.family: header.host.fontFamily
        font.pixelSize: 18
        font.bold: true
    }

    Loader {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: header.page && header.page.headerTrailing ? header.page.headerTrailing : null
    }
}
