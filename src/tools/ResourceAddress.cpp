/*
 * Joins a resource base and a path, and returns the text only if it parses under the base's
 * origin.
 */
#include "tools/ResourceAddress.h"

#include "tools/InstanceManager.h"

#include <QUrl>

namespace zv {

QString resourceAddress(const QString &base, const QString &path)
{
    if (base.isEmpty() || path.isEmpty())
        return QString();
    const QString joined = base + path;
    const QUrl baseUrl(base, QUrl::StrictMode);
    const QUrl url(joined, QUrl::StrictMode);
    if (!baseUrl.isValid() || !url.isValid() || url.scheme() != baseUrl.scheme() || url.host() != baseUrl.host()
        || url.port() != baseUrl.port() || !url.userInfo().isEmpty())
        return QString();
    return joined;
}

QString resourceAddress(const QString &path)
{
    // The base is read on each call, so a changed base applies from the next address on.
    return resourceAddress(IM::self()->resourceBaseUrl(), path);
}

} // namespace zv
