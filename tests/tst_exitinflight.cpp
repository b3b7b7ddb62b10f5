// The app's HTTP client goes before the application object, even with a
// request in flight: otherwise its HTTP thread can deliver a late socket event
// to an application that no longer exists.
#include "commands/Network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace {

// The child: sends a request to a server that reads it and never answers,
// then leaves main with the reply still in flight. It reports whether the
// application still existed when the HTTP client was destroyed.
int runChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost))
        return 3;
    QTcpSocket *peer = nullptr;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { peer = silent.nextPendingConnection(); });

    QNetworkAccessManager &manager = zv::network();
    QObject::connect(&manager, &QObject::destroyed, [] {
        std::printf(QCoreApplication::instance() ? "client-before-app\n" : "client-after-app\n");
        std::fflush(stdout);
    });
    QNetworkReply *reply = manager.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/slow").arg(silent.serverPort()))));
    if (!QTest::qWaitFor([&] { return peer && peer->bytesAvailable() > 0; }, 10000))
        return 4;
    if (reply->isFinished())
        return 5;
    std::printf("in-flight\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

class ExitInFlightTest : public QObject
{
    Q_OBJECT
private slots:
    void clientGoesBeforeTheApplicationWithARequestInFlight()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        QVERIFY(child.waitForFinished(30000));
        const QByteArray out = child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(out, QByteArray("in-flight\nclient-before-app\n"));
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    ExitInFlightTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exitinflight.moc"
