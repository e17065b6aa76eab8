#include "platform/services/SecureStore.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Runs against the session's real Secret Service (a private gnome-keyring in CI).
TEST(KeychainSecureStore, WritesReadsAndRemovesASecret)
{
    KeychainSecureStore store(QStringLiteral("FieldClientTests-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString key = QStringLiteral("Password");
    EXPECT_TRUE(store.Read(key).isEmpty());
    store.Write(key, QStringLiteral("pä$$ wörd"));
    EXPECT_EQ(store.Read(key), QStringLiteral("pä$$ wörd"));
    store.Remove(key);
    EXPECT_TRUE(store.Read(key).isEmpty());
    EXPECT_NO_THROW(store.Remove(key)); // removing what is gone is no error
}

} // namespace
