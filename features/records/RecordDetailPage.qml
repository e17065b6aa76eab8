import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// One stored record, read-only: bindings only. Its entries, segments and picker take input
// that stays in the view model.
Page {
    id: page

    readonly property RecordDetailViewModel vm: RecordDetailViewModel {}
    readonly property var texts: Localization.Current
    readonly property url backIcon: RecordConstants.backIcon

    title: page.vm.Title
    background: Rectangle {
        color: Theme.PageBackgroundColor
    }

    ScrollView {
        id: formScrollView

        objectName: "FormScrollView"
        anchors.fill: parent
        contentWidth: availableWidth
        // Nothing is typed or picked before the record lands: its values would replace it.
        enabled: !page.vm.AwaitsRecord

        ColumnLayout {
            objectName: "pageStack"
            width: formScrollView.availableWidth
            spacing: 0

            FormHeading { heading: page.texts.ParentKindText; fontFamily: Typography.FontFamilyA }
            CaptionValueRow { objectName: "parentRow"; caption: page.texts.ParentCaption; value: page.vm.ParentText; columnWidths: RecordConstants.rowColumnsA }
            FormSeparator {}
            CaptionValueRow { objectName: "textARow"; caption: page.texts.TextACaption; value: page.vm.TextA; columnWidths: RecordConstants.rowColumnsA; captionRightMargin: 0 }
            FormSeparator {}
            CaptionValueRow { objectName: "lookup0Row"; caption: page.texts.Lookup0Caption; value: page.vm.Lookup0Text; columnWidths: RecordConstants.rowColumnsA }
            FormSeparator {}
            CaptionValueRow { objectName: "textBRow"; caption: page.texts.TextBCaption; value: page.vm.TextB; columnWidths: RecordConstants.rowColumnsA; captionRightMargin: 0 }
            FormSeparator {}
            CaptionValueRow { objectName: "textCRow"; caption: page.texts.TextCCaption; value: page.vm.TextC; columnWidths: RecordConstants.rowColumnsA; captionRightMargin: 0 }
            FormSeparator {}
            CaptionValueRow { objectName: "textDRow"; caption: page.texts.TextDCaption; value: page.vm.TextD; columnWidths: RecordConstants.rowColumnsA; captionRightMargin: 0 }
            FormSeparator {}
            CaptionValueRow { objectName: "lookup1Row"; caption: RecordConstants.lookup1Caption; value: page.vm.SelectedLookup1Text; columnWidths: RecordConstants.rowColumnsB; captionRightMargin: 0 }
            FormSeparator {}

            FormHeading { heading: page.texts.FormSectionACaption; fontFamily: Typography.FontFamilyA }
            CaptionValueRow {
                objectName: "numberRow"
                caption: RecordConstants.numberCaption
                value: page.vm.NumberText
                columnWidths: Typography.RowColumnsC
                captionColumn: 1
                wrap: true
            }
            FormSeparator {}
            CaptionValueRow {
                objectName: "textFRow"
                caption: RecordConstants.textFCaption
                value: page.vm.TextF
                columnWidths: Typography.RowColumnsC
                captionColumn: 1
                wrap: true
            }
            FormSeparator {}
            SegmentRow {
                objectName: "choiceARow"
                caption: RecordConstants.choiceACaption
                captionWidth: RecordConstants.rowColumnsD[0]
                options: page.vm.ChoiceAOptions
                selectedIndex: page.vm.ChoiceA
                onSelected: (index) => page.vm.ChoiceA = index
            }
            FormSeparator {}
            FormHeading { heading: page.texts.FormSectionBCaption; fontFamily: Typography.FontFamilyA }
            FormSeparator {}
            NumberEntryRow {
                objectName: "numberARow"
                caption: RecordConstants.numberACaption
                captionWidth: RecordConstants.rowColumnsD[0]
                value: page.vm.NumberA
                onEdited: (number) => page.vm.NumberA = number
            }
            FormSeparator {}
            SegmentRow {
                objectName: "choiceBRow"
                caption: RecordConstants.choiceBCaption
                captionWidth: RecordConstants.rowColumnsD[0]
                options: RecordConstants.choiceBOptions
                captionTopMargin: 11
                captionRightMargin: 11
                selectedIndex: page.vm.ChoiceB
                onSelected: (index) => page.vm.ChoiceB = index
            }
            FormSeparator {}
            CaptionValueRow { objectName: "lookup2Row"; caption: page.vm.Lookup2Caption; value: page.vm.SelectedLookup2Text; columnWidths: RecordConstants.rowColumnsB; captionRightMargin: 0 }
            FormSeparator {}
            CaptionValueRow { objectName: "lookup3Row"; caption: page.vm.Lookup3Caption; value: page.vm.SelectedLookup3Text; columnWidths: RecordConstants.rowColumnsB; captionRightMargin: 0 }
            FormSeparator {}
            CaptionValueRow { objectName: "lookup4Row"; caption: RecordConstants.lookup4Caption; value: page.vm.SelectedLookup4Text; columnWidths: RecordConstants.rowColumnsE; captionRightMargin: 0 }
            FormSeparator {}

            ColumnLayout {
                objectName: "sectionA"
                Layout.fillWidth: true
                spacing: 0
                visible: page.vm.ShowSectionA

                CaptionEntryRow {
                    objectName: "noteRow"
                    caption: RecordConstants.noteCaption
                    captionWidth: Typography.RowColumnsC[1]
                    value: page.vm.NoteText
                    onEdited: (text) => page.vm.NoteText = text
                }
                FormSeparator {}
            }
            FormHeading { heading: page.texts.EntriesCaption; fontFamily: Typography.FontFamilyA }
            CommandTileRow {
                objectName: "entriesTile"
                caption: page.texts.EntriesTitle
                command: () => page.vm.OpenEntriesCommand()
            }
            FormSeparator {}
            FormHeading { heading: page.texts.FormSectionCCaption; fontFamily: Typography.FontFamilyA }
            CaptionValueRow { objectName: "lookup5Row"; caption: RecordConstants.lookup5Caption; value: page.vm.SelectedLookup5Text; columnWidths: RecordConstants.rowColumnsF; captionRightMargin: 0 }
            FormSeparator {}
            ColumnLayout {
                objectName: "sectionB1"
                Layout.fillWidth: true
                spacing: 0
                visible: page.vm.ShowSectionB

                PickerRow {
                    objectName: "lookup6Row"
                    caption: RecordConstants.lookup6Caption
                    captionWidth: Typography.RowColumnsC[1]
                    title: ""
                    placeholderText: RecordConstants.pickerPrompt
                    model: page.vm.Lookup6Items
                    selectedIndex: page.vm.SelectedLookup6Index
                    onActivated: (index) => page.vm.SelectedLookup6Index = index
                }
                FormSeparator {}
            }
            ColumnLayout {
                objectName: "sectionB2"
                Layout.fillWidth: true
                spacing: 0
                visible: page.vm.ShowSectionB

                NumberEntryRow {
                    objectName: "numberBRow"
                    caption: RecordConstants.numberBCaption
                    captionWidth: Typography.RowColumnsC[1]
                    value: page.vm.NumberB
                    onEdited: (number) => page.vm.NumberB = number
                }
                FormSeparator {}
            }
            ColumnLayout {
                objectName: "sectionC"
                Layout.fillWidth: true
                spacing: 0
                visible: page.vm.ShowSectionC

                CaptionValueRow {
                    objectName: "textGRow"
                    caption: RecordConstants.textGCaption
                    value: page.vm.TextG
                    columnWidths: Typography.RowColumnsC
                    captionColumn: 1
                    wrap: true
                }
            }
        }
    }
    RecordBusyIndicator {
        running: page.vm.AwaitsRecord
    }
}
