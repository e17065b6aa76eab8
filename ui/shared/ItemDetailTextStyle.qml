import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// Side and value texts of list items.
Label {
    font.pixelSize: Typography.FontSizeD
    color: Theme.SecondaryTextColor
    font.family: Typography.FontFamilyB
    verticalAlignment: Typography.Vertical(Typography.AlignmentA)
    lineHeight: Typography.LineHeight
    wrapMode: Text.Wrap
}
