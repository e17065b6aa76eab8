/*
 * Declares one set of user-visible texts as a QObject whose string fields QML reads by name. The
 * FC_LOCALIZED_TEXTS list names every text once, and FC_TEXT_MEMBER turns it into one public
 * QString field per name. The FC_TEXT_PROPERTY lines, written out by hand, expose each field as a
 * constant property that reads the field directly. Localization hands out such sets through
 * Current, PrimaryTexts and AlternateTexts, and its QML singleton passes them on to layouts.
 */
#pragma once

#include <QObject>
#include <QString>

// One complete set of the user-visible texts that follow the language. Layouts bind to
// them by name (Localization.Current.UserText); they never change after start-up.
#define FC_LOCALIZED_TEXTS(X)                                                                          \
    X(AccountTitle) X(MonthSummaryTitle) X(RecordsSectionTitle) X(UserText) X(PasswordText) X(LogInText) \
    X(AccountValue1Caption) X(TextDCaption) X(TextCCaption) X(RoleCaption) X(Level1Caption)             \
    X(Level2Caption) X(AccountButtonText) X(AccountTile1Caption) X(AccountTile1Text)                   \
    X(AccountTile2Caption) X(AccountTile2Text) X(RecordTabsTitle) X(KindOneTabTitle) X(KindTwoTabTitle) \
    X(OtherRecordsTabTitle) X(ParentKindText) X(FormSectionACaption) X(FormSectionBCaption)            \
    X(FormSectionCCaption) X(EntriesTitle) X(EntriesCaption) X(Lookup0Caption) X(MonthAmount1Caption)  \
    X(MonthAmount2Caption) X(MonthAmount3Caption) X(MonthInfoCaption) X(LoadingText) X(NewRecordTitle) \
    X(TextBCaption) X(TextACaption) X(ParentCaption) X(MenuTitle) X(DashboardLoadingText)         \
    X(StoreAlertText) X(StoreDamagedText) X(StoreFullText) X(StoreReadOnlyText) X(StoreInputOutputText) \
    X(StoreNewerVersionText) X(StoreOtherText)

// A new text needs its name in two places: in FC_LOCALIZED_TEXTS, which makes the field, and in an
// FC_TEXT_PROPERTY line below, which lets QML see it. A property whose MEMBER field does not exist
// fails to compile.
class LocalizedTexts : public QObject
{
    Q_OBJECT
#define FC_TEXT_PROPERTY(name) Q_PROPERTY(QString name MEMBER name CONSTANT)
    FC_TEXT_PROPERTY(AccountTitle)
    FC_TEXT_PROPERTY(MonthSummaryTitle)
    FC_TEXT_PROPERTY(RecordsSectionTitle)
    FC_TEXT_PROPERTY(UserText)
    FC_TEXT_PROPERTY(PasswordText)
    FC_TEXT_PROPERTY(LogInText)
    FC_TEXT_PROPERTY(AccountValue1Caption)
    FC_TEXT_PROPERTY(TextDCaption)
    FC_TEXT_PROPERTY(TextCCaption)
    FC_TEXT_PROPERTY(RoleCaption)
    FC_TEXT_PROPERTY(Level1Caption)
    FC_TEXT_PROPERTY(Level2Caption)
    FC_TEXT_PROPERTY(AccountButtonText)
    FC_TEXT_PROPERTY(AccountTile1Caption)
    FC_TEXT_PROPERTY(AccountTile1Text)
    FC_TEXT_PROPERTY(AccountTile2Caption)
    FC_TEXT_PROPERTY(AccountTile2Text)
    FC_TEXT_PROPERTY(RecordTabsTitle)
    FC_TEXT_PROPERTY(KindOneTabTitle)
    FC_TEXT_PROPERTY(KindTwoTabTitle)
    FC_TEXT_PROPERTY(OtherRecordsTabTitle)
    FC_TEXT_PROPERTY(ParentKindText)
    FC_TEXT_PROPERTY(FormSectionACaption)
    FC_TEXT_PROPERTY(FormSectionBCaption)
    FC_TEXT_PROPERTY(FormSectionCCaption)
    FC_TEXT_PROPERTY(EntriesTitle)
    FC_TEXT_PROPERTY(EntriesCaption)
    FC_TEXT_PROPERTY(Lookup0Caption)
    FC_TEXT_PROPERTY(MonthAmount1Caption)
    FC_TEXT_PROPERTY(MonthAmount2Caption)
    FC_TEXT_PROPERTY(MonthAmount3Caption)
    FC_TEXT_PROPERTY(MonthInfoCaption)
    FC_TEXT_PROPERTY(LoadingText)
    FC_TEXT_PROPERTY(NewRecordTitle)
    FC_TEXT_PROPERTY(TextBCaption)
    FC_TEXT_PROPERTY(TextACaption)
    FC_TEXT_PROPERTY(ParentCaption)
    FC_TEXT_PROPERTY(MenuTitle)
    FC_TEXT_PROPERTY(DashboardLoadingText)
    // The local store's alert: its first sentences, then one sentence per cause of failure.
    FC_TEXT_PROPERTY(StoreAlertText)
    FC_TEXT_PROPERTY(StoreDamagedText)
    FC_TEXT_PROPERTY(StoreFullText)
    FC_TEXT_PROPERTY(StoreReadOnlyText)
    FC_TEXT_PROPERTY(StoreInputOutputText)
    FC_TEXT_PROPERTY(StoreNewerVersionText)
    FC_TEXT_PROPERTY(StoreOtherText)
#undef FC_TEXT_PROPERTY

public:
    // A default-built set has every text empty. Whoever builds it must fill the public fields
    // before layouts bind, because CONSTANT properties send no change signal.
    LocalizedTexts() = default;

#define FC_TEXT_MEMBER(name) QString name;
    // One QString field per listed name, public so that a set can be filled field by field. A
    // listed name without a property line is a field that QML cannot read.
    FC_LOCALIZED_TEXTS(FC_TEXT_MEMBER)
#undef FC_TEXT_MEMBER
};
