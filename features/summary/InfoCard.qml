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

    Label {
        Layout.fillWidth: true
        text: card.caption
        color: card.textColor
        font.pixelSize: SummaryConstants.infoCaptionFontSize
        elide: Text.ElideRight
    }
    Label {
        Layout.fillWidth: true
        text: card.note
        color: card.textColor
        font.pixelSize: SummaryConstants.infoTextFontSize
        wrapMode: Text.Wrap
    }
}
