import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A glyph label: ValueLabelStyle in the glyph font (row icons, tile arrows).
Label {
    color: Theme.SecondaryTextColor
    font.pixelSize: Typography.FontSizeF
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA) | Typography.Vertical(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
    font.family: Typography.FontFamilyD
    wrapMode: Text.Wrap
}
