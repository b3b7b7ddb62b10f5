#include "api/Api.h"

#include <QJsonObject>

void registerSystemsApi(Router &router, ApiContext &)
{
    router.add(QStringLiteral("GET"), QStringLiteral("/museum/app/museum/systems"), [](const ApiRequest &request, ApiContext &) {
        // Absolute bases on the address that the app used, so that media
        // addresses made from them work; the app adds "/".
        const QString base = request.ownBase + QStringLiteral("/museum");
        return ApiReply::ok(QJsonObject{{QStringLiteral("baseUrl"), base}, {QStringLiteral("resourceBaseUrl"), base}});
    });
}
