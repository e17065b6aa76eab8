/*
 * Builds the credentials every server call sends: a SHA-256 digest of the trimmed password, then
 * the Basic Authorization value from it.
 */
#include "ApiContract.h"

#include <QCryptographicHash>

namespace ApiContract {

QString TransformPassword(const QString& password)
{
    // Trimming first makes " secret" and "secret" give the same digest; toHex gives only
    // lower-case hex digits, so fromLatin1 loses nothing.
    return QString::fromLatin1(QCryptographicHash::hash(password.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex());
}

QByteArray AuthorizationValue(const QString& userName, const QString& transformedPassword)
{
    return "Basic " + (userName + QLatin1Char(':') + transformedPassword).toUtf8().toBase64();
}

} // namespace ApiContract
