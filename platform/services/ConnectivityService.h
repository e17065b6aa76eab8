#pragma once

#include <QAbstractSocket>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// Network connectivity monitor: whether the device has a network at all, and whether a host
// answers on a TCP port within a time-out. Callers reach it through Current(), so tests can
// install a fixed double.
class ConnectivityService
{
public:
    virtual ~ConnectivityService() = default;

    // True when the device has a network connection; an unknown state counts as connected.
    virtual bool IsConnected() const = 0;
    // True when a TCP connection to host:port is established within timeoutMs; false on
    // refusal, a failed look-up or the time-out. Never throws.
    virtual QCoro::Task<bool> IsRemoteReachable(QString host, int port, int timeoutMs) = 0;

    // The installed service; the network-backed one unless a test installed another.
    static ConnectivityService* Current();
    // Installs a service (not owned); nullptr restores the network-backed one.
    static void SetCurrent(ConnectivityService* service);
};

// Qt's QNetworkInformation where a backend exists, and a real TCP connect for reachability.
class NetworkConnectivityService : public ConnectivityService
{
public:
    // Makes the socket for each attempt; tests inject one that never connects.
    using SocketFactory = std::function<std::unique_ptr<QAbstractSocket>()>;

    explicit NetworkConnectivityService(SocketFactory factory = {});

    bool IsConnected() const override;
    QCoro::Task<bool> IsRemoteReachable(QString host, int port, int timeoutMs) override;

private:
    SocketFactory m_factory;
};

// Test double: fixed answers, and a record of every reachability question.
class FixedConnectivityService : public ConnectivityService
{
public:
    struct Probe
    {
        QString host;
        int port = 0;
        int timeoutMs = 0;
    };

    explicit FixedConnectivityService(bool connected = true, bool reachable = true)
        : connected(connected), reachable(reachable) {}

    bool IsConnected() const override { return connected; }
    QCoro::Task<bool> IsRemoteReachable(QString host, int port, int timeoutMs) override;

    bool connected;
    bool reachable;
    QList<Probe> probes;
};
