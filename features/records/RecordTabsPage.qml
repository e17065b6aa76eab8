import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records
import FieldClient.Toolkit

// The record tabs: the user's kind-one, kind-two and other records in three searchable lists
// over one view model, with the new-record, period-list and upload commands in the toolbar.
// Each time the page becomes the current page the lists reload.
Page {
    id: page

    readonly property RecordTabsViewModel vm: RecordTabsViewModel {}
    readonly property bool current: Navigation.CurrentPage === page
    // The tab titles come from the texts of the language active when the page was built.
    readonly property var texts: Localization.Current
    property Component headerTrailing: Component {
        Row {
            spacing: 0

            Repeater {
                model: [
                    { name: "newRecordButton", icon: RecordConstants.newRecordIcon, run: () => page.vm.NewRecordCommand() },
                    { name: "periodListButton", icon: RecordConstants.periodListIcon, run: () => page.vm.OpenPeriodListCommand() },
                    { name: "uploadButton", icon: RecordConstants.uploadIcon, run: () => page.vm.UploadCommand() }
                ]

                ToolButton {
                    required property var modelData

                    objectName: modelData.name
                    icon.source: modelData.icon
                    icon.color: Typography.NamedColorA
                    display: AbstractButton.IconOnly
                    onClicked: modelData.run()
                    background: Item {
                        implicitWidth: 40
                        implicitHeight: 40
                    }
                }
            }
        }
    }

    title: page.vm.Title
    onCurrentChanged: if (page.current) page.vm.OnAppearing()
    Component.onCompleted: if (page.current) page.vm.OnAppearing()

    background: Rectangle {
        color: Theme.SurfaceColor
    }

    header: TabBar {
        id: bar

        objectName: "recordTabBar"
        background: Rectangle {
            color: Theme.SecondarySurfaceColor
        }

        Repeater {
            model: [
                { name: "kindOneTab", title: page.texts.KindOneTabTitle, icon: RecordConstants.kindOneTabIcon },
                { name: "kindTwoTab", title: page.texts.KindTwoTabTitle, icon: RecordConstants.kindTwoTabIcon },
                { name: "otherTab", title: page.texts.OtherRecordsTabTitle, icon: RecordConstants.otherTabIcon }
            ]

            TabButton {
                id: button

                required property var modelData
                required property int index

                objectName: modelData.name
                text: modelData.title
                icon.source: modelData.icon
                icon.width: 20
                icon.height: 20
                icon.color: bar.currentIndex === button.index ? ColorDictionary.Primary : Theme.LabelTextColor
                display: AbstractButton.TextUnderIcon
                font.family: Typography.FontFamilyB
                font.pixelSize: Typography.FontSizeD
                palette.buttonText: icon.color
                palette.windowText: icon.color
                palette.brightText: icon.color
                background: Rectangle {
                    color: "transparent"

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2
                        visible: bar.currentIndex === button.index
                        color: ColorDictionary.Primary
                    }
                }
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: bar.currentIndex

        RecordTabPage {
            objectName: "kindOneTabPage"
            vm: page.vm
            items: page.vm.KindOneItems
            searchText: page.vm.KindOneSearchText
            openCommand: (rowId) => page.vm.OpenDetailCommand(rowId)
            onSearchEdited: (text) => page.vm.KindOneSearchText = text
        }

        RecordTabPage {
            objectName: "kindTwoTabPage"
            vm: page.vm
            items: page.vm.KindTwoItems
            searchText: page.vm.KindTwoSearchText
            openCommand: (rowId) => page.vm.OpenDetailCommand(rowId)
            onSearchEdited: (text) => page.vm.KindTwoSearchText = text
        }

        RecordTabPage {
            objectName: "otherTabPage"
            vm: page.vm
            items: page.vm.OtherItems
            searchText: page.vm.OtherSearchText
            openCommand: (rowId) => page.vm.OpenEditCommand(rowId)
            removeCommand: (rowId) => page.vm.RemoveCommand(rowId)
            onSearchEdited: (text) => page.vm.OtherSearchText = text
        }
    }
}
