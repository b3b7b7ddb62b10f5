/*
 * Checks and holds the hosts and the positioning port the app works with. fromArguments parses the
 * command line into a local copy, passes each host through isValidHost and hands the copy over
 * only once all checks have passed. current gives access to one shared object, which the
 * constructor of ZodavIzarevOdu overwrites with its own configuration.
 */
#include "AppConfig.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

bool AppConfig::isValidHost(const QString &host, bool allowPort)
{
    if (host.isEmpty())
        return false;
    // A host name or address, and with allowPort a ":port"; nothing that could
    // change the rest of an address (no path, user, query or fragment).
    static const QRegularExpression withPort(QStringLiteral("^[A-Za-z0-9.-]+(:[0-9]{1,5})?$"));
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9.-]+$"));
    if (!(allowPort ? withPort : bare).match(host).hasMatch())
        return false;
    // The pattern lets five digits through, so the port's range is settled here: 99999 makes the
    // address invalid and 0 fails the lower bound. A host without a port reports 80 and passes.
    const QUrl url(QStringLiteral("http://") + host + QStringLiteral("/"));
    return url.isValid() && !url.host().isEmpty() && url.port(80) > 0 && url.port(80) < 65536;
}

bool AppConfig::fromArguments(const QStringList &arguments, AppConfig *config, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Museum visitor guide"));
    parser.addHelpOption();
    // The defaults are read from *config, so an option that is not given keeps the caller's value.
    // config must therefore point to a filled object.
    const QCommandLineOption publicHost(QStringLiteral("public-host"), QStringLiteral("Public app server host."),
                                        QStringLiteral("host"), config->publicHost);
    const QCommandLineOption inHouseHost(QStringLiteral("inhouse-host"), QStringLiteral("In-house app server host."),
                                         QStringLiteral("host"), config->inHouseHost);
    const QCommandLineOption webHost(QStringLiteral("web-host"),
                                     QStringLiteral("Museum web host, optionally with :port."),
                                     QStringLiteral("host[:port]"), config->webHost);
    const QCommandLineOption searchHost(QStringLiteral("search-host"),
                                        QStringLiteral("Web search engine host, optionally with :port."),
                                        QStringLiteral("host[:port]"), config->searchHost);
    const QCommandLineOption positioningPort(QStringLiteral("positioning-port"),
                                             QStringLiteral("UDP port of the positioning datagrams."),
                                             QStringLiteral("port"), QString::number(config->positioningPort));
    parser.addOptions({publicHost, inHouseHost, webHost, searchHost, positioningPort});
    // Unlike process(), parse() leaves the program running on a bad option and does not act on
    // --help, which is why both are handled here.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Help returns false as well, with the help text in place of an error message; the return
    // value alone does not tell the two apart.
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return false;
    }
    // Values are collected in a copy, so a failed check below leaves *config untouched.
    AppConfig parsed;
    parsed.publicHost = parser.value(publicHost);
    parsed.inHouseHost = parser.value(inHouseHost);
    parsed.webHost = parser.value(webHost);
    parsed.searchHost = parser.value(searchHost);
    if (!isValidHost(parsed.publicHost, false) || !isValidHost(parsed.inHouseHost, false)) {
        *error = QStringLiteral("The app server hosts take a host name or address without a port.");
        return false;
    }
    if (!isValidHost(parsed.webHost, true) || !isValidHost(parsed.searchHost, true)) {
        *error = QStringLiteral("The web and search hosts take a host name or address, optionally with :port.");
        return false;
    }
    bool portOk = false;
    const int port = parser.value(positioningPort).toInt(&portOk);
    // The range is tested on the int, before the cast to 16 bits: 65537 would otherwise wrap round
    // to port 1.
    if (!portOk || port < 1 || port > 65535) {
        *error = QStringLiteral("The positioning port takes a number from 1 to 65535.");
        return false;
    }
    parsed.positioningPort = static_cast<quint16>(port);
    *config = parsed;
    return true;
}

AppConfig &AppConfig::current()
{
    // Built with the header's defaults on the first call. Callers get a reference, so an
    // assignment through it is seen by each later reader.
    static AppConfig config;
    return config;
}
