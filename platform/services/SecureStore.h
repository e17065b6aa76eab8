#pragma once

#include <QHash>
#include <QString>

#include <memory>

// Where secrets live: the platform's credential store, never a plain file.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    // The stored secret, or the empty text when there is no entry.
    virtual QString Read(const QString& key) = 0;
    virtual void Write(const QString& key, const QString& secret) = 0;
    virtual void Remove(const QString& key) = 0;
};

// Test double and stand-in where no credential store is wanted: holds secrets in memory only.
class InMemorySecureStore : public SecureStore
{
public:
    QString Read(const QString& key) override;
    void Write(const QString& key, const QString& secret) override;
    void Remove(const QString& key) override;

private:
    QHash<QString, QString> m_entries;
};

// The system credential store (Keychain, Secret Service) through QtKeychain. Blocks until the
// store answers; fails with an error instead of ever falling back to a plain file.
class KeychainSecureStore : public SecureStore
{
public:
    explicit KeychainSecureStore(QString service);

    QString Read(const QString& key) override;
    void Write(const QString& key, const QString& secret) override;
    void Remove(const QString& key) override;

private:
    QString m_service;
};
