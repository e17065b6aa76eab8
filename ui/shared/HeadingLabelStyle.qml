import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The top line of list and detail pages.
Label {
    font.pixelSize: Typography.FontSizeB
    color: ColorDictionary.Grey9
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
    font.family: Typography.FontFamilyB
    lineHeight: Typography.LineHeight
    wrapMode: Text.Wrap
}
