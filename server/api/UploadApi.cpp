#include "api/Api.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QUuid>

// Picture upload: a multipart form with the picture in "imgfile". The file
// is stored under a name of the server's own making (the client's file name
// is never used) and served back from /museum/upload/<name>. The reply is
// the plain-text path relative to the resource base; an empty reply tells
// the app that the upload failed.
namespace {

constexpr qsizetype kMaxPictureBytes = 20 * 1024 * 1024;

// The stored file's extension, from what the bytes are, or empty when they
// are no picture.
QString pictureSuffix(const QByteArray &data)
{
    static const QMimeDatabase mimes;
    const QString type = mimes.mimeTypeForData(data).name();
    if (type == QLatin1String("image/jpeg"))
        return QStringLiteral("jpg");
    if (type == QLatin1String("image/png"))
        return QStringLiteral("png");
    if (type == QLatin1String("image/gif"))
        return QStringLiteral("gif");
    if (type == QLatin1String("image/webp"))
        return QStringLiteral("webp");
    if (type == QLatin1String("image/bmp"))
        return QStringLiteral("bmp");
    return QString();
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
                       QFile file(QDir(context.uploadDir).filePath(name));
                       if (!file.open(QIODevice::WriteOnly) || file.write(part.data) != part.data.size())
                           return failed();
                       return ApiReply::text(QStringLiteral("upload/%1").arg(name).toUtf8());
                   }
                   return failed();
               });
}
