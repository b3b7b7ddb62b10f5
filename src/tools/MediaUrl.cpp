/*
 * Joins a server path to IM's current resource base and passes the text on only while it keeps the
 * base's origin.
 */
#include "tools/MediaUrl.h"

#include "tools/InstanceManager.h"

#include <QUrl>

QString zv::mediaUrl(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString base = IM::self()->resourceBaseUrl();
    const QString address = base + path;
    const QUrl url(address);
    const QUrl home(base);
    if (!url.isValid() || url.scheme() != home.scheme() || url.host() != home.host() || url.port() != home.port()
        || url.userInfo() != home.userInfo())
        return QString();
    return address;
}
