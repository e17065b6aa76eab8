import QtQuick
import FieldClient.Core

// The application window: the main page (log-in page or shell) with the dialog facility above
// it. The dialog host is built right after the first frame: nothing asks for it earlier, and
// the first page then shows without waiting for the controls library.
Window {
    id: window

    width: 390
    height: 844
    visible: true
    title: "Tarvix"
    color: Theme.SurfaceColor

    Loader {
        id: mainPage

        objectName: "mainPage"
        anchors.fill: parent
        source: App.MainPage
    }

    Loader {
        id: dialogs

        anchors.fill: parent
        z: 100
        active: false
        source: "DialogLayer.qml"
    }

    onFrameSwapped: if (!dialogs.active) Qt.callLater(() => dialogs.active = true)
}
