import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Toolkit
import FieldClient.Sections

// The breakdown rows the user may see: when they were stored, a search of their item names
// and the list, refreshed by a pull; a tapped row opens its detail page.
Page {
    id: page

    readonly property UserRecordListViewModel vm: UserRecordListViewModel {}

    title: page.vm.Title

    background: Rectangle {
        color: Theme.SurfaceColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: SectionConstants.captionBarHeight
            color: Theme.SecondarySurfaceColor

            HeadingLabelStyle {
                objectName: "updateCaption"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                text: page.vm.UpdateCaption
                color: Theme.LabelTextColor
                horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
            }
        }

        SearchBar {
            textColor: ColorDictionary.Grey6
            text: page.vm.SearchText
            onEdited: (text) => page.vm.SearchText = text
        }

        RefreshListView {
            objectName: "breakdownList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: page.vm.Items
            refreshing: page.vm.IsBusy
            onPulled: page.vm.IsBusy = true
            onRefresh: page.vm.RefreshCommand()
            delegate: BreakdownTile {
                nameRole: "Text5"
                openCommand: page.vm.OpenItemCommand
            }
        }
    }
}
