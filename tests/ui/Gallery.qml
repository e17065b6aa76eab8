import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// Every shared control and style, composed as the pages use them, for screenshots.
Rectangle {
    id: page

    width: 390
    height: column.implicitHeight
    color: Theme.PageBackgroundColor

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0

        // Header bar with a heading and an update caption.
        Rectangle {
            objectName: "header"
            Layout.fillWidth: true
            Layout.preferredHeight: 74
            color: Theme.SurfaceColor

            ColumnLayout {
                anchors.centerIn: parent
                spacing: 2

                HeadingLabelStyle { text: "Records"; color: Theme.LabelTextColor }
                CaptionLabelStyle { text: "Updated 12.03.2024 09:41"; color: Theme.LabelTextColor }
            }
        }

        SectionSelector {
            objectName: "sectionSelector"
            Layout.fillWidth: true
            items: ["Region", "Branch", "Staff", "Own rows", "Archive"]
            textColor: Theme.LabelTextColor
            selectedTextColor: ColorDictionary.Primary
            selectedBarColor: ColorDictionary.Primary
            Component.onCompleted: select("Branch")
        }

        // Search boxes: empty with its placeholder, and in use with its clear button.
        Rectangle {
            objectName: "entries"
            Layout.fillWidth: true
            Layout.preferredHeight: entryColumn.implicitHeight + 16
            color: Theme.SurfaceColor

            ColumnLayout {
                id: entryColumn

                anchors { fill: parent; margins: 8 }
                spacing: 8

                Repeater {
                    model: ["", "Hydraulic"]

                    Rectangle {
                        required property string modelData
                        required property int index

                        Layout.fillWidth: true
                        Layout.preferredHeight: 34
                        radius: 10
                        color: Theme.SecondarySurfaceColor
                        border { width: 1; color: ColorDictionary.Grey5 }

                        RowLayout {
                            anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
                            spacing: 6

                            DetailLabelStyle { text: StringDictionary.IconGlyph33; color: ColorDictionary.Grey5 }
                            BorderlessEntryStyle {
                                objectName: "searchEntry" + index
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                placeholderText: "Search by number or name"
                                color: ColorDictionary.Grey6
                                text: modelData
                            }
                        }
                    }
                }
            }
        }

        // List rows as the record lists draw them.
        Repeater {
            model: [["N-0000012345", "Hydraulic pump service", "Kind one · 12.03.2024", "1,234.50"],
                    ["L-000000017", "Site inspection, north gate", "Kind two · 14.03.2024", "86.00"],
                    ["N-0000012351", "Replacement of the cooling unit in hall B", "Pending upload", "12,480.75"]]

            TileView {
                id: listRow

                required property var modelData

                objectName: "listRow"
                Layout.fillWidth: true
                color: Theme.CardSurfaceColor
                columns: 2
                leftPadding: 16
                rightPadding: 16
                topPadding: 10
                rowSpacing: 2

                ItemTitleTextStyle {
                    Layout.fillWidth: true
                    text: listRow.modelData[0] + "  " + listRow.modelData[1]
                }
                ItemDetailTextStyle { Layout.rowSpan: 2; text: listRow.modelData[3] }
                ItemNoteTextStyle { Layout.fillWidth: true; text: listRow.modelData[2] }
                HorizontalSeparatorStyle { Layout.columnSpan: 2; Layout.topMargin: 8 }
            }
        }

        Item { Layout.preferredHeight: 12 }

        // A form card: captions, pickers, a value entry, a segmented control, a lookup button.
        Rectangle {
            objectName: "form"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.preferredHeight: form.implicitHeight
            radius: 8
            color: Theme.CardSurfaceColor

            GridLayout {
                id: form

                anchors { left: parent.left; right: parent.right; leftMargin: 14; rightMargin: 14 }
                columns: 2
                rowSpacing: 0
                columnSpacing: 8

                CaptionLabelStyle { text: "Category"; Layout.preferredHeight: 44; Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter; verticalAlignment: Text.AlignVCenter }
                BorderlessPickerStyle {
                    objectName: "emptyPicker"
                    Layout.preferredHeight: 44
                    model: ["Maintenance", "Inspection", "Repair"]
                    title: "Choose a category"
                }
                HorizontalSeparatorStyle { Layout.columnSpan: 2 }
                CaptionLabelStyle { text: "Priority"; Layout.preferredHeight: 44; Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter; verticalAlignment: Text.AlignVCenter }
                BorderlessPickerStyle {
                    objectName: "chosenPicker"
                    Layout.preferredHeight: 44
                    model: ["Low", "Normal", "High"]
                    title: "Choose a priority"
                    selectedIndex: 2
                }
                HorizontalSeparatorStyle { Layout.columnSpan: 2 }
                CaptionLabelStyle { text: "Quantity"; Layout.preferredHeight: 44; Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter; verticalAlignment: Text.AlignVCenter }
                ValueLabelStyleEntry { Layout.fillWidth: true; Layout.preferredHeight: 44; text: "12" }
                HorizontalSeparatorStyle { Layout.columnSpan: 2 }
                CaptionLabelStyle { text: "Approved"; Layout.preferredHeight: 44; Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter; verticalAlignment: Text.AlignVCenter }
                SegmentedControlStyle {
                    objectName: "segmented"
                    Layout.fillWidth: true
                    options: ["Yes", "No", "Later"]
                    selectedIndex: 0
                }
                HorizontalSeparatorStyle { Layout.columnSpan: 2; Layout.topMargin: 6 }
                CaptionLabelStyle { text: "Customer"; Layout.preferredHeight: 48; Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter; verticalAlignment: Text.AlignVCenter }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    ValueLabelStyle { Layout.fillWidth: true; text: "Northwind Trading" }
                    IconButtonStyle { objectName: "lookupButton"; text: StringDictionary.LookupButtonGlyph }
                }
            }
        }

        Item { Layout.preferredHeight: 12 }

        // Menu tiles: icon, caption and the trailing arrow.
        Repeater {
            model: [[StringDictionary.RowIconGlyphA, "Account"], [StringDictionary.TileIconGlyphA, "Download all data"],
                    [StringDictionary.TileIconGlyphB, "Local store"]]

            TileView {
                id: menuTile

                required property var modelData

                objectName: "menuTile"
                Layout.fillWidth: true
                color: Theme.CardSurfaceColor
                columns: 3
                leftPadding: 16
                rightPadding: 12
                columnSpacing: 12

                DetailLabelStyle { text: menuTile.modelData[0] }
                CaptionLabelStyle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    text: menuTile.modelData[1]
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                }
                DetailLabelStyle { text: StringDictionary.TileArrowGlyph }
                HorizontalSeparatorStyle { Layout.columnSpan: 3 }
            }
        }

        // Dashboard captions, small texts and a warning glyph.
        Rectangle {
            objectName: "labels"
            Layout.fillWidth: true
            Layout.preferredHeight: labels.implicitHeight + 24
            color: Theme.SurfaceColor

            ColumnLayout {
                id: labels

                anchors { fill: parent; margins: 12 }
                spacing: 6

                DashboardCaptionLabelStyle { Layout.fillWidth: true; text: "March 2024 · Region North"; color: Theme.LabelTextColor }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 24
                    color: ColorDictionary.Accent
                    DashboardTextLabelStyle { anchors.centerIn: parent; text: "Amounts by branch"; color: ColorDictionary.White }
                }
                RowLayout {
                    spacing: 8
                    MutedLabelStyle { text: "Muted note" }
                    VerticalSeparatorStyle {}
                    SmallMutedLabelStyle { text: "Small muted note" }
                    VerticalSeparatorStyle {}
                    RedLabelStyle { text: StringDictionary.IconGlyph57 }
                }
            }
        }

        // The action buttons.
        ColumnLayout {
            objectName: "buttons"
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 12

            RoundedButtonStyle { Layout.preferredWidth: 245; text: "Close" }
            RoundedButtonStyle { Layout.preferredWidth: 245; text: "Upload pending records"; enabled: false }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                IconButtonStyle { text: StringDictionary.AddEntryGlyph }
                IconButtonStyle { text: StringDictionary.LookupButtonGlyph }
                IconButtonStyle { text: StringDictionary.RowIconGlyphA }
            }
        }
    }
}
