import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// Smaller dashboard texts (update strip, panel captions); the page sets the colour.
Label {
    font.pixelSize: Typography.FontSizeD
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
    font.family: Typography.FontFamilyC
    wrapMode: Text.Wrap
}
