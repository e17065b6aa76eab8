import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A small information card: a caption and a fixed text.
SummaryCard {
    id: card

    property string caption
    property string note
    property color textColor

    padding: 10
    Layout.fillWidth: true

    // Both texts keep to the card's cell: cut at their end, never widening the column.
    Label {
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        text: card.caption
        color: card.textColor
        font.pixelSize: SummaryConstants.infoCaptionFontSize
        elide: Text.ElideRight
    }
    Label {
        objectName: "infoNote"
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        text: card.note
        color: card.textColor
        font.pixelSize: SummaryConstants.infoTextFontSize
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
