// sample-server: serves the client's REST contract with generated data until SIGINT or SIGTERM.

#include "SampleServer.h"

#include "server/ApiContract.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <csignal>
#include <optional>
#include <pthread.h>

int main(int argc, char** argv)
{
    // The arguments go to parse as a list, so no application object is needed.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves the client's REST contract with generated sample data."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                                        QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                        QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("demo (a few dozen rows) or large."),
                                         QStringLiteral("scale"), QStringLiteral("demo"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the generated data."),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption stateOption(
        QStringLiteral("state"), QStringLiteral("File that keeps the uploads received and the next reserved number across runs."),
        QStringLiteral("file"));
    const QCommandLineOption requestLogOption(
        QStringLiteral("request-log"),
        QStringLiteral("File that every request is appended to as it arrives, one JSON line each."),
        QStringLiteral("file"));
    parser.addOptions({hostOption, portOption, scaleOption, seedOption, stateOption, requestLogOption});

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Usage errors exit with 2, start failures with 1, help and a normal stop with 0.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << "\n" << parser.helpText();
        return 2;
    }
    if (parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    bool portOk = false;
    bool seedOk = false;
    // port is checked against 65535 before the quint16 cast below; 0 lets Start pick an ephemeral
    // port.
    const uint port = parser.value(portOption).toUInt(&portOk);
    SampleServerOptions options;
    options.seed = parser.value(seedOption).toULongLong(&seedOk);
    const QString scale = parser.value(scaleOption);
    // Only the exact lowercase words demo and large are accepted as a scale.
    if (!portOk || port > 65535 || !seedOk || (scale != QLatin1String("demo") && scale != QLatin1String("large"))) {
        err << "Invalid --port, --seed or --scale.\n" << parser.helpText();
        return 2;
    }
    options.scale = scale == QLatin1String("large") ? SampleScale::Large : SampleScale::Demo;
    options.stateFile = parser.value(stateOption);
    options.requestLog = parser.value(requestLogOption);

    // The serving threads inherit this mask, so only the main thread's sigwait sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before Start creates any thread, which is what makes the serving threads inherit the
    // mask.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    out << "Generating " << scale << " data (seed " << options.seed << ")..." << Qt::endl;
    // Held in an optional so the server can be built inside try and still be used after it.
    std::optional<SampleServer> server;
    try {
        server.emplace(options);
        server->Start(parser.value(hostOption).toStdString(), quint16(port));
    } catch (const std::exception& error) {
        err << error.what() << Qt::endl;
        return 1;
    }
    // Only the large scale is warmed up, after Start, so clients may already connect while the
    // answers are built.
    if (options.scale == SampleScale::Large)
        server->WarmUp();

    out << "Sample server listening on " << server->BaseUrl() << " (API " << ApiContract::ApiVersion << ")\n"
        << "Demo users (name / password: role, second role; account code, display name):\n";
    // Lists each demo user's name, password and roles so that a client can sign in.
    for (const SampleServer::User& user : server->Users())
        out << "  " << user.name << " / " << user.password << ": " << user.account.Text6 << ", " << user.account.Text7
            << "; " << user.account.Code << ", " << user.account.Text1 << "\n";
    out << "Press Ctrl+C to stop." << Qt::endl;

    int signal = 0;
    // Blocks until SIGINT or SIGTERM; since both are blocked, neither ends the process before Stop
    // runs.
    sigwait(&stopSignals, &signal);
    out << "Stopping." << Qt::endl;
    server->Stop();
    return 0;
}
