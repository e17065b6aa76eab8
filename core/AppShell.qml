import QtQuick
import FieldClient.Core
import FieldClient.Shared
import FieldClient.Toolkit

// The signed-in application: three sections (month summary, record tabs, menu) and the
// routes every other page is opened by.
NavigationShell {
    id: shell

    objectName: "appShell"
    title: "Tarvix"
    surfaceColor: Theme.SurfaceColor
    backgroundColor: App.AppearanceColor
    foregroundColor: Typography.NamedColorA
    titleColor: Typography.NamedColorA
    tabBarBackgroundColor: ColorDictionary.Primary
    tabBarForegroundColor: Typography.NamedColorA
    tabBarTitleColor: Typography.NamedColorA
    fontFamily: Typography.FontFamilyA

    sections: [
        ShellSection {
            title: Localization.Current.MonthSummaryTitle
            iconGlyph: StringDictionary.MonthSummaryGlyph
            iconFontFamily: Typography.IconFontFamily
            route: AppShellRoutes.MonthSummarySectionRoute
            page: AppShellRoutes.PageFor(AppShellRoutes.MonthSummarySectionRoute)
        },
        ShellSection {
            title: Localization.Current.RecordsSectionTitle
            iconGlyph: StringDictionary.RecordTabsGlyph
            iconFontFamily: Typography.IconFontFamily
            route: AppShellRoutes.RecordTabsSectionRoute
            page: AppShellRoutes.PageFor(AppShellRoutes.RecordTabsSectionRoute)
        },
        ShellSection {
            title: Localization.Current.MenuTitle
            iconGlyph: StringDictionary.MenuGlyph
            iconFontFamily: Typography.IconFontFamily
            route: AppShellRoutes.MenuSectionRoute
            page: AppShellRoutes.PageFor(AppShellRoutes.MenuSectionRoute)
        }
    ]

    Component.onCompleted: AppShellRoutes.RegisterRoutes()
}
