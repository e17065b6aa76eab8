import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Summary

// The signed-in user's stored details, as they were when the page was built, and the three
// account actions: download everything again, tidy the local store, sign out.
Page {
    id: page

    readonly property AccountViewModel vm: AccountViewModel {}
    readonly property var texts: Localization.Current
    readonly property url backIcon: SummaryConstants.backIcon

    title: page.vm.Title
    background: Rectangle {
        color: Theme.PageBackgroundColor
    }

    ScrollView {
        objectName: "accountScroll"
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: 0

            AccountHeading {
                heading: page.texts.UserText
            }
            AccountValueRow {
                name: "userNameValue"
                columnWidths: SummaryConstants.accountRowColumnsA
                glyph: StringDictionary.RowIconGlyphA
                caption: page.texts.AccountValue1Caption
                value: page.vm.UserName
            }
            AccountValueRow {
                name: "userCodeValue"
                columnWidths: SummaryConstants.accountRowColumnsB
                glyph: StringDictionary.RowIconGlyphA
                caption: SummaryConstants.userCodeCaption
                value: page.vm.UserCode
                wraps: true
            }
            AccountValueRow {
                name: "emailValue"
                columnWidths: SummaryConstants.accountRowColumnsC
                glyph: StringDictionary.RowIconGlyphB
                caption: page.texts.TextDCaption
                value: page.vm.Email
            }
            AccountValueRow {
                name: "roleValue"
                columnWidths: SummaryConstants.accountRowColumnsA
                glyph: StringDictionary.RowIconGlyphA
                caption: page.texts.RoleCaption
                value: page.vm.Role
            }
            AccountValueRow {
                name: "level1Value"
                columnWidths: SummaryConstants.accountRowColumnsD
                glyph: StringDictionary.RowIconGlyphC
                caption: page.texts.Level1Caption
                value: page.vm.Level1Name
            }
            AccountValueRow {
                name: "level2Value"
                columnWidths: SummaryConstants.accountRowColumnsA
                glyph: StringDictionary.RowIconGlyphC
                caption: page.texts.Level2Caption
                value: page.vm.Level2Name
            }

            AccountActionTile {
                name: "redownloadTile"
                heading: page.texts.AccountTile1Caption
                glyph: StringDictionary.TileIconGlyphA
                caption: page.texts.AccountTile1Text
                command: page.vm.FullRefreshCommand
            }
            AccountActionTile {
                name: "localStoreTile"
                heading: page.texts.AccountTile2Caption
                glyph: StringDictionary.TileIconGlyphB
                caption: page.texts.AccountTile2Text
                command: page.vm.LocalStoreCommand
            }

            RoundedButtonStyle {
                objectName: "signOutButton"
                Layout.preferredWidth: SummaryConstants.buttonWidth
                Layout.topMargin: 24
                Layout.bottomMargin: 32
                backgroundColor: ColorDictionary.Accent
                text: page.texts.AccountButtonText
                onClicked: page.vm.SignOutCommand()
            }
        }
    }
}
