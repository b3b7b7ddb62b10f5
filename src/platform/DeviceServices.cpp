#include "platform/DeviceServices.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QNetworkInterface>

void SystemWakeLock::keepAwake()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                         QStringLiteral("org.freedesktop.ScreenSaver"), bus);
    if (!saver.isValid())
        return;
    const QDBusReply<uint> reply =
        saver.call(QStringLiteral("Inhibit"), QStringLiteral("zodavizarevodu"), QStringLiteral("museum guide in use"));
    if (reply.isValid())
        m_cookie = reply.value();
}

void SystemVideoSurfaces::setHardwareSurfacesEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool SystemUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool isRealHardwareAddress(const QString &mac)
{
    if (mac.isEmpty())
        return false;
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
        out->ip = entries.first().ip().toString();
        out->mac = iface.hardwareAddress();
        return true;
    }
    return false;
}
