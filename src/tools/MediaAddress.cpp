/*
 * Builds addresses from run-time text and checks the parsed result before returning it. Both
 * functions answer an empty QUrl on failure, so a caller tests isEmpty().
 */
#include "tools/MediaAddress.h"

namespace zv {

QUrl mediaAddress(const QString &resourceBase, const QString &path)
{
    if (path.isEmpty())
        return {};
    const QUrl base(resourceBase, QUrl::StrictMode);
    const QUrl joined(resourceBase + path, QUrl::StrictMode);
    if (!base.isValid() || !joined.isValid() || base.host().isEmpty())
        return {};
    if (joined.scheme() != base.scheme() || joined.host() != base.host() || joined.port() != base.port()
        || !joined.userInfo().isEmpty())
        return {};
    return joined;
}

} // namespace zv

#include "tools/UriCodec.h"

namespace zv {

QUrl searchPageUrl(const QString &host, const QString &query)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setAuthority(host, QUrl::StrictMode);
    url.setPath(QStringLiteral("/s"));
    // The encoded value is pure ASCII, so fromLatin1() loses nothing.
    url.setQuery(QStringLiteral("wd=") + QString::fromLatin1(UriCodec::encodeComponent(query)), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    return url;
}

} // namespace zv
