import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// An entry of a whole number of at most 7 characters: digits with an optional leading minus,
// never a group separator, so what is shown is what is stored. Only a text that is a number
// is handed on, and the field is not reformatted while the user types.
ValueLabelStyleEntry {
    id: entry

    property int value

    signal edited(int value)

    function show() {
        if (parseInt(text, 10) !== value)
            text = value
    }

    objectName: "numberEntry"
    maximumLength: RecordConstants.numberLength
    inputMethodHints: RecordConstants.numberKeyboard
    validator: RegularExpressionValidator {
        regularExpression: /-?[0-9]+/
    }
    horizontalAlignment: RecordConstants.valueAlignment
    onValueChanged: show()
    onTextEdited: {
        if (acceptableInput)
            edited(parseInt(text, 10))
    }
    Component.onCompleted: text = value
}
