import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A section heading of the account page, folded to one letter case.
Label {
    property string heading

    Layout.fillWidth: true
    leftPadding: 16
    topPadding: 18
    bottomPadding: 16
    font.family: Typography.FontFamilyA
    font.pixelSize: Typography.HeadingFontSize
    lineHeight: SummaryConstants.headingLineHeight
    verticalAlignment: Text.AlignVCenter
    color: Theme.TertiaryTextColor
    text: CaseFoldConverter.Convert(heading)
}
