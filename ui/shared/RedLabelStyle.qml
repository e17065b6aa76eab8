import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A warning glyph or text in red at the end of its row.
Label {
    Layout.leftMargin: 15
    Layout.rightMargin: 15
    font.family: Typography.FontFamilyD
    font.pixelSize: Typography.FontSizeF
    Layout.alignment: Typography.Horizontal(Typography.AlignmentD) | Typography.Vertical(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentC)
    color: ColorDictionary.Red
    wrapMode: Text.Wrap
}
