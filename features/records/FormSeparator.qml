import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The line between two rows of a record form.
HorizontalSeparatorStyle {
    Layout.fillWidth: true
}
