#pragma once

#include "core/BaseViewModel.h"
#include "core/StoreLoad.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// The account page's three actions: sign out (asking first while records or entries wait for
// upload), download everything again, and tidy the local store. The stored user details are
// read by the page itself.
class AccountViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("query:id", "QueryValue")
    // The route's id (the monthly summary sends 0); kept as it comes, never read.
    Q_PROPERTY(QString QueryValue READ QueryValue WRITE SetQueryValue)
    // The signed-in user's six stored details, read once when the page is built: name, the
    // user's code, e-mail, role, and the names of the level-1 and level-2 units.
    Q_PROPERTY(QString UserName MEMBER m_userName CONSTANT)
    Q_PROPERTY(QString UserCode MEMBER m_userCode CONSTANT)
    Q_PROPERTY(QString Email MEMBER m_email CONSTANT)
    Q_PROPERTY(QString Role MEMBER m_role CONSTANT)
    Q_PROPERTY(QString Level1Name MEMBER m_level1Name CONSTANT)
    Q_PROPERTY(QString Level2Name MEMBER m_level2Name CONSTANT)

public:
    static inline const QString RedownloadLoadingText = QStringLiteral("Downloading all data");
    static inline const QString RedownloadLoadingTextAlternate = QStringLiteral("Alle Daten werden geladen");
    static inline const QString LocalStoreLoadingText = QStringLiteral("Tidying the local store");
    static inline const QString LocalStoreLoadingTextAlternate = QStringLiteral("Lokaler Speicher wird aufgeräumt");
    // The question before a sign-out that would drop unsent work; %1 records, %2 entries.
    static inline const QString PendingQuestion = QStringLiteral(
        "%1 record(s) and %2 entr(y/ies) have not been sent yet and will be lost when you sign out. Sign out anyway?");
    static inline const QString PendingQuestionAlternate = QStringLiteral(
        "%1 Datensatz/Datensätze und %2 Eintrag/Einträge wurden noch nicht gesendet und gehen beim Abmelden "
        "verloren. Trotzdem abmelden?");
    // The sign-out question's title in the alternate language (the primary is the shared one).
    static inline const QString ConfirmationTitleAlternate = QStringLiteral("Bitte bestätigen");
    static inline const QString CancelText = QStringLiteral("Cancel");
    static inline const QString CancelTextAlternate = QStringLiteral("Abbrechen");

    explicit AccountViewModel(QObject* parent = nullptr);

    QString QueryValue() const { return m_queryValue; }
    void SetQueryValue(const QString& value) { m_queryValue = value; }

    // Signs out through App::SignOut, after a confirmation when rows wait for upload.
    Q_INVOKABLE void SignOutCommand(const QVariant& parameter = {});
    // Starts the full re-download behind the loading indicator; not awaited.
    Q_INVOKABLE void FullRefreshCommand(const QVariant& parameter = {});
    // Runs the local-store operation behind the loading indicator; not awaited.
    Q_INVOKABLE void LocalStoreCommand(const QVariant& parameter = {});

    // Counts the unsent rows on the store reader first; a page closed meanwhile asks nothing.
    QCoro::Task<> SignOutAsync();
    // Both run on without their page: they never touch the view model.
    static QCoro::Task<> FullRefreshAsync();
    // On the store's writer, so that a large store's tidying never holds the UI thread.
    static QCoro::Task<> LocalStoreAsync();

private:
    StoreLoad m_pending{this, false}; // the page shows no busy state
    QString m_queryValue;
    QString m_userName;
    QString m_userCode;
    QString m_email;
    QString m_role;
    QString m_level1Name;
    QString m_level2Name;
};
