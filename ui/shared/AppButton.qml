import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Core
import FieldClient.Shared

// The application's button: white text on the primary colour; disabled, the background fades
// to 20 % of that colour. The keyed button styles build on it.
Button {
    id: button

    property color backgroundColor: ColorDictionary.Primary
    property color textColor: Typography.NamedColorA
    property real cornerRadius: 0
    property real borderWidth: 0
    property color borderColor: "transparent"

    readonly property color fadedBackgroundColor: Qt.rgba(backgroundColor.r, backgroundColor.g, backgroundColor.b,
                                                          0.2 * backgroundColor.a)

    horizontalPadding: 16
    verticalPadding: 0

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.textColor
        opacity: button.down ? 0.65 : 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: button.cornerRadius
        color: !button.enabled ? button.fadedBackgroundColor
                                           : button.down ? Qt.darker(button.backgroundColor, 1.12)
                                                         : button.backgroundColor
        border { width: button.borderWidth; color: button.borderColor }
    }
}
