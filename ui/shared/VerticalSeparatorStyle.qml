import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A short vertical line, 1 x 12.
SeparatorView {
    Layout.fillWidth: false
    Layout.fillHeight: false
    Layout.preferredWidth: 1
    Layout.preferredHeight: Typography.HeadingFontSize
    implicitWidth: 1
    implicitHeight: Typography.HeadingFontSize
    color: ColorDictionary.Grey7
    Layout.alignment: Typography.Vertical(Typography.AlignmentA)
}
