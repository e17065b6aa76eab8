import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// ValueLabelStyle applied to an entry: the editable values of the record forms.
BorderlessEntry {
    color: Theme.SecondaryTextColor
    font.pixelSize: Typography.FontSizeF
    // The text starts where the value labels' text does (the entry's own inset is 4).
    leftPadding: 0
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA) | Typography.Vertical(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
}
