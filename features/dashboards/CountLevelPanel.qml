import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Charts
import FieldClient.Shared
import FieldClient.Dashboards

// One level of the count dashboard: period header, the value scale beside the scrolling bar
// chart, totals and chosen unit captions, the update strip and the level's rows.
ColumnLayout {
    id: panel

    property var vm: null
    property int level: 0
    property string nameRole: ""
    property string periodText: ""
    property string totalsText: ""
    property string unitText: ""
    property bool hasUnitCaption: true
    property string updateText: ""
    property var chart: null
    property var scaleChart: null
    property int chartWidth: 0
    property var rows: null
    property int listHeight: 0

    component CaptionBox: Rectangle {
        property alias text: label.text
        property alias labelName: label.objectName

        Layout.fillWidth: true
        color: Theme.SecondarySurfaceColor

        DashboardCaptionLabelStyle {
            id: label

            x: 0.5 * (parent.width - width)
            y: 0.5 * (parent.height - height)
            color: Theme.LabelTextColor
            font.pixelSize: DashboardConstants.captionFontSize
            lineHeight: DashboardConstants.captionLineHeight
            wrapMode: Text.NoWrap
        }
    }

    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: DashboardConstants.headerHeight
        Layout.leftMargin: DashboardConstants.headerMargin
        Layout.rightMargin: DashboardConstants.headerMargin
        Layout.topMargin: DashboardConstants.headerTopMargin
        color: Theme.SecondarySurfaceColor

        DashboardCaptionLabelStyle {
            objectName: "periodLabel"
            x: 0.5 * (parent.width - width)
            y: 0.5 * (parent.height - height)
            color: Theme.LabelTextColor
            lineHeight: DashboardConstants.captionLineHeight
            wrapMode: Text.NoWrap
            text: panel.periodText
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: DashboardConstants.chartHeight
        spacing: 0

        ChartView {
            objectName: "scaleChartView"
            Layout.preferredWidth: DashboardConstants.scaleWidth
            Layout.preferredHeight: DashboardConstants.chartHeight
            chart: panel.scaleChart
        }
        ScrollingChartView {
            objectName: "scrollingChartView"
            Layout.fillWidth: true
            Layout.preferredHeight: DashboardConstants.chartHeight
            chart: panel.chart
            chartWidth: panel.chartWidth
        }
    }
    CaptionBox {
        Layout.preferredHeight: panel.hasUnitCaption ? DashboardConstants.captionHeight : DashboardConstants.tallCaptionHeight
        labelName: "totalsLabel"
        text: panel.totalsText
    }
    CaptionBox {
        visible: panel.hasUnitCaption
        Layout.preferredHeight: DashboardConstants.captionHeight
        labelName: "unitLabel"
        text: panel.unitText
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: DashboardConstants.noteHeight
        color: ColorDictionary.Accent

        DashboardTextLabelStyle {
            objectName: "updateLabel"
            x: 0.5 * (parent.width - width)
            y: 0.5 * (parent.height - height)
            color: Theme.SurfaceColor
            lineHeight: DashboardConstants.captionLineHeight
            wrapMode: Text.NoWrap
            text: panel.updateText
        }
    }
    ListView {
        objectName: "rowList"
        Layout.fillWidth: true
        Layout.preferredHeight: panel.listHeight
        clip: true
        currentIndex: -1
        model: panel.rows
        delegate: CountRow {
            level: panel.level
            nameRole: panel.nameRole
            vm: panel.vm
        }
    }
}
