import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Toolkit
import FieldClient.Summary

// The first section: who is signed in, this month's totals on coloured cards and the footer.
// A pull refreshes the totals; the toolbar icon opens the account page.
Page {
    id: page

    readonly property MonthSummaryViewModel vm: MonthSummaryViewModel {}
    readonly property var texts: Localization.Current
    readonly property bool current: Navigation.CurrentPage === page
    property Component headerTitle: Component {
        Label {
            objectName: "summaryTitle"
            text: SummaryConstants.appName
            // The named title colour reads on the light bar only; the dark bar takes white.
            color: App.AppearanceColor.hslLightness < 0.3 ? SummaryConstants.cardTextColor : SummaryConstants.titleTextColor
            font.pixelSize: SummaryConstants.titleFontSize
            font.family: Typography.FontFamilyE
        }
    }
    property Component headerTrailing: Component {
        ToolButton {
            objectName: "accountButton"
            icon.source: SummaryConstants.accountToolbarIcon
            icon.color: Typography.NamedColorA
            display: AbstractButton.IconOnly
            onClicked: page.vm.OpenAccountCommand()
            background: Item {
                implicitWidth: 40
                implicitHeight: 40
            }
        }
    }

    title: page.vm.Title
    onCurrentChanged: if (page.current) page.vm.OnAppearing()
    background: Rectangle {
        color: Theme.SurfaceColor
    }

    RefreshScrollView {
        objectName: "summaryScroll"
        anchors.fill: parent
        refreshing: page.vm.IsBusy
        onPulled: page.vm.IsBusy = true
        onRefresh: page.vm.RefreshCommand()

        ColumnLayout {
            width: parent.width
            spacing: 0

            ColumnLayout {
                objectName: "cardStack"
                Layout.fillWidth: true
                Layout.leftMargin: 5
                Layout.rightMargin: 5
                spacing: 0

                SummaryCard {
                    objectName: "identityCard"
                    Layout.fillWidth: true
                    Layout.margins: 20
                    padding: 0
                    color: SummaryConstants.identityCardColor

                    Label {
                        objectName: "userLabel"
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.topMargin: 5
                        Layout.rightMargin: 20
                        text: page.vm.UserName
                        color: SummaryConstants.titleTextColor
                        font.pixelSize: SummaryConstants.titleFontSize
                        horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "roleLabel"
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.topMargin: 6
                        Layout.rightMargin: 20
                        Layout.bottomMargin: 14
                        text: page.vm.UserRole
                        color: SummaryConstants.titleTextColor
                        font.pixelSize: Typography.FontSizeA
                        horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
                        elide: Text.ElideRight
                    }
                }

                GridLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 20
                    columns: 2
                    rowSpacing: 0
                    columnSpacing: 0

                    AmountCard {
                        name: "amount1"
                        Layout.preferredWidth: SummaryConstants.cardGridLength
                        Layout.preferredHeight: SummaryConstants.cardGridLength
                        Layout.rightMargin: 5
                        color: SummaryConstants.amount1CardColor
                        caption: page.texts.MonthAmount1Caption
                        amount: page.vm.Amount1Text
                        date: page.vm.DateCaption
                    }
                    AmountCard {
                        name: "amount2"
                        Layout.preferredWidth: SummaryConstants.cardGridLength
                        Layout.preferredHeight: SummaryConstants.cardGridLength
                        Layout.leftMargin: 5
                        radius: 20
                        color: SummaryConstants.amount2CardColor
                        caption: page.texts.MonthAmount2Caption
                        amount: page.vm.Amount2Text
                        date: page.vm.DateCaption
                    }
                }

                GridLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 20
                    columns: 2
                    rowSpacing: 0
                    columnSpacing: 0

                    SummaryCard {
                        objectName: "amount3Card"
                        Layout.preferredWidth: SummaryConstants.cardGridLength
                        Layout.preferredHeight: SummaryConstants.cardGridLength
                        Layout.rightMargin: 5
                        color: SummaryConstants.amount3CardColor

                        Label {
                            Layout.fillHeight: true
                            text: page.texts.MonthAmount3Caption
                            color: SummaryConstants.cardTextColor
                            font.pixelSize: Typography.FontSizeF
                            verticalAlignment: Text.AlignTop
                        }
                        Label {
                            objectName: "amount3Amount"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            text: page.vm.Amount3Text
                            color: SummaryConstants.cardTextColor
                            font.pixelSize: SummaryConstants.amount3FontSize
                            font.bold: SummaryConstants.amount3Bold
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: SummaryConstants.detailFontSize
                            horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
                            verticalAlignment: Typography.Vertical(Typography.AlignmentA)
                        }
                        Label {
                            objectName: "amount3Date"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            text: page.vm.DateCaption
                            color: SummaryConstants.cardTextColor
                            font.pixelSize: SummaryConstants.detailFontSize
                            horizontalAlignment: Typography.Horizontal(Typography.AlignmentB)
                            verticalAlignment: Typography.Vertical(Typography.AlignmentA)
                        }
                    }
                    ColumnLayout {
                        objectName: "infoHolder"
                        Layout.preferredWidth: SummaryConstants.cardGridLength
                        Layout.maximumWidth: SummaryConstants.cardGridLength
                        Layout.preferredHeight: SummaryConstants.cardGridLength
                        Layout.leftMargin: 4
                        spacing: 0

                        InfoCard {
                            Layout.leftMargin: 5
                            Layout.topMargin: 8
                            Layout.rightMargin: 5
                            Layout.bottomMargin: 8
                            color: SummaryConstants.greenCardColor
                            textColor: SummaryConstants.titleTextColor
                            caption: page.texts.MonthInfoCaption
                            note: SummaryConstants.infoTextA
                        }
                        InfoCard {
                            Layout.margins: 5
                            color: ColorDictionary.Primary
                            textColor: SummaryConstants.cardTextColor
                            caption: page.texts.MonthInfoCaption
                            note: SummaryConstants.infoTextB
                        }
                    }
                }
            }

            Label {
                objectName: "footerLabel"
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                text: page.vm.Heading
                color: ColorDictionary.Grey6
                font.pixelSize: Typography.HeadingFontSize
                font.family: Typography.FontFamilyE
                horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
            }
        }
    }
}
