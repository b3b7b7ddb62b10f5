/*
 * Implements the device services on top of D-Bus, environment variables and Qt's desktop and
 * network classes. The wake lock moves from idle to a pending request and then to a held cookie,
 * and its destructor has to deal with each of these states. The video and media functions only set
 * environment variables, so they act on what is loaded afterwards.
 */
#include "platform/DeviceServices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QNetworkInterface>

namespace {

const QString kSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

void releaseInhibit(uint cookie)
{
    // 0 stands for no inhibit, so callers may pass a cookie that was never granted.
    if (cookie == 0)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                       QStringLiteral("UnInhibit"));
    call << cookie;
    // Sent without waiting for an answer.
    QDBusConnection::sessionBus().send(call);
}

uint grantedCookie(const QDBusPendingCall &call)
{
    // An error reply, or one that does not carry a uint, becomes 0 and is treated as not granted.
    const QDBusPendingReply<uint> reply = call;
    return reply.isValid() ? reply.value() : 0;
}

} // namespace

SystemWakeLock::~SystemWakeLock()
{
    releaseInhibit(m_cookie);
    if (!m_pending)
        return;
    // An answer still on its way releases what it grants. The application
    // takes the watcher, so that it goes with the application if no answer
    // ever comes.
    QDBusPendingCallWatcher *pending = m_pending;
    // The handler connected in keepAwake writes to this object, so it is cut off first; its
    // replacement captures only the watcher.
    QObject::disconnect(pending, nullptr, nullptr, nullptr);
    pending->setParent(QCoreApplication::instance());
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, pending, [pending] {
        releaseInhibit(grantedCookie(*pending));
        pending->deleteLater();
    });
}

void SystemWakeLock::keepAwake()
{
    // One request or inhibit at a time; after a refusal both fields are empty again, so a later
    // call asks anew.
    if (m_pending || m_cookie != 0)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Sent as a bare message: an interface object would introspect the
    // service first, with a blocking call.
    QDBusMessage call = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("zodavizarevodu") << QStringLiteral("museum guide in use");
    m_pending = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(m_pending, &QDBusPendingCallWatcher::finished, m_pending, [this] {
        m_cookie = grantedCookie(*m_pending);
        // Deleted later because this runs inside the watcher's own signal.
        m_pending->deleteLater();
        m_pending = nullptr;
    });
}

void SystemVideoSurfaces::setHardwareSurfacesEnabled(bool enabled)
{
    m_enabled = enabled;
    // VA-API finds no driver under this name, and FFmpeg falls back to
    // decoding in software.
    static const QByteArray kNoDriver = QByteArrayLiteral("zodav-software-only");
    // Switching back on removes the variable only when it holds the name set here, so a driver
    // chosen in the environment survives both directions.
    if (!enabled && !qEnvironmentVariableIsSet("LIBVA_DRIVER_NAME"))
        qputenv("LIBVA_DRIVER_NAME", kNoDriver);
    else if (enabled && qgetenv("LIBVA_DRIVER_NAME") == kNoDriver)
        qunsetenv("LIBVA_DRIVER_NAME");
}

void chooseMediaBackend()
{
    // A variable that is set but empty also counts as set.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

bool SystemUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool isRealHardwareAddress(const QString &mac)
{
    if (mac.isEmpty())
        return false;
    // 00:00:00:00:00:00 runs through to false, while 02:00:00:00:00:00 returns true at its second
    // character.
    for (const QChar c : mac) {
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('-'))
            return true;
    }
    return false;
}

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

bool SystemNetworkInfo::firstAddress(NetworkAddress *out) const
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto entries = iface.addressEntries();
        if (entries.isEmpty() || !isRealHardwareAddress(iface.hardwareAddress()))
            continue;
        // Takes the interface's first listed address, whatever its family; out is left untouched
        // when no interface qualifies.
        out->ip = entries.first().ip().toString();
        out->mac = iface.hardwareAddress();
        return true;
    }
    return false;
}
