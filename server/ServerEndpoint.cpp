/*
 * Finds the server endpoint to use from the environment variable, then the setting, then the
 * built-in defaults. Parse accepts only a trimmed, strictly valid http or https URL that has a
 * host, and fills in 443 or 80 when no port is given. Every accessor calls Current again. BaseUrl
 * reads once, so its scheme, host and port come from the same source.
 */
#include "ServerEndpoint.h"

#include <QSettings>

#include <optional>

namespace {

// Starts out as the built-in defaults, which Current returns when neither source parses.
struct Endpoint
{
    QString scheme = ServerEndpoint::DefaultScheme;
    QString host = ServerEndpoint::DefaultHost;
    int port = ServerEndpoint::DefaultPort;
};

std::optional<Endpoint> Parse(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    // url.port falls back to 443 for https and 80 for http when the URL names no port.
    return Endpoint{scheme, url.host(), url.port(scheme == QLatin1String("https") ? 443 : 80)};
}

Endpoint Current()
{
    if (auto fromEnvironment = Parse(qEnvironmentVariable(ServerEndpoint::EnvironmentVariable)))
        return *fromEnvironment;
    if (auto fromSettings = Parse(QSettings().value(ServerEndpoint::SettingsKey).toString()))
        return *fromSettings;
    return {};
}

} // namespace

QString ServerEndpoint::Scheme()
{
    return Current().scheme;
}

QString ServerEndpoint::Host()
{
    return Current().host;
}

int ServerEndpoint::Port()
{
    return Current().port;
}

QUrl ServerEndpoint::BaseUrl()
{
    const Endpoint endpoint = Current();
    QUrl url;
    url.setScheme(endpoint.scheme);
    url.setHost(endpoint.host);
    url.setPort(endpoint.port);
    return url;
}
