import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import "Commands.js" as Commands

// A horizontally scrolling row of section names over a thin rule. The selected one shows its
// text and the bar under it in the selection colours. Setting items rebuilds the row and, when
// nothing is selected yet, selects the first item. Every selection (also of the same text
// again) is reported through selectionChanged and command.
Item {
    id: selector

    property var items: null
    // The selected text; select(text) sets it and reports, as a tap does.
    property var selectedText: null
    // Colours are applied when the row is rebuilt or the selection changes.
    property color textColor: Typography.NamedColorF
    property color selectedBarColor: Typography.NamedColorB
    property color selectedTextColor: Typography.NamedColorB
    property bool scrollToSelection: true
    property var command: null

    signal selectionChanged(var text)

    function select(value) {
        internal.reporting = false
        selectedText = value
        internal.reporting = true
        report(value)
    }

    function report(value) {
        selectionChanged(value)
        Commands.run(command, value)
    }

    function indexOfText(value) {
        if (!items || value === null || value === undefined)
            return -1
        for (let i = 0; i < items.length; ++i) {
            if (items[i] === value)
                return i
        }
        return -1
    }

    function updateSelection(item) {
        if (!item)
            return
        if (internal.currentItem)
            internal.currentItem.paint(textColor, Typography.NamedColorD)
        item.paint(selectedTextColor, selectedBarColor)
        internal.currentItem = item
        if (scrollToSelection)
            scrollIntoView(item)
    }

    function rebuild() {
        internal.currentItem = null // its layout goes with the old row
        repeater.model = items ? items : []
        internal.built = true
        if (selectedText === null || selectedText === undefined || selectedText === "")
            select(items && items.length > 0 ? items[0] : null)
        else
            updateSelection(repeater.itemAt(indexOfText(selectedText)))
    }

    // Item positions come from the widths, since the row may not be laid out yet.
    function scrollIntoView(item) {
        let left = 0
        for (let i = 0; i < repeater.count && repeater.itemAt(i) !== item; ++i)
            left += repeater.itemAt(i).implicitWidth + row.spacing
        const view = scrollHost.width
        const maxX = Math.max(0, row.implicitWidth - view)
        let target = scrollHost.contentX
        if (left < target)
            target = left
        else if (left + item.implicitWidth > target + view)
            target = left + item.implicitWidth - view
        target = Math.max(0, Math.min(maxX, target))
        if (target !== scrollHost.contentX) {
            scrollAnimation.to = target
            scrollAnimation.restart()
        }
    }

    implicitHeight: row.implicitHeight + 0.5
    implicitWidth: row.implicitWidth

    onSelectedTextChanged: {
        if (internal.built)
            updateSelection(repeater.itemAt(indexOfText(selectedText)))
        if (internal.reporting)
            report(selectedText)
    }

    onItemsChanged: {
        if (internal.completed)
            rebuild()
    }

    Component.onCompleted: {
        internal.completed = true
        if (items !== null && items !== undefined)
            rebuild()
    }

    QtObject {
        id: internal

        property Item currentItem: null // the item drawn as selected
        property bool built: false
        property bool reporting: true
        property bool completed: false
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scrollHost

            objectName: "sectionScrollHost"
            Layout.fillWidth: true
            Layout.preferredHeight: row.implicitHeight
            Layout.alignment: Typography.Vertical(Typography.AlignmentB)
            contentWidth: row.implicitWidth
            contentHeight: row.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            RowLayout {
                id: row

                spacing: 10

                Repeater {
                    id: repeater

                    delegate: ColumnLayout {
                        id: section

                        required property var modelData
                        required property int index
                        readonly property var sectionText: modelData

                        function paint(textColor, barColor) {
                            label.color = textColor
                            bar.color = barColor
                        }

                        objectName: "section_" + index
                        spacing: 5

                        Label {
                            id: label

                            objectName: "sectionLabel_" + section.index
                            Layout.alignment: Typography.Horizontal(Typography.AlignmentF)
                            leftPadding: 15
                            rightPadding: 15
                            text: section.modelData
                            font.pixelSize: 15
                            horizontalAlignment: Text.AlignHCenter
                        }

                        Rectangle {
                            id: bar

                            objectName: "sectionBar_" + section.index
                            Layout.fillWidth: Typography.Fills(Typography.AlignmentE)
                            Layout.preferredHeight: 2
                        }

                        TapHandler {
                            onTapped: selector.select(section.sectionText)
                        }

                        Component.onCompleted: paint(selector.textColor, Typography.NamedColorD)
                    }
                }
            }

            NumberAnimation {
                id: scrollAnimation

                target: scrollHost
                property: "contentX"
                duration: 250
                easing.type: Easing.OutCubic
            }
        }

        Rectangle {
            Layout.fillWidth: Typography.Fills(Typography.AlignmentE)
            Layout.preferredHeight: 0.5
            color: Typography.NamedColorE
        }
    }
}
