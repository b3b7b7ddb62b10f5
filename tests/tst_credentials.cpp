/*
 * Writes one fixed 32-character string through KeychainCredentialStore to the session's Secret
 * Service, reads it back through two store objects, removes it and checks that it is gone.
 * initTestCase runs first and skips or fails the run when no service can be reached on the D-Bus
 * session bus. write and remove report through callbacks, so the test waits on a flag that the
 * callback sets, while readBlocking hands its value back directly.
 */
#include "platform/CredentialStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

// The password digest's store against a real Secret Service.
class CredentialsTest : public QObject
{
    Q_OBJECT
private:
    static bool secretServiceRunning(QString *why)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Without a connection there is no bus to ask for a service, so this comes before the
        // calls on interface().
        if (!bus.isConnected()) {
            *why = QStringLiteral("no D-Bus session bus");
            return false;
        }
        if (!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))) {
            // A keyring started for the session may be activated on demand.
            bus.interface()->startService(QStringLiteral("org.freedesktop.secrets"));
            if (!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))) {
                *why = QStringLiteral("no Secret Service on the session bus");
                return false;
            }
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!secretServiceRunning(&why)) {
            // A skip does not fail a run, so where CI is exactly "true" the missing service is
            // turned into a failure.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL(qPrintable("CI must run the credential store test: " + why));
            QSKIP(qPrintable("skipped: " + why + " (scripts/test.sh starts one)"));
        }
    }

    void writeReadRemove()
    {
        KeychainCredentialStore store(QStringLiteral("zodavizarevodu-test"));
        bool written = false;
        bool finished = false;
        store.write(QStringLiteral("900150983cd24fb0d6963f7d28e17f72"), [&](bool ok) {
            written = ok;
            finished = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QVERIFY(written);

        bool ok = false;
        QCOMPARE(store.readBlocking(10000, &ok), QString("900150983cd24fb0d6963f7d28e17f72"));
        QVERIFY(ok);

        // A second store object, as at the next start, reads the same entry.
        KeychainCredentialStore again(QStringLiteral("zodavizarevodu-test"));
        QCOMPARE(again.readBlocking(10000, &ok), QString("900150983cd24fb0d6963f7d28e17f72"));

        finished = false;
        bool removed = false;
        store.remove([&](bool r) {
            removed = r;
            finished = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QVERIFY(removed);
        // ok still holds the earlier reads' result; a missing entry must give an empty string and
        // set it to false.
        QCOMPARE(store.readBlocking(10000, &ok), QString());
        QVERIFY(!ok);
    }
};

QTEST_MAIN(CredentialsTest)
#include "tst_credentials.moc"
