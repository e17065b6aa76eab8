import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The search box of the list pages.
BorderlessEntry {
    font.family: Typography.FontFamilyB
    color: ColorDictionary.Grey7
    backgroundColor: Typography.NamedColorD
    font.pixelSize: Typography.FontSizeA
    Layout.alignment: Typography.Vertical(Typography.AlignmentA)
    clearButtonVisibility: 1
    placeholderTextColor: Typography.NamedColorB
}
