/*
 * Answers connectivity questions through one process-wide service: Current gives a test-installed
 * service or else a network service built on first use. Reachability opens a socket and waits,
 * inside a coroutine, for an Attempt to report connected, error or time-out, then aborts the
 * socket.
 */
#include "ConnectivityService.h"

#include <QNetworkInformation>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <qcoro/qcorosignal.h>

namespace {

// Not owned; it must stay alive for as long as Current can hand it out.
ConnectivityService* g_installed = nullptr;

// One connection attempt: ends once with true (connected) or false (error, time-out).
class Attempt : public QObject
{
    Q_OBJECT
public:
    Attempt(QAbstractSocket* socket, int timeoutMs)
    {
        connect(socket, &QAbstractSocket::connected, this, [this] { Finish(true); });
        connect(socket, &QAbstractSocket::errorOccurred, this, [this] { Finish(false); });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { Finish(false); });
        // A negative time-out is treated as zero.
        m_timer.start(std::max(0, timeoutMs));
    }
    bool done = false;
    bool result = false;

signals:
    void Done(bool connected);

private:
    void Finish(bool connected)
    {
        // Signals after the first answer are dropped, so Done is emitted at most once.
        if (done)
            return;
        done = true;
        result = connected;
        m_timer.stop();
        emit Done(connected);
    }
    QTimer m_timer;
};

} // namespace

ConnectivityService* ConnectivityService::Current()
{
    static NetworkConnectivityService network;
    return g_installed ? g_installed : &network;
}

void ConnectivityService::SetCurrent(ConnectivityService* service)
{
    g_installed = service;
}

NetworkConnectivityService::NetworkConnectivityService(SocketFactory factory)
    : m_factory(std::move(factory))
{
}

bool NetworkConnectivityService::IsConnected() const
{
    // Loading a backend is cheap after the first time; without one the state is unknown.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return true;
    const auto* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return true;
    // Only Disconnected counts as offline; other states, Unknown included, count as connected.
    const auto reachability = info->reachability();
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

QCoro::Task<bool> NetworkConnectivityService::IsRemoteReachable(QString host, int port, int timeoutMs)
{
    // Ports outside 1 to 65535 and an empty host fail without a socket.
    if (host.isEmpty() || port <= 0 || port > 65535)
        co_return false;
    std::unique_ptr<QAbstractSocket> socket = m_factory ? m_factory() : std::make_unique<QTcpSocket>();
    Attempt attempt(socket.get(), timeoutMs);
    socket->connectToHost(host, quint16(port));
    if (socket->state() == QAbstractSocket::ConnectedState)
        co_return true;
    // Done may already have fired during connectToHost; checking done first avoids waiting for a
    // signal that will not come again.
    if (!attempt.done)
        co_await qCoro(&attempt, &Attempt::Done);
    // Stops any connection still in progress before the socket is destroyed.
    socket->abort();
    co_return attempt.result;
}

QCoro::Task<bool> FixedConnectivityService::IsRemoteReachable(QString host, int port, int timeoutMs)
{
    probes.append({host, port, timeoutMs});
    co_return reachable;
}

#include "ConnectivityService.moc"
