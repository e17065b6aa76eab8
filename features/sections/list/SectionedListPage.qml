import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Sections

// One unit's count rows of the report period, one kind per section, with a close button.
// Shown over the shell.
Page {
    id: page

    readonly property SectionedListViewModel vm: SectionedListViewModel {}
    property bool presentedModally: true

    background: Rectangle {
        color: Theme.SurfaceColor
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: SectionConstants.listTopMargin
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: SectionConstants.detailBarHeight
            color: Theme.SecondarySurfaceColor

            HeadingLabelStyle {
                objectName: "listTitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                text: page.vm.Title
                color: Theme.LabelTextColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: selector.implicitHeight + SectionConstants.listSelectorTopPadding
                                    + ReportConstants.selectorBottomPadding
            color: Theme.SecondarySurfaceColor

            SectionSelector {
                id: selector

                objectName: "sectionSelector"
                anchors {
                    fill: parent
                    leftMargin: ReportConstants.selectorLeftPadding
                    topMargin: SectionConstants.listSelectorTopPadding
                    bottomMargin: ReportConstants.selectorBottomPadding
                }
                items: page.vm.Sections
                textColor: Theme.LabelTextColor
                selectedTextColor: ColorDictionary.Primary
                selectedBarColor: ColorDictionary.Primary
                onSelectionChanged: (text) => { if (text !== null && text !== undefined) page.vm.OnSectionChanged(text) }
            }
        }

        // The column captions, in the rows' own columns.
        RowLayout {
            objectName: "listHeader"
            Layout.fillWidth: true
            Layout.leftMargin: ReportConstants.rowSidePadding
            Layout.rightMargin: ReportConstants.rowSidePadding
            Layout.topMargin: SectionConstants.listHeaderTopPadding
            Layout.fillHeight: false
            Layout.preferredHeight: ReportConstants.rowFirstHeight + 1
            spacing: SectionConstants.listColumnSpacing

            Repeater {
                model: page.vm.HeaderCaptions

                ItemTitleTextStyle {
                    required property string modelData
                    required property int index

                    objectName: "headerCaption" + index
                    Layout.fillWidth: index === 0
                    Layout.preferredWidth: index === 0 ? 0 : ReportConstants.amountColumnWidth
                    Layout.fillHeight: true
                    text: modelData
                    color: Theme.LabelTextColor
                    horizontalAlignment: index === 0 ? Text.AlignLeft : ReportConstants.valueAlignment
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }

        HorizontalSeparatorStyle {
            Layout.fillWidth: true
        }

        ListView {
            objectName: "kindOneList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.vm.IsKindOneVisible
            clip: true
            model: page.vm.KindOneItems
            delegate: CountTile {}
        }

        ListView {
            objectName: "kindTwoList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.vm.IsKindTwoVisible
            clip: true
            model: page.vm.KindTwoItems
            delegate: CountTile {}
        }

        RoundedButtonStyle {
            objectName: "closeButton"
            Layout.topMargin: 24
            Layout.bottomMargin: 32
            Layout.preferredWidth: SectionConstants.closeButtonWidth
            backgroundColor: ColorDictionary.Accent
            text: page.vm.CloseText
            onClicked: page.vm.CloseCommand()
        }
    }
}
