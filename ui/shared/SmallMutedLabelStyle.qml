import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A 12-unit subdued text.
Label {
    font.pixelSize: 12
    color: ColorDictionary.Grey7
    Layout.alignment: Typography.Horizontal(Typography.AlignmentB) | Typography.Vertical(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentB)
    verticalAlignment: Typography.Vertical(Typography.AlignmentA)
    font.family: Typography.FontFamilyC
    lineHeight: Typography.LineHeight
    wrapMode: Text.Wrap
}
