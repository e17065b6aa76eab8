import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A small subdued text.
Label {
    font.pixelSize: Typography.FontSizeE
    color: ColorDictionary.Grey7
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
    font.family: Typography.FontFamilyC
    lineHeight: Typography.LineHeight
    wrapMode: Text.Wrap
}
