import QtQuick
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The section selector of a chart page on its strip: the view model's sections, each selection
// handed to its OnSectionChanged.
Rectangle {
    id: bar

    // Has Sections and OnSectionChanged(text).
    property var vm: null

    Layout.fillWidth: true
    Layout.preferredHeight: selector.implicitHeight + ReportConstants.selectorTopPadding
                            + ReportConstants.selectorBottomPadding
    color: Theme.SecondarySurfaceColor

    SectionSelector {
        id: selector

        objectName: "sectionSelector"
        anchors {
            fill: parent
            leftMargin: ReportConstants.selectorLeftPadding
            topMargin: ReportConstants.selectorTopPadding
            bottomMargin: ReportConstants.selectorBottomPadding
        }
        items: bar.vm && bar.vm.Sections.length > 0 ? bar.vm.Sections : null
        scrollToSelection: true
        textColor: Theme.LabelTextColor
        selectedTextColor: ColorDictionary.Primary
        selectedBarColor: ColorDictionary.Primary
        onSelectionChanged: (text) => { if (text !== null && text !== undefined) bar.vm.OnSectionChanged(text) }
    }
}
