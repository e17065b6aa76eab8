import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Core
import FieldClient.Toolkit

// The application window: the main page (log-in page or shell) with the dialog facility above it.
ApplicationWindow {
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

    DialogHost {
        anchors.fill: parent
        z: 100
    }
}
