/*
 * Appends one JSON line per recorded error to a file, with the time, user id, custom keys, type
 * and message, each passed through Redact first. All settings are shared state guarded by one
 * mutex, and Write holds it through the file write, so records from several threads do not
 * interleave. Nothing is written while collection is disabled, and the file is the app-data
 * default unless a path was set.
 */
#include "CrashReporter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

const QString kRedacted = QStringLiteral("[redacted]");

QString TypeName(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with free; on a failure
    // status the mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

QString DefaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("crash-records.jsonl"));
}

} // namespace

CrashReporter& CrashReporter::Instance()
{
    // One instance per process, built on first use.
    static CrashReporter instance;
    return instance;
}

void CrashReporter::SetCollectionEnabled(bool enabled)
{
    std::lock_guard lock(m_mutex);
    m_enabled = enabled;
}

bool CrashReporter::IsCollectionEnabled() const
{
    std::lock_guard lock(m_mutex);
    return m_enabled;
}

void CrashReporter::SetUserId(const QString& userId)
{
    std::lock_guard lock(m_mutex);
    m_userId = userId;
}

void CrashReporter::SetCustomKey(const QString& key, const QString& value)
{
    std::lock_guard lock(m_mutex);
    m_keys.insert(key, value);
}

void CrashReporter::RecordException(const std::exception& error)
{
    Write(TypeName(error), QString::fromUtf8(error.what()));
}

void CrashReporter::RecordException(const QString& message)
{
    Write(QStringLiteral("error"), message);
}

QString CrashReporter::RecordPath() const
{
    std::lock_guard lock(m_mutex);
    return m_path.isEmpty() ? DefaultPath() : m_path;
}

void CrashReporter::SetRecordPath(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_path = path;
}

QString CrashReporter::Redact(const QString& text)
{
    using RE = QRegularExpression;
    static const RE address(QStringLiteral(R"(\b([A-Za-z][A-Za-z0-9+.\-]*)://(?:[^\s/?#@]*@)?([^\s/?#@]+)(/[^\s/?#]*)?(\S*))"));
    static const RE apiPath(QStringLiteral(R"((^|[\s'"(=:])/api(/\S*))"));
    static const RE token(QStringLiteral(R"(\b(Basic|Bearer|Digest)\s+[A-Za-z0-9+/=._~\-]{8,})"), RE::CaseInsensitiveOption);
    static const RE authorization(QStringLiteral(R"(\b(Authorization|Proxy-Authorization)\b(\s*[:=]\s*)(?!(Basic|Bearer|Digest) \[redacted\])[^\s,;]+)"),
                                  RE::CaseInsensitiveOption);
    static const RE password(QStringLiteral(R"((password|passwort|passwd|\bpwd\b|secret).*)"),
                             RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption);

    QString out;
    out.reserve(text.size());
    // Addresses: scheme://host/first-segment, then an ellipsis when anything was dropped.
    qsizetype last = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        const QString segment = match.captured(3) == QLatin1String("/") ? QString() : match.captured(3);
        out += match.captured(1) + QStringLiteral("://") + match.captured(2) + segment;
        // The ellipsis marks dropped text: further path, query, fragment or user information.
        if (!match.captured(4).isEmpty() || match.captured(0).contains(QLatin1Char('@')))
            out += QStringLiteral("/…");
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);

    // Each replacement runs on the output of the earlier ones, so the order matters: the
    // Authorization pattern skips a value that the token step has already reduced to a scheme and
    // [redacted].
    out.replace(apiPath, QStringLiteral("\\1/api/…"));
    out.replace(token, QStringLiteral("\\1 ") + kRedacted);
    out.replace(authorization, QStringLiteral("\\1\\2") + kRedacted);
    // Everything from a password-like word to the end of the text is dropped, line breaks
    // included; e.g. 'login failed, password=x' becomes 'login failed, password [redacted]'.
    out.replace(password, QStringLiteral("\\1 ") + kRedacted);
    return out;
}

void CrashReporter::Write(const QString& type, const QString& message)
{
    // Written by hand to keep the members in a fixed, readable order.
    const auto quote = [](const QString& text) {
        // Serialising a one-element array and cutting off the brackets yields a quoted, escaped
        // JSON string; e.g. a"b becomes "a\"b" with its quotes.
        const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    };
    std::lock_guard lock(m_mutex);
    // When disabled, the record is dropped without touching the file.
    if (!m_enabled)
        return;
    QByteArray keys = "{";
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        if (keys.size() > 1)
            keys += ',';
        keys += quote(Redact(it.key())) + ':' + quote(Redact(it.value()));
    }
    keys += '}';
    const QByteArray line = "{\"time\":" + quote(QDateTime::currentDateTime().toString(Qt::ISODateWithMs))
                            + ",\"userId\":" + quote(Redact(m_userId)) + ",\"keys\":" + keys
                            + ",\"type\":" + quote(Redact(type)) + ",\"message\":" + quote(Redact(message)) + "}\n";

    const QString path = m_path.isEmpty() ? DefaultPath() : m_path;
    // Creates missing folders; a file that cannot be opened loses the record silently.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line);
}
