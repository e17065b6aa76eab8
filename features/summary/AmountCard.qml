import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// One of the month's amounts: its caption, the amount and the day the totals were stored.
SummaryCard {
    id: card

    property string caption
    property string amount
    property string date
    property string name

    objectName: card.name + "Card"
    Label {
        objectName: card.name + "Caption"
        Layout.fillWidth: true
        text: card.caption
        color: SummaryConstants.cardTextColor
        font.pixelSize: Typography.FontSizeF
        horizontalAlignment: Typography.Horizontal(Typography.AlignmentB)
        elide: Text.ElideRight
    }
    Label {
        objectName: card.name + "Amount"
        Layout.fillWidth: true
        Layout.topMargin: 10
        text: card.amount
        color: SummaryConstants.cardTextColor
        font.pixelSize: SummaryConstants.amountFontSize
        // At its size unless the figure would not fit whole; then it shrinks to the card.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: SummaryConstants.detailFontSize
        horizontalAlignment: Typography.Horizontal(Typography.AlignmentB)
    }
    Label {
        objectName: card.name + "Date"
        Layout.fillWidth: true
        Layout.topMargin: -5
        Layout.bottomMargin: 10
        text: card.date
        color: SummaryConstants.cardTextColor
        font.pixelSize: SummaryConstants.detailFontSize
        horizontalAlignment: Typography.Horizontal(Typography.AlignmentB)
    }
}
