/*
 * Reads the area messages once at registration and answers requests by looking up the path's last
 * segment as a key.
 */
#include "api/Api.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

// The message of an area (areas.json); an area without one answers null.
void registerAreaApi(Router &router, ApiContext &context)
{
    // The handler's copy of this pointer keeps the messages alive after this function returns. An
    // unreadable file leaves the object empty, so every area then answers null.
    auto messages = std::make_shared<QJsonObject>();
    QFile file(context.sampleDataDir + QStringLiteral("/areas.json"));
    if (file.open(QIODevice::ReadOnly))
        *messages = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("messages")).toObject();

    router.add(QStringLiteral("GET"), QStringLiteral("/museum/app/message/([^/]+)"),
               [messages](const ApiRequest &request, ApiContext &) {
                   const QJsonValue message = messages->value(request.match.captured(1));
                   // A missing key, or a value that is not an object, becomes an explicit JSON
                   // null.
                   return ApiReply::ok(message.isObject() ? message : QJsonValue(QJsonValue::Null));
               });
}
