import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Toolkit

// Draws the dialog facility. Place one over the window's content (it fills its parent and
// stays on top); it attaches itself to Dialogs. Alerts and questions show one at a time in
// the order asked; the loading indicator lies beneath them and, with a mask, blocks input.
Item {
    id: host

    property color maskColor: "#66000000"
    property color cardColor: "#FFFFFF"
    property color titleColor: "#333942"
    property color textColor: "#4A515E"
    property color buttonTextColor: "#2196F3"
    property color buttonPressedColor: "#1A2196F3"
    property color loadingCardColor: "#E6333942"
    property color loadingTextColor: "#FFFFFF"
    property string fontFamily: Qt.application.font.family
    readonly property bool dialogVisible: host.current !== null
    readonly property bool loadingVisible: loading.shown
    property var current: null // { kind, id, message, title, accept, cancel }
    property var _queue: []

    signal confirmAnswered(int requestId, bool accepted)

    function showAlert(message, title, button) {
        host._enqueue({ kind: "alert", id: 0, message: message, title: title, accept: button, cancel: "" })
    }
    function showConfirm(requestId, message, title, accept, cancel) {
        host._enqueue({ kind: "confirm", id: requestId, message: message, title: title, accept: accept, cancel: cancel })
    }
    function showLoading(text, mask) {
        loading.text = text
        loading.mask = mask
        if (!loading.shown && mask !== 3) {
            loading.previousFocus = host.Window.activeFocusItem
            loading.forceActiveFocus()
        }
        loading.shown = true
    }
    function hideLoading() {
        if (!loading.shown)
            return
        loading.shown = false
        if (loading.previousFocus)
            loading.previousFocus.forceActiveFocus()
        loading.previousFocus = null
    }
    function _enqueue(dialog) {
        if (host.current === null)
            host.current = dialog
        else
            host._queue.push(dialog)
    }
    function _finish(accepted) {
        const done = host.current
        host.current = host._queue.length > 0 ? host._queue.shift() : null
        if (done && done.kind === "confirm")
            host.confirmAnswered(done.id, accepted)
    }

    component DialogButton: Button {
        id: button
        implicitHeight: 40
        leftPadding: 14
        rightPadding: 14
        background: Rectangle {
            radius: 8
            color: button.down ? host.buttonPressedColor : "transparent"
        }
        contentItem: Label {
            text: button.text
            textFormat: Text.PlainText
            color: host.buttonTextColor
            font.family: host.fontFamily
            font.pixelSize: 15
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    anchors.fill: parent
    z: 1000
    Component.onCompleted: Dialogs.attachHost(host)

    // Loading indicator; every mask but kind 3 swallows pointer, wheel and key input.
    FocusScope {
        id: loading
        objectName: "loadingIndicator"

        property bool shown: false
        property string text
        property int mask: 0
        property Item previousFocus: null

        anchors.fill: parent
        visible: loading.shown
        Keys.onPressed: (event) => event.accepted = loading.mask !== 3

        Rectangle {
            anchors.fill: parent
            visible: loading.mask === 0
            color: host.maskColor
        }
        Rectangle {
            anchors.fill: parent
            visible: loading.mask === 2
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#00000000" }
                GradientStop { position: 1.0; color: host.maskColor }
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: loading.mask !== 3
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.max(140, Math.min(host.width - 80, loadingColumn.implicitWidth + 48))
            height: loadingColumn.implicitHeight + 40
            radius: 14
            color: host.loadingCardColor

            ColumnLayout {
                id: loadingColumn
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 14

                Spinner {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    color: host.loadingTextColor
                    running: loading.shown
                }
                Label {
                    objectName: "loadingText"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: loading.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: host.loadingTextColor
                    font.family: host.fontFamily
                    font.pixelSize: 15
                }
            }
        }
    }

    // Alert or question: modal, so a tap beside the card does nothing.
    Item {
        id: dialogLayer
        anchors.fill: parent
        visible: host.current !== null

        Rectangle {
            anchors.fill: parent
            color: host.maskColor
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
        }
        Rectangle {
            objectName: "dialogCard"
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 320)
            height: dialogColumn.implicitHeight + 20 + 10
            radius: 14
            color: host.cardColor

            ColumnLayout {
                id: dialogColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: 24
                anchors.rightMargin: 12
                anchors.topMargin: 20
                spacing: 10

                Label {
                    objectName: "dialogTitle"
                    Layout.fillWidth: true
                    Layout.rightMargin: 12
                    visible: text.length > 0
                    text: host.current ? host.current.title : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: host.titleColor
                    font.family: host.fontFamily
                    font.pixelSize: 19
                    font.bold: true
                }
                Label {
                    objectName: "dialogMessage"
                    Layout.fillWidth: true
                    Layout.rightMargin: 12
                    text: host.current ? host.current.message : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.15
                    color: host.textColor
                    font.family: host.fontFamily
                    font.pixelSize: 15
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    Layout.topMargin: 6
                    spacing: 4

                    DialogButton {
                        objectName: "dialogCancelButton"
                        visible: host.current !== null && host.current.kind === "confirm"
                        text: host.current ? host.current.cancel : ""
                        onClicked: host._finish(false)
                    }
                    DialogButton {
                        objectName: "dialogAcceptButton"
                        text: host.current ? host.current.accept : ""
                        onClicked: host._finish(true)
                    }
                }
            }
        }
    }
}
