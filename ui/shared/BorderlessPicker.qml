import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Core
import FieldClient.Shared

// A list picker without a frame. It never selects an item by itself: until the user picks one
// (or selectedIndex names one) it shows its title in the title colour. Pages bind selectedIndex
// and write the user's pick back from onActivated.
ComboBox {
    id: picker

    // The selection the page wants shown; -1 is none.
    property int selectedIndex: -1
    // Shown in the field while nothing is selected, in titleColor.
    property string title
    property color titleColor: Typography.NamedColorB
    // Kept for the page; drawn nowhere.
    property string placeholderText
    // Each new value is copied into titleColor.
    property color placeholderColor: Typography.NamedColorB
    property color textColor: Theme.PrimaryTextColor
    property color backgroundColor: "transparent"
    property int horizontalTextAlignment: Text.AlignLeft

    function syncSelection() {
        const wanted = selectedIndex >= 0 && selectedIndex < count ? selectedIndex : -1
        if (currentIndex !== wanted)
            currentIndex = wanted
    }

    currentIndex: -1
    padding: 0
    leftPadding: 0
    rightPadding: indicator ? indicator.width : 0
    onSelectedIndexChanged: syncSelection()
    // The combo box selects its first item whenever the model changes: undo that.
    onModelChanged: Qt.callLater(syncSelection)
    onCountChanged: Qt.callLater(syncSelection)
    onPlaceholderColorChanged: {
        if (internal.completed) // the initial value is handled once complete
            titleColor = placeholderColor
    }

    QtObject {
        id: internal

        property bool completed: false
    }

    contentItem: TextField {
        id: field

        objectName: "pickerField"
        enabled: false
        readOnly: true
        padding: 0
        leftPadding: 0 // the field's own inset would move the text off the value column
        // The shown item from its start, cut with an ellipsis at its end.
        text: picker.currentIndex >= 0 ? shown.elidedText : ""
        placeholderText: picker.title
        placeholderTextColor: picker.titleColor
        color: picker.textColor
        font: picker.font
        horizontalAlignment: picker.horizontalTextAlignment
        verticalAlignment: TextInput.AlignVCenter
        background: Rectangle {
            color: "transparent"
            border.width: 0
            border.color: ColorDictionary.Grey5
        }
        onTextChanged: cursorPosition = 0

        TextMetrics {
            id: shown

            font: field.font
            text: picker.displayText
            elide: Text.ElideRight
            elideWidth: Math.max(0, field.width - field.leftPadding - field.rightPadding)
        }
    }

    indicator: Label {
        x: picker.width - width
        y: (picker.height - height) / 2
        text: StringDictionary.IconGlyph53
        color: picker.currentIndex >= 0 ? picker.textColor : picker.titleColor
        font { family: Typography.IconFontFamily; pixelSize: Math.max(16, picker.font.pixelSize + 4) }
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 32
        color: picker.backgroundColor
    }

    delegate: ItemDelegate {
        id: row

        required property int index

        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: picker.highlightedIndex === row.index
        contentItem: Text {
            text: picker.textAt(row.index)
            color: picker.currentIndex === row.index ? ColorDictionary.Primary : Theme.PrimaryTextColor
            font: picker.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: row.highlighted ? Theme.SecondarySurfaceColor : Theme.SurfaceColor
        }
    }

    popup.background: Rectangle {
        color: Theme.SurfaceColor
        radius: 6
        border { width: 1; color: ColorDictionary.Grey3 }
    }

    Component.onCompleted: {
        internal.completed = true
        syncSelection()
        if (!Qt.colorEqual(placeholderColor, Typography.NamedColorB))
            titleColor = placeholderColor
        RendererHost.Attach(picker, "BorderlessPicker")
    }
}
