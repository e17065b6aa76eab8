import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// The form that creates a record: the parent is picked and TextA typed; the rows a parent fills
// are captioned by what they receive; the parent and Lookup0 captions read the same in every
// language; the rows of sections B and C stay white.
RecordFormPage {
    id: page

    readonly property NewRecordViewModel vm: NewRecordViewModel {}
    readonly property var fixedTexts: Localization.PrimaryTexts

    form: vm
    rows.showTextF: false
    rows.sectionSurface: ColorDictionary.White3

    FormHeading {
        objectName: "firstHeading"
        heading: page.texts.ParentKindText
        // Taken once, when the page is built; the later headings follow the theme.
        Component.onCompleted: color = Theme.TertiaryTextColor
    }
    PickButtonRow {
        objectName: "parentRow"
        caption: page.fixedTexts.ParentCaption
        value: page.vm.ParentText
        buttonText: StringDictionary.RowIconGlyphA
        command: () => page.vm.OpenPickListCommand()
    }
    FormSeparator {}
    CaptionEntryRow {
        objectName: "textARow"
        caption: page.vm.TextACaption
        value: page.vm.TextA
        onEdited: (text) => page.vm.TextA = text
    }
    FormSeparator {}
    CaptionEntryRow {
        objectName: "textBRow"
        caption: page.vm.TextBCaption
        value: page.vm.TextB
        onEdited: (text) => page.vm.TextB = text
    }
    FormSeparator {}
    PickButtonRow {
        objectName: "lookup0Row"
        caption: page.fixedTexts.Lookup0Caption
        value: page.vm.Lookup0Text
        buttonText: StringDictionary.LookupButtonGlyph
        command: () => page.vm.OpenSimplePickListCommand()
    }
    FormSeparator {}
    CaptionEntryRow {
        objectName: "textCRow"
        caption: page.vm.TextCCaption
        value: page.vm.TextC
        maximumLength: RecordConstants.newTextCLength
        inputHints: RecordConstants.newTextCKeyboard
        onEdited: (text) => page.vm.TextC = text
    }
    FormSeparator {}
    CaptionEntryRow {
        objectName: "textDRow"
        caption: page.vm.TextDCaption
        value: page.vm.TextD
        inputHints: RecordConstants.pairedKeyboard
        onEdited: (text) => page.vm.TextD = text
    }
    FormSeparator {}
}
