import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The full-width action button of detail and account pages: 40 high, fully rounded.
AppButton {
    textColor: ColorDictionary.White2
    font.family: Typography.FontFamilyA
    borderWidth: 0
    font.pixelSize: Typography.FontSizeA
    implicitHeight: 40
    cornerRadius: 20
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA) | Typography.Vertical(Typography.AlignmentA)
}
