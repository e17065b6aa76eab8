/*
 * Implements both secret stores: one keeps secrets in a hash, the other runs one QtKeychain job
 * per call and blocks on a local event loop until it finishes. Both read a missing entry as empty
 * text and treat removing a missing entry as success. Keychain failures are thrown as
 * std::runtime_error.
 */
#include "SecureStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

#include <stdexcept>

QString InMemorySecureStore::Read(const QString& key)
{
    // A missing entry and a stored empty secret read the same.
    return m_entries.value(key, QStringLiteral(""));
}

void InMemorySecureStore::Write(const QString& key, const QString& secret)
{
    m_entries.insert(key, secret);
}

void InMemorySecureStore::Remove(const QString& key)
{
    m_entries.remove(key);
}

namespace {

// Runs a keychain job to its end on a local event loop; the job's error names no secret.
void RunJob(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so it must not delete itself after finishing. Turning
    // the insecure fallback off keeps secrets out of plain files.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // exec keeps processing other events while waiting, so other code can run before the call
    // returns.
    loop.exec();
}

[[noreturn]] void Fail(const char* action, const QKeychain::Job& job)
{
    // The message carries the action, the key and the job's error text, never the secret.
    throw std::runtime_error(QStringLiteral("Secure store: cannot %1 %2: %3")
                                 .arg(QString::fromLatin1(action), job.key(), job.errorString())
                                 .toStdString());
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
{
}

QString KeychainSecureStore::Read(const QString& key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    RunJob(job);
    if (job.error() == QKeychain::EntryNotFound)
        return QStringLiteral("");
    if (job.error() != QKeychain::NoError)
        Fail("read", job);
    return job.textData();
}

void KeychainSecureStore::Write(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    RunJob(job);
    if (job.error() != QKeychain::NoError)
        Fail("write", job);
}

void KeychainSecureStore::Remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    RunJob(job);
    // EntryNotFound is tolerated, so removing an entry twice does not throw.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        Fail("remove", job);
}
