import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Toolkit

// Text options side by side, one of them selected. Two-way with a view model:
//   SegmentedControl { options: ["Yes", "No"]; selectedIndex: vm.ChoiceA
//                      onSelectedIndexChanged: vm.ChoiceA = selectedIndex }
// A tap writes selectedIndex without deleting that binding. An index outside the options
// (-1 included) selects nothing; the control never picks an option by itself.
Item {
    id: control

    property var options: []
    property int selectedIndex: -1
    property color tintColor: "#2196F3"       // frame, dividers, selected background
    property color selectedTextColor: "#FFFFFF"
    property color textColor: control.tintColor
    property color backgroundColor: "transparent"
    property color disabledColor: "#B2B8C2"
    property string fontFamily: Qt.application.font.family
    property int fontPixelSize: 14
    property real radius: 6
    readonly property int count: control.options ? control.options.length : 0
    readonly property color _frameColor: control.enabled ? control.tintColor : control.disabledColor

    signal activated(int index) // the user tapped an option

    implicitWidth: Math.max(120, row.implicitWidth)
    implicitHeight: 32

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: control.radius
        color: control.backgroundColor
        border.color: control._frameColor
        border.width: 1
        clip: true

        Row {
            id: row
            anchors.fill: parent

            Repeater {
                model: control.options

                AbstractButton {
                    id: segment

                    required property var modelData
                    required property int index
                    readonly property bool selected: control.selectedIndex === segment.index
                    readonly property bool first: segment.index === 0
                    readonly property bool last: segment.index === control.count - 1

                    objectName: "segment_" + segment.index
                    width: control.count > 0 ? row.width / control.count : 0
                    height: row.height
                    implicitWidth: label.implicitWidth + 24
                    enabled: control.enabled
                    onClicked: {
                        control.activated(segment.index)
                        if (control.selectedIndex !== segment.index)
                            Toolkit.writeKeepingBinding(control, "selectedIndex", segment.index)
                    }

                    background: Item {
                        // The selected fill follows the frame's rounded corners at the ends only.
                        Rectangle {
                            anchors.fill: parent
                            visible: segment.selected
                            radius: segment.first || segment.last ? control.radius : 0
                            color: control._frameColor
                        }
                        Rectangle {
                            visible: segment.selected && control.count > 1 && (segment.first || segment.last)
                            x: segment.first ? parent.width - width : 0
                            width: parent.width / 2
                            height: parent.height
                            color: control._frameColor
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: segment.down && !segment.selected
                            color: control._frameColor
                            opacity: 0.12
                        }
                        Rectangle {
                            visible: !segment.last
                            anchors.right: parent.right
                            width: 1
                            height: parent.height
                            color: control._frameColor
                        }
                    }
                    contentItem: Label {
                        id: label
                        text: segment.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: control.fontFamily
                        font.pixelSize: control.fontPixelSize
                        color: segment.selected ? control.selectedTextColor
                                                : (control.enabled ? control.textColor : control.disabledColor)
                    }
                }
            }
        }
    }
}
