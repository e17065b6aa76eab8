import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Charts

// One level of a chart page (the count and amount dashboards, the sectioned charts): a heading
// strip, the value axis beside the bars that scroll sideways (or one distribution chart alone),
// caption strips, the update band and the level's rows. Every caption is cut within its strip.
ColumnLayout {
    id: panel

    property string headerText
    // The strips under the charts: the first is taller on a level without the second (no unit).
    property string caption1
    property string caption2
    property bool hasCaption2: true
    property string updatedText
    property var axisChart: null
    property var barChart: null
    property int barChartWidth: 0
    // Shown alone, in place of the axis and the bars, when set.
    property var distributionChart: null
    property int distributionWidth: 0
    property var rows: null
    property int listHeight: 0
    property Component rowDelegate: null

    readonly property bool distribution: distributionChart !== null

    spacing: 0

    component Strip: Rectangle {
        property alias text: label.text
        property alias label: label

        Layout.fillWidth: true
        Layout.preferredHeight: ReportConstants.captionHeight
        color: Theme.SecondarySurfaceColor

        DashboardCaptionLabelStyle {
            id: label

            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            color: Theme.LabelTextColor
            lineHeight: ReportConstants.captionLineHeight
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }

    Strip {
        objectName: "headerStrip"
        Layout.leftMargin: ReportConstants.headerMargin
        Layout.rightMargin: ReportConstants.headerMargin
        Layout.topMargin: ReportConstants.headerTopMargin
        label.objectName: "headerText"
        text: panel.headerText
    }

    // The axis and the bars share one height, so one origin and one scale; without a chart the
    // row collapses rather than leave an empty block.
    RowLayout {
        objectName: "chartRow"
        Layout.fillWidth: true
        Layout.preferredHeight: ReportConstants.chartHeight
        visible: panel.barChart !== null || panel.distribution
        spacing: 0

        // As wide as the axis's widest value text asks, never narrower than the column's least.
        ChartView {
            id: axisView

            objectName: "axisChartView"
            visible: !panel.distribution
            Layout.preferredWidth: Math.max(ReportConstants.axisColumnMinWidth, axisView.preferredWidth)
            Layout.fillHeight: true
            chart: panel.axisChart
        }
        ScrollingChartView {
            objectName: "barChartView"
            visible: !panel.distribution
            Layout.fillWidth: true
            Layout.fillHeight: true
            chart: panel.barChart
            chartWidth: panel.barChartWidth
        }
        ChartView {
            objectName: "distributionChartView"
            visible: panel.distribution
            Layout.preferredWidth: Math.min(panel.distributionWidth, panel.width)
            Layout.maximumWidth: panel.width
            Layout.fillHeight: true
            chart: panel.distributionChart
        }
    }

    Strip {
        Layout.preferredHeight: panel.hasCaption2 ? ReportConstants.captionHeight
                                                  : ReportConstants.tallCaptionHeight
        label.objectName: "captionText1"
        label.font.pixelSize: ReportConstants.captionFontSize
        text: panel.caption1
    }
    Strip {
        visible: panel.hasCaption2
        label.objectName: "captionText2"
        label.font.pixelSize: ReportConstants.captionFontSize
        text: panel.caption2
    }

    Rectangle {
        objectName: "updatedBand"
        Layout.fillWidth: true
        Layout.preferredHeight: ReportConstants.bandHeight
        color: ColorDictionary.Accent

        DashboardTextLabelStyle {
            objectName: "updatedText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            text: panel.updatedText
            color: Theme.SurfaceColor
            lineHeight: ReportConstants.captionLineHeight
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }

    ListView {
        objectName: "rowList"
        Layout.fillWidth: true
        Layout.preferredHeight: panel.listHeight
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        model: panel.rows
        delegate: panel.rowDelegate
    }
}
