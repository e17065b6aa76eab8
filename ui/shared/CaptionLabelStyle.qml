import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// Captions of form and detail rows; the most used label style.
Label {
    font.pixelSize: Typography.FontSizeA
    color: Theme.PrimaryTextColor
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
    font.family: Typography.FontFamilyA
    lineHeight: Typography.LineHeight
    wrapMode: Text.Wrap
}
