/*
 * Fetches the user's saved routes, turns each row with its stops into records, stores their number
 * and hands them to the caller. The user is bound before the request goes out: the id is part of
 * the path, and the base class drops the answer if the user has changed by then.
 */
#include "commands/GetSaveRoutsCommand.h"

#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "vo/BaseVO.h"
#include "vo/RoutsItemVO.h"
#include "vo/RoutsVO.h"
#include "vo/UserVO.h"

#include <QJsonObject>

void GetSaveRoutsCommand::execute(GetSaveRoutsEvent &event)
{
    const std::shared_ptr<UserVO> user = bindToUser();
    if (!user) {
        // Without a user there is no id to ask for; the command ends and the handler is not
        // called.
        finish();
        return;
    }
    m_handler = event.handler;
    url = QStringLiteral("routes/customroute/userlist/%1").arg(user->uid());
    ServiceCommand::execute(event);
}

GetSaveRoutsEvent::Routes GetSaveRoutsCommand::routesOf(const QJsonValue &result)
{
    GetSaveRoutsEvent::Routes routes;
    for (const QJsonValue &row : zv::userCentre::rowsOf(result)) {
        // A row that is not an object reads as an empty one. It still makes a route, so it counts
        // in the numbering.
        const QJsonObject object = row.toObject();
        auto route = zv::makeRecord<RoutsVO>();
        route->setLineId(BaseVO::toInt(object.value(QStringLiteral("id"))));
        // A title whose escapes do not decode keeps its raw text.
        route->setTitle(zv::UriCodec::decodeURI(BaseVO::toText(object.value(QStringLiteral("title"))))
                        + QString::number(routes.size() + 1));
        route->setCreateDate(BaseVO::toText(object.value(QStringLiteral("createDate"))));
        for (const QJsonValue &stopRow : zv::userCentre::rowsOf(object.value(QStringLiteral("list")))) {
            const QJsonObject entry = stopRow.toObject();
            auto stop = zv::makeRecord<RoutsItemVO>();
            stop->setName(BaseVO::toText(entry.value(QStringLiteral("name"))));
            stop->setTitlePic(BaseVO::toText(entry.value(QStringLiteral("titlePic"))));
            stop->setSequence(BaseVO::toInt(entry.value(QStringLiteral("sequence"))));
            stop->setEntityId(BaseVO::toInt(entry.value(QStringLiteral("entityId"))));
            stop->setEntityType(BaseVO::toInt(entry.value(QStringLiteral("entityType"))));
            route->list()->append(stop);
        }
        // Appending comes last, so that routes.size() + 1 above is this route's own place: two
        // routes titled "A" become "A1" and "A2".
        routes.append(route);
    }
    return routes;
}

void GetSaveRoutsCommand::loadCompleteHandler(const QJsonValue &result)
{
    const GetSaveRoutsEvent::Routes routes = routesOf(result);
    // The number is set before the handler runs, so the handler can already read it.
    IM::self()->setXtglLuXianNum(int(routes.size()));
    m_handler(routes);
}
