import QtQuick
import QtQuick.Layouts

// A rounded card without shadow whose children stack inside its padding.
Rectangle {
    id: card

    property real padding: 20
    default property alias content: column.data

    radius: 15
    implicitWidth: column.implicitWidth + 2 * card.padding
    implicitHeight: column.implicitHeight + 2 * card.padding

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 0
    }
}
