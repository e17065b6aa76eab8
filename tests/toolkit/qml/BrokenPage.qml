import QtQuick

Item {
    property int value: "not a number"
}
