import QtQuick
import FieldClient.Core
import FieldClient.Shared

// The first page while nobody is signed in: logo band, the application's name, user name,
// password and the log-in button. Built from Qt Quick items alone, so the first frame does
// not wait for the controls library.
Rectangle {
    id: page

    readonly property LoginViewModel vm: LoginViewModel {}

    color: Theme.SurfaceColor

    Flickable {
        id: scroll

        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            width: scroll.width
            spacing: 0

            Item {
                width: column.width
                height: 250

                Rectangle {
                    anchors.fill: parent
                    color: ColorDictionary.Accent
                }
                Image {
                    objectName: "logo"
                    width: 240
                    height: 120
                    x: 0.5 * (parent.width - width)
                    y: 0.5 * (parent.height - height)
                    rotation: 0
                    source: "images/logo.png"
                    fillMode: Image.PreserveAspectFit
                    // Decoded off the UI thread: the page's first frame does not wait for it.
                    asynchronous: true
                }
            }

            Item {
                width: column.width
                height: 30
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Tarvix"
                color: Theme.LabelTextColor
                verticalAlignment: Text.AlignTop
                font.pixelSize: Typography.FontSizeI
                font.family: Typography.FontFamilyE
            }

            Column {
                x: 40
                width: column.width - 80
                topPadding: 40
                bottomPadding: 40
                spacing: 20

                LoginEntry {
                    objectName: "userNameEntry"
                    width: parent.width
                    height: 60
                    backgroundColor: Theme.SurfaceColor
                    textColor: Theme.PrimaryTextColor
                    placeholderText: Localization.Current.UserText
                    placeholderTextColor: Theme.LabelTextColor
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    text: page.vm.UserName
                    onTextEdited: page.vm.UserName = text
                }

                LoginEntry {
                    objectName: "passwordEntry"
                    width: parent.width
                    height: 60
                    backgroundColor: Theme.SurfaceColor
                    textColor: Theme.PrimaryTextColor
                    placeholderText: Localization.Current.PasswordText
                    placeholderTextColor: Theme.LabelTextColor
                    echoMode: TextInput.Password
                    text: page.vm.Password
                    onTextEdited: page.vm.Password = text
                    onAccepted: page.vm.LogInCommand()
                }

                LoginButton {
                    objectName: "logInButton"
                    width: parent.width
                    height: 50
                    text: Localization.Current.LogInText
                    color: ColorDictionary.Accent
                    textColor: Typography.NamedColorA
                    radius: 5
                    onClicked: page.vm.LogInCommand()
                }
            }
        }
    }
}
