import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// The rows both record forms share, from the first lookup to the end of the form. The Lookup5
// picker reports every settled change of what it shows to the view model with the form's
// scroll view.
ColumnLayout {
    id: rows

    required property RecordFormViewModel vm
    required property Item scrollView
    required property var texts
    // The edit form shows the record's date under its number; the new form does not.
    property bool showTextF: true
    // Background of the rows of sections B and C.
    property color sectionSurface: Theme.CardSurfaceColor
    readonly property alias lookup5Picker: lookup5Row.picker

    Layout.fillWidth: true
    spacing: 0

    PickerRow {
        objectName: "lookup1Row"
        caption: RecordConstants.lookup1Caption
        model: rows.vm.Lookup1Items
        selectedIndex: rows.vm.SelectedLookup1Index
        onActivated: (index) => rows.vm.SelectedLookup1Index = index
        // Taken once, as the Lookup2 and Lookup3 tiles do; the other tiles follow the theme.
        Component.onCompleted: color = Theme.CardSurfaceColor
    }
    FormSeparator {}
    FormHeading { heading: rows.texts.FormSectionACaption }
    TileValueRow { objectName: "numberRow"; caption: RecordConstants.numberCaption; value: rows.vm.NumberText }
    FormSeparator {}
    TileValueRow {
        objectName: "textFRow"
        visible: rows.showTextF
        caption: RecordConstants.textFCaption
        value: rows.vm.TextF
    }
    FormSeparator { visible: rows.showTextF }
    SegmentRow {
        objectName: "choiceARow"
        caption: RecordConstants.choiceACaption
        options: rows.vm.ChoiceAOptions
        selectedIndex: rows.vm.ChoiceA
        onSelected: (index) => rows.vm.ChoiceA = index
    }
    FormSeparator {}
    FormHeading { heading: rows.texts.FormSectionBCaption }
    FormSeparator {}
    NumberEntryRow {
        objectName: "numberARow"
        caption: RecordConstants.numberACaption
        value: rows.vm.NumberA
        onEdited: (number) => rows.vm.NumberA = number
    }
    FormSeparator {}
    SegmentRow {
        objectName: "choiceBRow"
        caption: RecordConstants.choiceBCaption
        options: RecordConstants.choiceBOptions
        captionTopMargin: 11
        captionRightMargin: 11
        selectedIndex: rows.vm.ChoiceB
        onSelected: (index) => rows.vm.ChoiceB = index
    }
    FormSeparator {}
    PickerRow {
        objectName: "lookup2Row"
        caption: rows.vm.Lookup2Caption
        model: rows.vm.Lookup2Subset
        selectedIndex: rows.vm.SelectedLookup2Index
        onActivated: (index) => rows.vm.SelectedLookup2Index = index
        Component.onCompleted: color = Theme.CardSurfaceColor
    }
    FormSeparator {}
    PickerRow {
        objectName: "lookup3Row"
        caption: rows.vm.Lookup3Caption
        model: rows.vm.Lookup3Items
        textRole: "Label"
        selectedIndex: rows.vm.SelectedLookup3Index
        onActivated: (index) => rows.vm.SelectedLookup3Index = index
        Component.onCompleted: color = Theme.CardSurfaceColor
    }
    FormSeparator {}
    PickerRow {
        objectName: "lookup4Row"
        caption: RecordConstants.lookup4Caption
        model: rows.vm.Lookup4Items
        selectedIndex: rows.vm.SelectedLookup4Index
        onActivated: (index) => rows.vm.SelectedLookup4Index = index
    }
    FormSeparator {}
    ColumnLayout {
        objectName: "sectionA"
        Layout.fillWidth: true
        spacing: 0
        visible: rows.vm.ShowSectionA

        CaptionEntryRow {
            objectName: "noteRow"
            caption: RecordConstants.noteCaption
            value: rows.vm.NoteText
            onEdited: (text) => rows.vm.NoteText = text
        }
        FormSeparator {}
    }
    FormHeading { objectName: "entriesHeading"; heading: rows.texts.EntriesCaption }
    CommandTileRow {
        objectName: "entriesTile"
        caption: rows.texts.EntriesTitle
        command: () => rows.vm.OpenEntriesCommand()
    }
    FormSeparator {}
    FormHeading { heading: rows.texts.FormSectionCCaption }
    PickerRow {
        id: lookup5Row

        objectName: "lookup5Row"
        caption: RecordConstants.lookup5Caption
        model: rows.vm.Lookup5Items
        selectedIndex: rows.vm.SelectedLookup5Index
        onShownSelectionChanged: (index) => rows.vm.OnSelectionChanged(index, lookup5Row.picker, rows.scrollView)
    }
    FormSeparator {}
    ColumnLayout {
        objectName: "sectionB"
        Layout.fillWidth: true
        spacing: 0
        visible: rows.vm.ShowSectionB

        PickerRow {
            objectName: "lookup6Row"
            caption: RecordConstants.lookup6Caption
            model: rows.vm.Lookup6Items
            selectedIndex: rows.vm.SelectedLookup6Index
            surface: rows.sectionSurface
            onActivated: (index) => rows.vm.SelectedLookup6Index = index
        }
        FormSeparator {}
        NumberEntryRow {
            objectName: "numberBRow"
            caption: RecordConstants.numberBCaption
            value: rows.vm.NumberB
            surface: rows.sectionSurface
            onEdited: (number) => rows.vm.NumberB = number
        }
        FormSeparator {}
    }
    TileValueRow {
        objectName: "sectionC"
        visible: rows.vm.ShowSectionC
        caption: RecordConstants.textGCaption
        value: rows.vm.TextG
        surface: rows.sectionSurface
    }
}
