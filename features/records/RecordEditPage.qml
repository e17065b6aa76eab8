import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// The edit form of one record: bindings only; the Lookup5 picker reports to the view model.
Page {
    id: page

    readonly property RecordEditViewModel vm: RecordEditViewModel {}
    readonly property var texts: Localization.Current
    readonly property url backIcon: RecordConstants.backIcon
    property Component headerTrailing: Component {
        ToolButton {
            objectName: "saveButton"
            icon.source: RecordConstants.saveIcon
            icon.color: Typography.NamedColorA
            display: AbstractButton.IconOnly
            onClicked: page.vm.SaveCommand()
            background: Item {
                implicitWidth: 40
                implicitHeight: 40
            }
        }
    }

    title: page.vm.Title
    background: Rectangle {
        color: Theme.PageBackgroundColor
    }

    ScrollView {
        id: formScrollView

        objectName: "FormScrollView"
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: formScrollView.availableWidth
            spacing: 0

            FormHeading { heading: page.texts.ParentKindText }
            CaptionValueRow { objectName: "parentRow"; caption: page.texts.ParentCaption; value: page.vm.ParentText }
            FormSeparator {}
            CaptionValueRow { objectName: "textARow"; caption: page.texts.TextACaption; value: page.vm.TextA; captionRightMargin: 0 }
            FormSeparator {}
            CaptionEntryRow {
                objectName: "textBRow"
                caption: page.texts.TextBCaption
                value: page.vm.TextB
                onEdited: (text) => page.vm.TextB = text
            }
            FormSeparator {}
            PickButtonRow {
                objectName: "lookup0Row"
                caption: page.texts.Lookup0Caption
                value: page.vm.Lookup0Text
                buttonText: StringDictionary.LookupButtonGlyph
                command: () => page.vm.OpenSimplePickListCommand()
            }
            FormSeparator {}
            CaptionEntryRow {
                objectName: "textCRow"
                caption: page.texts.TextCCaption
                value: page.vm.TextC
                inputHints: RecordConstants.pairedKeyboard
                onEdited: (text) => page.vm.TextC = text
            }
            FormSeparator {}
            CaptionEntryRow {
                objectName: "textDRow"
                caption: page.texts.TextDCaption
                value: page.vm.TextD
                inputHints: RecordConstants.pairedKeyboard
                onEdited: (text) => page.vm.TextD = text
            }
            FormSeparator {}
            PickerRow {
                objectName: "lookup1Row"
                caption: RecordConstants.lookup1Caption
                model: page.vm.Lookup1Items
                selectedIndex: page.vm.SelectedLookup1Index
                onActivated: (index) => page.vm.SelectedLookup1Index = index
            }
            FormSeparator {}
            FormHeading { heading: page.texts.FormSectionACaption }
            CaptionValueRow { objectName: "numberRow"; caption: RecordConstants.numberCaption; value: page.vm.NumberText; wrap: true }
            FormSeparator {}
            CaptionValueRow { objectName: "textFRow"; caption: RecordConstants.textFCaption; value: page.vm.TextF; wrap: true }
            FormSeparator {}
            SegmentRow {
                objectName: "choiceARow"
                caption: RecordConstants.choiceACaption
                options: RecordConstants.choiceAOptions
                selectedIndex: page.vm.ChoiceA
                onSelected: (index) => page.vm.ChoiceA = index
            }
            FormSeparator {}
            FormHeading { heading: page.texts.FormSectionBCaption }
            FormSeparator {}
            NumberEntryRow {
                objectName: "numberARow"
                caption: RecordConstants.numberACaption
                value: page.vm.NumberA
                onEdited: (number) => page.vm.NumberA = number
            }
            FormSeparator {}
            SegmentRow {
                objectName: "choiceBRow"
                caption: RecordConstants.choiceBCaption
                options: RecordConstants.choiceBOptions
                captionTopMargin: 11
                captionRightMargin: 11
                selectedIndex: page.vm.ChoiceB
                onSelected: (index) => page.vm.ChoiceB = index
            }
            FormSeparator {}
            PickerRow {
                objectName: "lookup2Row"
                caption: RecordConstants.lookup2Caption
                model: page.vm.Lookup2Subset
                selectedIndex: page.vm.SelectedLookup2Index
                onActivated: (index) => page.vm.SelectedLookup2Index = index
            }
            FormSeparator {}
            PickerRow {
                objectName: "lookup3Row"
                caption: RecordConstants.lookup3Caption
                model: page.vm.Lookup3Items
                textRole: "Label"
                selectedIndex: page.vm.SelectedLookup3Index
                onActivated: (index) => page.vm.SelectedLookup3Index = index
            }
            FormSeparator {}
            PickerRow {
                objectName: "lookup4Row"
                caption: RecordConstants.lookup4Caption
                model: page.vm.Lookup4Items
                selectedIndex: page.vm.SelectedLookup4Index
                onActivated: (index) => page.vm.SelectedLookup4Index = index
            }
            FormSeparator {}
            ColumnLayout {
                objectName: "sectionA"
                Layout.fillWidth: true
                spacing: 0
                visible: page.vm.ShowSectionA

                CaptionEntryRow {
                    objectName: "noteRow"
                    caption: RecordConstants.noteCaption
                    value: page.vm.NoteText
                    onEdited: (text) => page.vm.NoteText = text
                }
                FormSeparator {}
            }
            FormHeading { heading: page.texts.EntriesTitle }
            CommandTileRow {
                objectName: "entriesTile"
                caption: page.texts.EntriesCaption
                command: () => page.vm.OpenEntriesCommand()
            }
            FormSeparator {}
            FormHeading { heading: page.texts.FormSectionCCaption }
            PickerRow {
                id: lookup5Row

                objectName: "lookup5Row"
                caption: RecordConstants.lookup5Caption
                model: page.vm.Lookup5Items
                selectedIndex: page.vm.SelectedLookup5Index
                onShownSelectionChanged: (index) => page.vm.OnSelectionChanged(index, lookup5Row.picker, formScrollView)
            }
            FormSeparator {}
            ColumnLayout {
                objectName: "sectionB"
                Layout.fillWidth: true
                spacing: 0
                visible: page.vm.ShowSectionB

                PickerRow {
                    objectName: "lookup6Row"
                    caption: RecordConstants.lookup6Caption
                    model: page.vm.Lookup6Items
                    selectedIndex: page.vm.SelectedLookup6Index
                    onActivated: (index) => page.vm.SelectedLookup6Index = index
                }
                FormSeparator {}
                NumberEntryRow {
                    objectName: "numberBRow"
                    caption: RecordConstants.numberBCaption
                    value: page.vm.NumberB
                    onEdited: (number) => page.vm.NumberB = number
                }
                FormSeparator {}
            }
            CaptionValueRow {
                objectName: "sectionC"
                visible: page.vm.ShowSectionC
                caption: RecordConstants.textGCaption
                value: page.vm.TextG
                wrap: true
            }
        }
    }

}
