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
    Layout.preferredHeight: 12
    implicitWidth: 1
    implicitHeight: 12
    color: ColorDictionary.Grey7
    Layout.alignment: Typography.Vertical(Typography.AlignmentA)
}
