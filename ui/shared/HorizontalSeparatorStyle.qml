import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A full-width line 1 unit high between rows.
SeparatorView {
    color: ColorDictionary.Grey2
    Layout.alignment: Typography.Vertical(Typography.AlignmentA)
    Layout.fillHeight: false
    Layout.preferredHeight: 1
    implicitHeight: 1
}
