import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The first page while nobody is signed in: logo band, the application's name, user name,
// password and the log-in button.
Page {
    id: page

    readonly property LoginViewModel vm: LoginViewModel {}

    background: Rectangle {
        color: Theme.SurfaceColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScrollView {
            id: scroll

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: scroll.availableWidth
                spacing: 0

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 250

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
                        source: "images/logo.svg"
                        sourceSize: Qt.size(480, 240)
                        fillMode: Image.PreserveAspectFit
                    }
                }

                Label {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 30
                    text: "Tarvix"
                    color: Theme.LabelTextColor
                    verticalAlignment: Text.AlignTop
                    font.pixelSize: Typography.FontSizeI
                    font.family: Typography.FontFamilyE
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: 40
                    spacing: 20

                    BorderlessEntry {
                        objectName: "userNameEntry"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 60
                        backgroundColor: Theme.SurfaceColor
                        placeholderText: Localization.Current.UserText
                        placeholderTextColor: Theme.LabelTextColor
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        text: page.vm.UserName
                        onTextEdited: page.vm.UserName = text
                    }

                    BorderlessEntry {
                        objectName: "passwordEntry"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 60
                        backgroundColor: Theme.SurfaceColor
                        placeholderText: Localization.Current.PasswordText
                        placeholderTextColor: Theme.LabelTextColor
                        echoMode: TextInput.Password
                        text: page.vm.Password
                        onTextEdited: page.vm.Password = text
                        onAccepted: page.vm.LogInCommand()
                    }

                    AppButton {
                        objectName: "logInButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 50
                        text: Localization.Current.LogInText
                        backgroundColor: ColorDictionary.Accent
                        textColor: Typography.NamedColorA
                        cornerRadius: 5
                        onClicked: page.vm.LogInCommand()
                    }
                }
            }
        }
    }
}
