import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// Values of form and detail rows. ValueLabelStyleEntry is the same style on an entry.
Label {
    color: Theme.SecondaryTextColor
    font.pixelSize: Typography.FontSizeF
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA) | Typography.Vertical(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
    wrapMode: Text.Wrap
}
