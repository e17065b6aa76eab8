#pragma once

#include "LocalizedTexts.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The language in force and its text set, chosen once at start-up from the platform's code.
class Localization
{
public:
    Localization() = delete;

    static inline const QString DefaultLanguage = QStringLiteral("en");
    static inline const QString AlternateLanguage = QStringLiteral("de");
    // Appended to every loading-indicator text and to both pick-list titles.
    static inline const QString LoadingSuffix = QStringLiteral("…");
    static inline const QString PickListTitleSuffix = QStringLiteral(" …");

    static void SetLanguage(const QString& code); // the alternate code selects the alternate set
    static QString Language();
    static LocalizedTexts* Current();
    static LocalizedTexts* PrimaryTexts();
    static LocalizedTexts* AlternateTexts();
    static bool IsAlternate(); // the language code is exactly the alternate one
    static QString GetMonthName(int month); // empty text outside 1..12
    // The language's general date and time, whatever the system's locale: its short date with
    // the full year, then its long time without a zone ("5/14/2024 9:05:00 AM", "14.05.2024 09:05:00").
    static QString GeneralDateTime(const QDateTime& value);
};

// The texts as QML sees them: Localization.Current.UserText.
class LocalizationQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Localization)
    QML_SINGLETON
    // The active text set.
    Q_PROPERTY(LocalizedTexts* Current READ Current CONSTANT)
    // The first text set, whatever the language: the new form's fixed captions.
    Q_PROPERTY(LocalizedTexts* PrimaryTexts READ PrimaryTexts CONSTANT)
    // The language code in force.
    Q_PROPERTY(QString Language READ Language CONSTANT)

public:
    using QObject::QObject;
    LocalizedTexts* Current() const { return Localization::Current(); }
    LocalizedTexts* PrimaryTexts() const { return Localization::PrimaryTexts(); }
    QString Language() const { return Localization::Language(); }
    Q_INVOKABLE QString GetMonthName(int month) const { return Localization::GetMonthName(month); }
};
