import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// Header and caption labels of the dashboards; the page sets the colour.
Label {
    font.pixelSize: Typography.FontSizeC
    Layout.alignment: Typography.Horizontal(Typography.AlignmentA)
    horizontalAlignment: Typography.Horizontal(Typography.AlignmentA)
    font.family: Typography.FontFamilyA
    wrapMode: Text.Wrap
}
