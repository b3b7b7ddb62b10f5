/*
 * Requests the exhibits for curXbyxBeginType and turns them into map points in shared state. The
 * type has to be set before execute runs, because the path is built from it at once.
 */
#include "commands/xbyx/ShowXbyxMapIconCommand.h"

#include "controll/GlobalController.h"
#include "tools/InstanceManager.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"

void ShowXbyxMapIconCommand::execute(BusEvent &event)
{
    url = QStringLiteral("games/") + QString::number(IM::self()->curXbyxBeginType()) + QStringLiteral("/exhibitList");
    XbyxCommand::execute(event);
}

std::vector<std::shared_ptr<PointVO>> ShowXbyxMapIconCommand::targetsOf(const QJsonValue &result)
{
    std::vector<std::shared_ptr<PointVO>> targets;
    // These three keys are the ones dereferenced through *idOf below, so a further *idOf needs its
    // key added here. A row with id "12", relationshipId 5 and gameTaskId 1.5 is dropped, as 1.5
    // is not whole.
    for (const QJsonObject &row : withIds(result, {"id", "relationshipId", "gameTaskId"}, MAX_TARGETS)) {
        auto point = zv::makeRecord<PointVO>();
        point->setType(3);
        point->setId(*idOf(row.value(QStringLiteral("id"))));
        point->setTitle(BaseVO::toText(row.value(QStringLiteral("title"))));
        point->setIcon(BaseVO::toText(row.value(QStringLiteral("icon"))));
        point->setRelationshipId(*idOf(row.value(QStringLiteral("relationshipId"))));
        point->setPointX(BaseVO::toReal(row.value(QStringLiteral("x"))));
        point->setPointY(BaseVO::toReal(row.value(QStringLiteral("y"))));
        point->setGameTaskId(*idOf(row.value(QStringLiteral("gameTaskId"))));
        point->setFloorCode(BaseVO::toInt(row.value(QStringLiteral("floorCode"))));
        targets.push_back(std::move(point));
    }
    return targets;
}

void ShowXbyxMapIconCommand::loadCompleteHandler(const QJsonValue &result)
{
    IM *im = IM::self();
    // The flag and the points are stored before the event goes out, so its receivers find both in
    // place.
    im->setShowXbIcon(true);
    im->setCurXbyxMapPointVec(RecordList::of(targetsOf(result)));
    BusEvent done(GlobalController::SHOW_XBYX_MAP_ICON_Ok);
    done.dispatch();
}
