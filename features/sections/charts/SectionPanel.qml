import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Charts
import FieldClient.Sections

// One section of the sectioned charts: heading strip, a chart row (a fixed scale beside the
// bars that scroll sideways), unit and total strips, the update strip and the rows.
ColumnLayout {
    id: panel

    property string headerText
    property string infoText1
    property string infoText2
    property string updatedText
    property var scaleChart: null
    property var barsChart: null
    property int chartWidth: 0
    property var rows: null
    property string nameRole
    property int listHeight: 0
    property var openCommand: null

    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: SectionConstants.headerStripHeight
        Layout.leftMargin: 5
        Layout.topMargin: 4
        Layout.rightMargin: 5
        color: Theme.SecondarySurfaceColor

        DashboardCaptionLabelStyle {
            objectName: "headerText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: panel.headerText
            color: Theme.LabelTextColor
        }
    }

    // Without a chart the row collapses rather than leave an empty block.
    RowLayout {
        objectName: "chartRow"
        Layout.fillWidth: true
        Layout.preferredHeight: SectionConstants.chartHeight
        visible: panel.barsChart !== null
        spacing: 0

        ChartView {
            objectName: "scaleChart"
            Layout.preferredWidth: SectionConstants.scaleColumnWidth
            Layout.fillHeight: true
            chart: panel.scaleChart
        }

        ScrollingChartView {
            objectName: "barsChart"
            Layout.fillWidth: true
            Layout.fillHeight: true
            chart: panel.barsChart
            chartWidth: panel.chartWidth
        }
    }

    Repeater {
        model: [panel.infoText1, panel.infoText2]

        Rectangle {
            required property string modelData

            Layout.fillWidth: true
            Layout.preferredHeight: SectionConstants.captionStripHeight
            color: Theme.SecondarySurfaceColor

            DashboardCaptionLabelStyle {
                objectName: "infoText"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                text: parent.modelData
                color: Theme.LabelTextColor
                font.pixelSize: Typography.FontSizeD
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: SectionConstants.updateStripHeight
        color: ColorDictionary.Accent

        DashboardTextLabelStyle {
            objectName: "updatedText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: panel.updatedText
            color: Theme.SurfaceColor
        }
    }

    ListView {
        objectName: "sectionRows"
        Layout.fillWidth: true
        Layout.preferredHeight: panel.listHeight
        clip: true
        model: panel.rows
        delegate: BreakdownTile {
            nameRole: panel.nameRole
            openCommand: panel.openCommand
        }
    }
}
