/*
 * Tests the network connectivity service: a reachability probe is a TCP connect that must succeed
 * within a time-out. Probes go to loopback ports, to invalid ports and hosts, or through an
 * injected socket that never connects. The current-service slot can hold a fixed double that
 * records each probe.
 */
#include "platform/services/ConnectivityService.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

// Reachability is a TCP connect within the time-out, tried only against loopback here.
namespace {

bool Reachable(ConnectivityService& service, const QString& host, int port, int timeoutMs)
{
    // Blocks until the coroutine completes and returns its answer.
    return QCoro::waitFor(service.IsRemoteReachable(host, port, timeoutMs));
}

// Stays "connecting" forever, like a host that drops the handshake.
class SilentSocket : public QTcpSocket
{
public:
    // Never connects and never fails, so only the time-out can end the probe.
    void connectToHost(const QString&, quint16, OpenMode, NetworkLayerProtocol) override
    {
        setSocketState(QAbstractSocket::ConnectingState);
    }
};

TEST(ConnectivityService, AListeningLoopbackPortIsReachableAClosedOneIsNot)
{
    NetworkConnectivityService service;
    QTcpServer server;
    // Port 0 makes the system pick a free port.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const int open = server.serverPort();
    EXPECT_TRUE(Reachable(service, "127.0.0.1", open, 5000));

    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const int closedPort = closed.serverPort();
    closed.close();
    EXPECT_FALSE(Reachable(service, "127.0.0.1", closedPort, 5000)); // refused, well before the time-out

    // 0, -1 and 70000 all lie outside the TCP port range 1–65535.
    for (int badPort : {0, -1, 70000})
        EXPECT_FALSE(Reachable(service, "127.0.0.1", badPort, 100)) << badPort;
    EXPECT_FALSE(Reachable(service, "", open, 100));
}

TEST(ConnectivityService, AnAttemptThatNeverConnectsEndsAtTheTimeOut)
{
    int made = 0;
    NetworkConnectivityService service([&made] {
        ++made;
        return std::make_unique<SilentSocket>();
    });
    EXPECT_FALSE(Reachable(service, "127.0.0.1", 9, 30));
    EXPECT_FALSE(Reachable(service, "127.0.0.1", 9, 0));
    // Both probes, including the one with a 0 ms time-out, each built one socket from the factory.
    EXPECT_EQ(made, 2);
}

TEST(ConnectivityService, CurrentIsTheInstalledDouble)
{
    FixedConnectivityService fixed(false, true);
    ConnectivityService::SetCurrent(&fixed);
    EXPECT_FALSE(ConnectivityService::Current()->IsConnected());
    EXPECT_TRUE(Reachable(*ConnectivityService::Current(), "server", 80, 5000));
    ASSERT_EQ(fixed.probes.size(), 1);
    EXPECT_EQ(fixed.probes[0].host, "server");
    EXPECT_EQ(fixed.probes[0].timeoutMs, 5000);
    // Clearing the slot means Current no longer returns the double, which keeps the next test from
    // using it.
    ConnectivityService::SetCurrent(nullptr);
    EXPECT_NE(ConnectivityService::Current(), &fixed);
}

} // namespace
