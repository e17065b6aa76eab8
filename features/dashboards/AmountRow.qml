import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Dashboards

// One amount row of a level list: the name over two rows, one amount (level 4) or two, and a
// divider. Display only; the texts arrive formatted.
Item {
    id: row

    property string name
    property string amount1
    property string amount2
    property bool twoAmounts: true

    // The toolkit's default cell spacing, which the row keeps.
    readonly property real spacing: 6
    readonly property real textHeight: 20 + spacing + ReportConstants.amountRowMiddleHeight
    readonly property real amountWidth: twoAmounts ? ReportConstants.amountColumnWidth
                                                   : DashboardConstants.singleAmountColumnWidth
    readonly property real nameWidth: Math.max(0, width - 20 - (twoAmounts ? 2 : 1) * (amountWidth + spacing))

    implicitHeight: 8 + textHeight + spacing + 1

    ItemTitleTextStyle {
        objectName: "amountRowName"
        x: 10
        y: 8
        width: row.nameWidth
        height: row.textHeight
        text: row.name
        color: Theme.LabelTextColor
        verticalAlignment: Typography.Vertical(Typography.AlignmentA)
    }

    component Amount: ItemDetailTextStyle {
        y: 8
        width: row.amountWidth
        height: row.textHeight
        wrapMode: Text.NoWrap
        clip: true
        font.pixelSize: ReportConstants.valueFontSize
        horizontalAlignment: ReportConstants.valueAlignment
    }

    Amount {
        objectName: "amountRowAmount1"
        x: 10 + row.nameWidth + row.spacing
        text: row.amount1
        color: ColorDictionary.Primary
    }

    Amount {
        objectName: "amountRowAmount2"
        visible: row.twoAmounts
        x: 10 + row.nameWidth + 2 * row.spacing + row.amountWidth
        text: row.amount2
        color: ColorDictionary.Accent
    }

    HorizontalSeparatorStyle {
        x: 10
        y: row.height - 1
        width: row.width - 20
        height: 1
    }
}
