import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared

// The caption label of a record form row: the caption font and placement, the caption margins.
CaptionLabelStyle {
    // The background the caption stands on; its colour follows it.
    property color surface: Theme.CardSurfaceColor

    color: RecordConstants.primaryTextOn(surface)
    leftPadding: RecordConstants.captionMargins[0]
    topPadding: RecordConstants.captionMargins[1]
    rightPadding: RecordConstants.captionMargins[2]
    bottomPadding: RecordConstants.captionMargins[3]
    font.family: Typography.FontFamilyC
    Layout.alignment: RecordConstants.captionPlacement
    horizontalAlignment: RecordConstants.valueAlignment
}
