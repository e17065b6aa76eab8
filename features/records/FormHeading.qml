import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// A section heading of the record forms, folded to upper case.
Label {
    property string heading
    property string fontFamily: Typography.FontFamilyB

    Layout.fillWidth: true
    leftPadding: 16
    topPadding: 10
    bottomPadding: 10
    font.family: fontFamily
    font.pixelSize: Typography.HeadingFontSize
    lineHeight: RecordConstants.headingLineHeight
    verticalAlignment: Text.AlignVCenter
    color: Theme.TertiaryTextColor
    text: CaseFoldConverter.Convert(heading)
}
