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

    readonly property real spacing: DashboardConstants.rowSpacing
    readonly property real sideGap: ReportConstants.rowSidePadding
    readonly property real topGap: ReportConstants.rowTopPadding
    readonly property real textHeight: ReportConstants.rowFirstHeight + spacing + ReportConstants.amountRowMiddleHeight
    readonly property real amountWidth: twoAmounts ? ReportConstants.amountColumnWidth
                                                   : DashboardConstants.singleAmountColumnWidth
    readonly property real nameWidth: Math.max(0, width - 2 * sideGap - (twoAmounts ? 2 : 1) * (amountWidth + spacing))

    implicitHeight: topGap + textHeight + spacing + 1

    ItemTitleTextStyle {
        objectName: "amountRowName"
        x: row.sideGap
        y: row.topGap
        width: row.nameWidth
        height: row.textHeight
        text: row.name
        color: Theme.LabelTextColor
        verticalAlignment: Typography.Vertical(Typography.AlignmentA)
    }

    component Amount: ItemDetailTextStyle {
        y: row.topGap
        width: row.amountWidth
        height: row.textHeight
        wrapMode: Text.NoWrap
        clip: true
        font.pixelSize: ReportConstants.valueFontSize
        horizontalAlignment: ReportConstants.valueAlignment
    }

    Amount {
        objectName: "amountRowAmount1"
        x: row.sideGap + row.nameWidth + row.spacing
        text: row.amount1
        color: ColorDictionary.Primary
    }

    Amount {
        objectName: "amountRowAmount2"
        visible: row.twoAmounts
        x: row.sideGap + row.nameWidth + 2 * row.spacing + row.amountWidth
        text: row.amount2
        color: ColorDictionary.Accent
    }

    HorizontalSeparatorStyle {
        x: row.sideGap
        y: row.height - 1
        width: row.width - 2 * row.sideGap
        height: 1
    }
}
