import QtQuick
import QtQuick.Controls.Basic
import FieldClient.Records

Page {
    id: page

    readonly property RecordTabsViewModel vm: RecordTabsViewModel {}
}
