#include "api/Api.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// A file under root for a path from a request, or empty when the path
// would leave root.
QString fileUnder(const QString &root, const QString &relative)
{
    if (relative.isEmpty() || relative.contains(QLatin1String("..")) || relative.startsWith(QLatin1Char('/')))
        return QString();
    const QString rootPath = QDir(root).canonicalPath();
    const QFileInfo info(QDir(root).filePath(relative));
    const QString canonical = info.canonicalFilePath();
    if (rootPath.isEmpty() || canonical.isEmpty() || !canonical.startsWith(rootPath + QLatin1Char('/')) || !info.isFile())
        return QString();
    return canonical;
}

ApiReply serveFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ApiReply::notFound();
    static QMimeDatabase mimes;
    return ApiReply::text(file.readAll(), mimes.mimeTypeForFile(path).name().toUtf8());
}

} // namespace

void registerMediaApi(Router &router, ApiContext &)
{
    // Pictures and videos named by replies: the sample content, then uploads.
    router.add(QStringLiteral("GET"), QStringLiteral("/museum/(media/.+)"), [](const ApiRequest &request, ApiContext &context) {
        return serveFile(fileUnder(context.sampleDataDir, request.match.captured(1)));
    });
    router.add(QStringLiteral("GET"), QStringLiteral("/museum/upload/(.+)"), [](const ApiRequest &request, ApiContext &context) {
        return serveFile(fileUnder(context.uploadDir, request.match.captured(1)));
    });
}
