#pragma once

#include <QString>
#include <QUrl>

// Where the organisation's server is: plain HTTP on port 80 of a fixed host unless the
// environment variable FC_SERVER_URL or the setting "ServerUrl" names another endpoint
// (e.g. "https://server.example.org" or "http://127.0.0.1:8080"). The environment wins over
// the setting; a value that is not an http(s) URL with a host is ignored. Read afresh on
// every call, so tests and a settings change take effect at once.
class ServerEndpoint
{
public:
    ServerEndpoint() = delete;

    static inline const QString DefaultScheme = QStringLiteral("http");
    static inline const QString DefaultHost = QStringLiteral("server.fieldclient.example");
    static constexpr int DefaultPort = 80;
    static constexpr const char* EnvironmentVariable = "FC_SERVER_URL";
    static inline const QString SettingsKey = QStringLiteral("ServerUrl");

    static QString Scheme();
    static QString Host(); // also what the reachability test connects to
    static int Port();
    // scheme://host:port, no path.
    static QUrl BaseUrl();
};
