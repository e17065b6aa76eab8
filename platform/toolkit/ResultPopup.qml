import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// Base of popups opened through PopupService: a modal panel centred over the window. The
// popup calls dismiss(true) to apply and dismiss(false) to cancel; a tap outside or Escape
// closes it with lightDismissResult. Set its width and height like any Popup.
Popup {
    id: popup

    property bool lightDismissResult: false
    property color maskColor: "#66000000"
    property color panelColor: "#FFFFFF"
    property real panelRadius: 12
    property bool _dismissed: false
    property bool _result: false

    signal answered(bool result)

    function dismiss(result) {
        if (popup._dismissed)
            return
        popup._dismissed = true
        popup._result = result === true
        popup.close()
    }

    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: T.Overlay.overlay
    onClosed: popup.answered(popup._dismissed ? popup._result : popup.lightDismissResult)

    T.Overlay.modal: Rectangle {
        color: popup.maskColor
    }
    background: Rectangle {
        radius: popup.panelRadius
        color: popup.panelColor
    }
}
