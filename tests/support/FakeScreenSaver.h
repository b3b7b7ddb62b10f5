#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>

// The session's screen saver on the tests' own session bus, on a connection
// of its own so that calls to it travel through the bus. It answers an
// inhibit only when the test says so, or never.
class FakeScreenSaver : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    FakeScreenSaver();
    ~FakeScreenSaver() override;

    // False where there is no session bus or the name is taken.
    bool registered() const { return m_registered; }

    // Answers the oldest inhibit still waiting.
    void grant(uint cookie);
    void refuse();

    int inhibits() const { return m_inhibits; }
    int waiting() const { return int(m_waiting.size()); }
    const QList<uint> &released() const { return m_released; }

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason);
    void UnInhibit(uint cookie);

private:
    bool fromThisProcess() const;

    QDBusConnection m_bus;
    bool m_registered = false;
    int m_inhibits = 0;
    QList<QDBusMessage> m_waiting;
    QList<uint> m_released;
};
