#include "api/Api.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QSaveFile>
#include <QUuid>

// Picture upload: a multipart form with the picture in "imgfile". The file
// is stored under a name of the server's own making (the client's file name
// is never used) and served back from /museum/upload/<name>. The reply is
// the plain-text path relative to the resource base; an empty reply tells
// the app that the upload failed. A picture is stored only when it decodes
// whole, every frame of it, as one of the accepted kinds.
namespace {

constexpr qsizetype kMaxPictureBytes = 20 * 1024 * 1024;
// Room for the multipart headers around the picture.
constexpr qsizetype kMaxBodyBytes = kMaxPictureBytes + 64 * 1024;
constexpr int kMaxSide = 8192;
constexpr qint64 kMaxPixels = 50LL * 1000 * 1000;
constexpr int kMaxFrames = 500;

// The stored file's extension, from the decoded picture's kind, or empty
// when the bytes are no whole picture of an accepted kind.
QString pictureSuffix(const QByteArray &data)
{
    static const QHash<QByteArray, QString> accepted = {
        {"jpeg", QStringLiteral("jpg")}, {"png", QStringLiteral("png")},
        {"gif", QStringLiteral("gif")}, {"bmp", QStringLiteral("bmp")}};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QString suffix = accepted.value(reader.format());
    const QSize size = reader.size();
    if (suffix.isEmpty() || !size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide
        || qint64(size.width()) * size.height() > kMaxPixels)
        return QString();
    if (reader.read().isNull())
        return QString();
    for (int frame = 1; reader.supportsAnimation() && reader.canRead(); ++frame) {
        if (frame >= kMaxFrames || reader.read().isNull())
            return QString();
    }
    return suffix;
}

ApiReply failed()
{
    return ApiReply::text(QByteArray());
}

} // namespace

void registerUploadApi(Router &router, ApiContext &)
{
    router.add(QStringLiteral("POST"), QStringLiteral("/museum/api/museum/addCommunityImage/path"),
               [](const ApiRequest &request, ApiContext &context) {
                   const QList<zvhttp::Part> parts = zvhttp::decodeMultipart(request.contentType, request.body);
                   for (const zvhttp::Part &part : parts) {
                       if (part.name != QLatin1String("imgfile"))
                           continue;
                       if (part.data.isEmpty() || part.data.size() > kMaxPictureBytes)
                           return failed();
                       const QString suffix = pictureSuffix(part.data);
                       if (suffix.isEmpty())
                           return failed();
                       const QString name = QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('.') + suffix;
                       // Written whole and synced to disk, or not at all.
                       QSaveFile file(QDir(context.uploadDir).filePath(name));
                       if (!file.open(QIODevice::WriteOnly) || file.write(part.data) != part.data.size()
                           || !file.commit())
                           return failed();
                       return ApiReply::text(QStringLiteral("upload/%1").arg(name).toUtf8());
                   }
                   return failed();
               },
               kMaxBodyBytes);
}
