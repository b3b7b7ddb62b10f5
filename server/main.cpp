/*
 * Starts the sample app server from the command line and then runs the event loop. The options are
 * parsed into a ServerOptions, the two millisecond values are checked, and only then is the server
 * built and started. A bad millisecond value or a failed start prints a message on stderr and
 * returns 1; a good start prints a ready line on stdout.
 */
#include "SampleServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The name has to be set before the --data-dir default is worked out below, because Qt builds
    // the AppDataLocation path from it.
    QCoreApplication::setApplicationName(QStringLiteral("zodav-sample-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sample app server of the museum guide"));
    parser.addHelpOption();
    const QCommandLineOption publicAddress(QStringLiteral("public-address"), QStringLiteral("Public server address."),
                                           QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption inHouseAddress(QStringLiteral("inhouse-address"), QStringLiteral("In-house server address."),
                                            QStringLiteral("address"), QStringLiteral("127.0.0.2"));
    const QCommandLineOption webAddress(QStringLiteral("web-address"), QStringLiteral("Web host address:port."),
                                        QStringLiteral("address:port"), QStringLiteral("127.0.0.1:8090"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder of the database and uploads."),
                                     QStringLiteral("dir"),
                                     QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const QCommandLineOption sampleData(QStringLiteral("sample-data"), QStringLiteral("Folder of the sample content."),
                                        QStringLiteral("dir"), QStringLiteral(ZV_SAMPLE_DATA_DIR));
    const QCommandLineOption walk(QStringLiteral("walk"),
                                  QStringLiteral("Play a visitor walking through the building (datagrams to 127.0.0.1:61111)."));
    parser.addOptions({publicAddress, inHouseAddress, webAddress, dataDir, sampleData});
    const QCommandLineOption walkPort(QStringLiteral("walk-port"),
                                      QStringLiteral("Positioning port the walk sends to (tests use their own)."),
                                      QStringLiteral("port"), QStringLiteral("61111"));
    parser.addOption(walk);
    parser.addOption(walkPort);
    const QCommandLineOption idleTimeout(QStringLiteral("idle-timeout-ms"),
                                         QStringLiteral("Close a connection that sends no complete request for this long."),
                                         QStringLiteral("ms"), QStringLiteral("10000"));
    const QCommandLineOption loginDelay(QStringLiteral("login-delay-ms"),
                                        QStringLiteral("Wait after the fifth failed login, doubled at each further one."),
                                        QStringLiteral("ms"), QStringLiteral("1000"));
    parser.addOptions({idleTimeout, loginDelay});
    // process() ends the program itself for --help or an unknown option, so the code below only
    // sees a command line that parsed.
    parser.process(app);

    ServerOptions options;
    options.appAddresses = {parser.value(publicAddress), parser.value(inHouseAddress)};
    const QString web = parser.value(webAddress);
    const int colon = web.lastIndexOf(QLatin1Char(':'));
    options.webAddress = colon > 0 ? web.left(colon) : web;
    options.webPort = colon > 0 ? web.mid(colon + 1).toUShort() : 80;
    options.dataDir = parser.value(dataDir);
    options.sampleDataDir = parser.value(sampleData);
    // --walk takes no value, so its presence alone counts; the walk port is read whether or not
    // the walk is on.
    options.walk = parser.isSet(walk);
    options.walkPort = parser.value(walkPort).toUShort();
    bool idleOk = false;
    bool delayOk = false;
    options.idleTimeoutMs = parser.value(idleTimeout).toInt(&idleOk);
    options.loginDelayMs = parser.value(loginDelay).toInt(&delayOk);
    // toInt clears its flag for text such as "10s", an empty value or a number too large for an
    // int. Zero and negative numbers do parse, so they need the test of their own.
    if (!idleOk || options.idleTimeoutMs <= 0 || !delayOk || options.loginDelayMs <= 0) {
        std::fprintf(stderr, "zodav-sample-server: --idle-timeout-ms and --login-delay-ms take a positive number\n");
        return 1;
    }

    // Declared after app, the server is destroyed before it when main returns, so its destructor
    // still has an application object.
    SampleServer server(options);
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "zodav-sample-server: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("zodav-sample-server: ready\n");
    // stdout is usually buffered in full when it goes to a pipe, and exec() blocks from here on.
    // Without the flush, a program waiting for the ready line might not see it while the server
    // runs.
    std::fflush(stdout);
    return app.exec();
}
