#include "api/Api.h"

#include <QJsonObject>

void registerSystemsApi(Router &router, ApiContext &)
{
    router.add(QStringLiteral("GET"), QStringLiteral("/museum/app/museum/systems"), [](const ApiRequest &, ApiContext &) {
        // Bases relative to whichever address the app used; the app adds "/".
        return ApiReply::ok(QJsonObject{{QStringLiteral("baseUrl"), QStringLiteral("/museum")},
                                        {QStringLiteral("resourceBaseUrl"), QStringLiteral("/museum")}});
    });
}
