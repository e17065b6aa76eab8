#include "tools/sample-server/SampleServer.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// The store files under a folder, by the end of their names (".db3", ".db3-wal").
QStringList FilesEndingWith(const QString& folder, const QString& end)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(end))
            found << path;
    }
    return found;
}

// The app binary itself (FC_APP_BINARY), offscreen against the sample server, in a home of its
// own. Its store's write-ahead log shows that the first page is up and the store open; a stop
// signal then ends it with status 0, and the log is folded back into the closed file.
TEST(AppStop, AStopSignalEndsTheAppWithStatusZeroAndItsStoreClosed)
{
    const QString binary = qEnvironmentVariable("FC_APP_BINARY");
    ASSERT_FALSE(binary.isEmpty()) << "FC_APP_BINARY names the app to start";
    SampleServer server;
    server.Start();
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("FC_SERVER_URL"), server.BaseUrl());
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedChannels); // an ASan report shows in the test's log
        app.start(binary, {});
        ASSERT_TRUE(app.waitForStarted());

        QElapsedTimer waited;
        waited.start();
        while (FilesEndingWith(home.path(), QStringLiteral(".db3-wal")).isEmpty() && app.state() == QProcess::Running
               && waited.elapsed() < 60'000)
            QThread::msleep(20);
        ASSERT_EQ(app.state(), QProcess::Running) << "the app ended before its store was open";
        ASSERT_EQ(FilesEndingWith(home.path(), QStringLiteral(".db3-wal")).size(), 1) << "the store never opened";

        ASSERT_EQ(::kill(pid_t(app.processId()), signal), 0);
        ASSERT_TRUE(app.waitForFinished(30'000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0);
        EXPECT_EQ(FilesEndingWith(home.path(), QStringLiteral(".db3")).size(), 1);
        EXPECT_EQ(FilesEndingWith(home.path(), QStringLiteral("-wal")), QStringList());
    }
}

} // namespace
