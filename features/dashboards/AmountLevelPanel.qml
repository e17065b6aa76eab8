import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Charts
import FieldClient.Dashboards

// One level of the amount dashboard: period, charts (value axis beside scrolling bars, or the
// level-1 distribution alone), totals, the chosen parent unit, the last update and the rows.
ColumnLayout {
    id: panel

    // Level 1 shows one distribution chart, a taller totals bar and no unit caption.
    property bool topLevel: false
    property string periodText
    property string totalsText
    property string unitText
    property string updatedText
    property var barChart: null
    property var axisChart: null
    property var distributionChart: null
    property int barChartWidth: 0
    property int distributionWidth: 0
    property var rows: null
    property int listHeight: 0
    // The row role that names a row; level 4 rows have one amount.
    property string nameRole: "Text3"
    property bool twoAmounts: true

    spacing: 0

    component CaptionBar: Rectangle {
        property alias text: label.text
        property alias label: label
        Layout.fillWidth: true
        Layout.preferredHeight: DashboardConstants.panelCaptionHeight
        color: Theme.SecondarySurfaceColor

        DashboardCaptionLabelStyle {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            color: Theme.LabelTextColor
            lineHeight: DashboardConstants.amountCaptionLineHeight
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }

    CaptionBar {
        objectName: "periodBar"
        Layout.leftMargin: 5
        Layout.topMargin: 4
        Layout.rightMargin: 5
        text: panel.periodText
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.preferredHeight: DashboardConstants.amountChartHeight
        spacing: 0

        ChartView {
            objectName: "axisChartView"
            visible: !panel.topLevel
            Layout.preferredWidth: DashboardConstants.axisColumnWidth
            Layout.preferredHeight: DashboardConstants.amountChartHeight
            chart: panel.axisChart
        }

        ScrollingChartView {
            objectName: "barChartView"
            visible: !panel.topLevel
            Layout.fillWidth: true
            Layout.preferredHeight: DashboardConstants.amountChartHeight
            chart: panel.barChart
            chartWidth: panel.barChartWidth
        }

        ChartView {
            objectName: "distributionChartView"
            visible: panel.topLevel
            Layout.preferredWidth: Math.min(panel.distributionWidth, panel.width)
            Layout.maximumWidth: panel.width
            Layout.preferredHeight: DashboardConstants.amountChartHeight
            chart: panel.distributionChart
        }
    }

    CaptionBar {
        objectName: "totalsBar"
        Layout.preferredHeight: panel.topLevel ? DashboardConstants.level1TotalsHeight : DashboardConstants.panelCaptionHeight
        text: panel.totalsText
        label.font.pixelSize: DashboardConstants.captionSmallFontSize
    }

    CaptionBar {
        objectName: "unitBar"
        visible: !panel.topLevel
        text: panel.unitText
        label.font.pixelSize: DashboardConstants.captionSmallFontSize
    }

    Rectangle {
        objectName: "updatedBand"
        Layout.fillWidth: true
        Layout.preferredHeight: DashboardConstants.bandHeight
        color: ColorDictionary.Accent

        DashboardTextLabelStyle {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            text: panel.updatedText
            color: Theme.SurfaceColor
            lineHeight: DashboardConstants.amountCaptionLineHeight
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }

    ListView {
        objectName: "amountList"
        Layout.fillWidth: true
        Layout.preferredHeight: panel.listHeight
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        model: panel.rows

        delegate: AmountRow {
            required property var model

            width: ListView.view.width
            name: model[panel.nameRole] ?? ""
            amount1: model.Amount1Text ?? ""
            amount2: panel.twoAmounts ? (model.Amount2Text ?? "") : ""
            twoAmounts: panel.twoAmounts
        }
    }
}
