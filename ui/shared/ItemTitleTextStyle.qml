import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The first line of list items: one line, cut at its end.
Label {
    color: Theme.LabelTextColor
    font.pixelSize: Typography.FontSizeG
    font.family: Typography.FontFamilyC
    verticalAlignment: Typography.Vertical(Typography.AlignmentB)
    elide: Text.ElideRight
    maximumLineCount: 1
    lineHeight: Typography.LineHeight
}
