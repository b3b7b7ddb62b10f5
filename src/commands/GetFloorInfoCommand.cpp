/*
 * Requests one floor's points, builds records from the reply, adds them to the shared point
 * dictionary and then announces them. The floor code kept by execute() is compared with the floor
 * on show when the answer comes, so a late answer changes nothing.
 */
#include "commands/GetFloorInfoCommand.h"

#include "tools/InstanceManager.h"
#include "vo/PointVO.h"
#include "vo/UserVO.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

void GetFloorInfoCommand::execute(GetFloorInfoEvent &event)
{
    m_floorCode = event.floorCode;
    url = QStringLiteral("floors/") + QString::number(m_floorCode) + QStringLiteral("/pointinfos");
    IM *im = IM::self();
    if (const auto user = im->userVO())
        urlVar.set(QStringLiteral("userId"), user->uid());
    urlVar.set(QStringLiteral("mac"), im->host_mac());
    ServiceCommand::execute(event);
}

QList<std::shared_ptr<PointVO>> GetFloorInfoCommand::buildPoints(const QJsonValue &result)
{
    const QJsonArray items = result.toArray();
    // The limit is applied before the loop: of 6000 rows, count is 5000 and the last 1000 are not
    // read.
    const qsizetype count = std::min(items.size(), MAX_POINTS);
    QList<std::shared_ptr<PointVO>> points;
    points.reserve(count);
    for (auto it = items.constBegin(), end = items.constBegin() + count; it != end; ++it) {
        auto point = PointVO::fromReply((*it).toObject());
        // Every specimen is drawn with the same marker variant.
        if (point->type() == 1)
            point->setPositionType(1);
        points.append(std::move(point));
    }
    return points;
}

void GetFloorInfoCommand::loadCompleteHandler(const QJsonValue &result)
{
    IM *im = IM::self();
    // The visitor has moved on to another floor: this answer is stale.
    if (m_floorCode != im->curShowFloorCode())
        return;
    const QList<std::shared_ptr<PointVO>> points = buildPoints(result);
    // A copy is extended and set back whole. Points already held stay, but a record with the same
    // id is replaced.
    PointDic dic = im->mapPointDic();
    dic.reserve(dic.size() + points.size());
    for (const auto &point : points)
        dic.insert(point->id(), point);
    im->setMapPointDic(dic);
    // Dispatched after the dictionary is set, so that listeners can already look the points up by
    // id.
    GetFloorInfoEvent over(GetFloorInfoEvent::GET_FLOOR_INFO_OVER, m_floorCode, points);
    over.dispatch();
}
