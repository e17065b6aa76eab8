import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A 40 x 40 button showing one glyph (text: StringDictionary.AddEntryGlyph).
AppButton {
    textColor: ColorDictionary.Grey6
    backgroundColor: Typography.NamedColorD
    font.family: Typography.FontFamilyD
    font.pixelSize: Typography.FontSizeF
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA) | Typography.Vertical(Typography.AlignmentA)
    implicitHeight: 40
    implicitWidth: 40
    padding: 0
}
