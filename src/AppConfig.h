#pragma once

#include <QString>
#include <QStringList>

// The hosts and the positioning port the app uses: built-in defaults,
// overridden on the command line.
struct AppConfig
{
    QString publicHost = QStringLiteral("127.0.0.1");
    QString inHouseHost = QStringLiteral("127.0.0.2");
    // May carry a port ("127.0.0.1:8090"); without one it is port 80.
    QString webHost = QStringLiteral("127.0.0.1:8090");
    QString searchHost = QStringLiteral("127.0.0.1:8090");
    // The UDP port the positioning datagrams arrive on.
    quint16 positioningPort = 61111;

    // Reads --public-host, --inhouse-host, --web-host, --search-host and
    // --positioning-port.
    // Returns false with a message in *error for a bad command line.
    static bool fromArguments(const QStringList &arguments, AppConfig *config, QString *error);
    static bool isValidHost(const QString &host, bool allowPort);

    static AppConfig &current();
};
