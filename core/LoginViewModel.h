#pragma once

#include "BaseViewModel.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// Signs the user in: checks the input, the connection and the server, looks the account up,
// stores it, starts the full synchronisation and opens the shell.
class LoginViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // What the user typed into the user-name entry; none at first.
    Q_PROPERTY(QString UserName READ UserName WRITE SetUserName NOTIFY UserNameChanged)
    // What the user typed into the password entry; none at first.
    Q_PROPERTY(QString Password READ Password WRITE SetPassword NOTIFY PasswordChanged)

public:
    // The alert texts: one title, and each message in the primary and the alternate language.
    static inline const QString SignInAlertTitle = QStringLiteral("Tarvix");
    static inline const QString NoConnectionAlert = QStringLiteral("No network connection. Please connect and try again.");
    static inline const QString NoConnectionAlertAlternate = QStringLiteral("Keine Netzwerkverbindung. Bitte verbinden und erneut versuchen.");
    static inline const QString UnreachableAlert = QStringLiteral("The server cannot be reached. Please try again later.");
    static inline const QString UnreachableAlertAlternate = QStringLiteral("Der Server ist nicht erreichbar. Bitte später erneut versuchen.");
    static inline const QString NoAccountAlert = QStringLiteral("User name or password is not correct.");
    static inline const QString NoAccountAlertAlternate = QStringLiteral("Benutzername oder Passwort ist nicht korrekt.");
    static inline const QString UnknownFailure = QStringLiteral("Sign-in failed.");
    static inline const QString CrashKeyA = QStringLiteral("role");
    static inline const QString CrashKeyB = QStringLiteral("district");
    static constexpr int ReachabilityTimeoutMs = 5000;

    explicit LoginViewModel(QObject* parent = nullptr);

    QString UserName() const { return m_userName; }
    void SetUserName(const QString& value) { SetProperty(m_userName, value, "UserName"); }
    QString Password() const { return m_password; }
    void SetPassword(const QString& value) { SetProperty(m_password, value, "Password"); }

    // The log-in button's command; the parameter is not used.
    Q_INVOKABLE void LogInCommand(const QVariant& parameter = {});
    QCoro::Task<> LogIn();
    // The fourteen download steps of the full synchronisation, one after the other.
    static QCoro::Task<> SyncAll();

signals:
    void UserNameChanged();
    void PasswordChanged();
    void SignedIn(); // the shell has replaced the log-in page

private:
    QString m_userName;
    QString m_password;
};
