import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Records

// The bar over a list with its caption centred at its natural size.
Rectangle {
    id: bar

    property alias text: caption.text

    Layout.fillWidth: true
    Layout.preferredHeight: RecordConstants.captionBarHeight
    color: Theme.SecondarySurfaceColor

    HeadingLabelStyle {
        id: caption

        objectName: "updateCaption"
        anchors.centerIn: parent
        color: Theme.LabelTextColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.NoWrap
    }
}
