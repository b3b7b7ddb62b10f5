/*
 * Takes the screen saver's name on the session bus and lets a test decide when an inhibit is
 * answered. Inhibit() queues this process's calls as delayed replies, which grant() and refuse()
 * answer oldest first, and UnInhibit() records the cookies given back.
 */
#include "support/FakeScreenSaver.h"

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kConnection = QStringLiteral("fake-screen-saver");
} // namespace

FakeScreenSaver::FakeScreenSaver() : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection))
{
    // The object is exported before the name is claimed, so a caller that finds the name also
    // finds the object.
    m_registered = m_bus.isConnected()
                   && m_bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), this,
                                           QDBusConnection::ExportAllSlots)
                   && m_bus.registerService(kService);
}

FakeScreenSaver::~FakeScreenSaver()
{
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    QDBusConnection::disconnectFromBus(kConnection);
}

void FakeScreenSaver::grant(uint cookie)
{
    if (!m_waiting.isEmpty())
        m_bus.send(m_waiting.takeFirst().createReply(cookie));
}

void FakeScreenSaver::refuse()
{
    if (!m_waiting.isEmpty())
        m_bus.send(m_waiting.takeFirst().createErrorReply(QDBusError::AccessDenied, QStringLiteral("not now")));
}

// Other test programs share the session bus and may ask while this fake
// holds the name: they are answered at once and not counted.
bool FakeScreenSaver::fromThisProcess() const
{
    // The caller is known by the unique name of this process's shared session bus connection, not
    // by that of m_bus.
    return message().service() == QDBusConnection::sessionBus().baseService();
}

uint FakeScreenSaver::Inhibit(const QString &, const QString &)
{
    if (!fromThisProcess())
        return 1;
    ++m_inhibits;
    // With a delayed reply the 0 returned below is never sent.
    setDelayedReply(true);
    m_waiting.append(message());
    return 0;
}

void FakeScreenSaver::UnInhibit(uint cookie)
{
    if (!fromThisProcess())
        return;
    m_released.append(cookie);
}
