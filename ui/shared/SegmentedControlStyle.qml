import QtQuick
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Toolkit

// The segmented controls of the record forms. Its colours are fixed: none follows the theme.
SegmentedControl {
    backgroundColor: Typography.NamedColorA
    tintColor: ColorDictionary.Primary
    selectedTextColor: Typography.NamedColorC
    disabledColor: Typography.NamedColorB
    fontPixelSize: Typography.FontSizeH
}
