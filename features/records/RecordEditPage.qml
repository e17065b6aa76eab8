import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// The edit form of one record: bindings only; the Lookup5 picker reports to the view model.
RecordFormPage {
    id: page

    readonly property RecordEditViewModel vm: RecordEditViewModel {}

    form: vm

    FormHeading {
        objectName: "firstHeading"
        heading: page.texts.ParentKindText
        // Taken once, when the page is built; the later headings follow the theme.
        Component.onCompleted: color = Theme.TertiaryTextColor
    }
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
}
