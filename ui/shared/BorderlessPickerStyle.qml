import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The pickers of the record forms. The title takes SecondaryTextColor through placeholderColor.
BorderlessPicker {
    font.family: Typography.FontFamilyC
    titleColor: ColorDictionary.Grey7
    font.pixelSize: Typography.FontSizeA
    Layout.fillWidth: Typography.Fills(Typography.AlignmentE)
    Layout.fillHeight: Typography.Fills(Typography.AlignmentE)
    textColor: Theme.SecondaryTextColor
    placeholderColor: Theme.SecondaryTextColor
    horizontalTextAlignment: Typography.Horizontal(Typography.AlignmentA)
}
