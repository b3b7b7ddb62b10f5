#include "api/Api.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <algorithm>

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

// One byte range of "bytes=first-last", "bytes=first-" or "bytes=-suffix"
// within a file of size bytes, as [first, last]. False for a range that
// cannot be served; a header that is not one such range is ignored (whole).
struct ByteRange
{
    bool whole = true;
    bool satisfiable = true;
    qint64 first = 0;
    qint64 last = 0;
};

ByteRange parseRange(const QByteArray &header, qint64 size)
{
    ByteRange range;
    static const QRegularExpression pattern(QStringLiteral("^bytes=(\\d{0,18})-(\\d{0,18})$"));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(header.trimmed()));
    if (header.isEmpty() || !m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return range;
    range.whole = false;
    if (m.captured(1).isEmpty()) {
        const qint64 suffix = m.captured(2).toLongLong();
        range.first = std::max<qint64>(0, size - suffix);
        range.last = size - 1;
        range.satisfiable = suffix > 0 && size > 0;
        return range;
    }
    range.first = m.captured(1).toLongLong();
    range.last = m.captured(2).isEmpty() ? size - 1 : std::min(m.captured(2).toLongLong(), size - 1);
    range.satisfiable = range.first < size && range.first <= range.last;
    return range;
}

// A file, whole or the one byte range that the request asks for, so that a
// video player can seek in it and find its end.
ApiReply serveFile(const QString &path, const QByteArray &rangeHeader = {})
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ApiReply::notFound();
    static QMimeDatabase mimes;
    const QByteArray type = mimes.mimeTypeForFile(path).name().toUtf8();
    const qint64 size = file.size();
    const ByteRange range = parseRange(rangeHeader, size);
    if (range.whole) {
        ApiReply reply = ApiReply::text(file.readAll(), type);
        reply.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
        return reply;
    }
    if (!range.satisfiable)
        return {416, "text/plain", "range not satisfiable", {{"Content-Range", "bytes */" + QByteArray::number(size)}}};
    file.seek(range.first);
    ApiReply reply = ApiReply::text(file.read(range.last - range.first + 1), type);
    reply.status = 206;
    reply.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    reply.headers.append(qMakePair(QByteArray("Content-Range"), "bytes " + QByteArray::number(range.first) + '-'
                                               + QByteArray::number(range.last) + '/' + QByteArray::number(size)));
    return reply;
}

} // namespace

void registerMediaApi(Router &router, ApiContext &)
{
    // Pictures and videos named by replies: the sample content, then uploads.
    router.add(QStringLiteral("GET"), QStringLiteral("/museum/(media/.+)"), [](const ApiRequest &request, ApiContext &context) {
        return serveFile(fileUnder(context.sampleDataDir, request.match.captured(1)), request.range);
    });
    router.add(QStringLiteral("GET"), QStringLiteral("/museum/upload/(.+)"), [](const ApiRequest &request, ApiContext &context) {
        return serveFile(fileUnder(context.uploadDir, request.match.captured(1)));
    });
}
