import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The second line of list items: one line, cut at its end.
Label {
    font.pixelSize: 12
    color: Theme.SecondaryTextColor
    font.family: Typography.FontFamilyB
    verticalAlignment: Typography.Vertical(Typography.AlignmentB)
    elide: Text.ElideRight
    maximumLineCount: 1
    lineHeight: Typography.LineHeight
}
