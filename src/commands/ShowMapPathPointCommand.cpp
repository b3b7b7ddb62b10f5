/*
 * Asks where the stop with a given type and id lies, and dispatches the point and floor found.
 * Type and id are kept from the request, so that listeners can tell which stop the answer belongs
 * to.
 */
#include "commands/ShowMapPathPointCommand.h"

#include "vo/BaseVO.h"

#include <QJsonObject>

void ShowMapPathPointCommand::execute(ShowMapPathPointEvent &event)
{
    m_cType = event.cType;
    m_cId = event.cId;
    // Type 3 with id 25 gives informationPoints/3/25/position.
    url = QStringLiteral("informationPoints/%1/%2/position").arg(m_cType).arg(m_cId);
    ServiceCommand::execute(event);
}

ShowMapPathPointCommand::Position ShowMapPathPointCommand::positionOf(const QJsonValue &result)
{
    // A result that is not an object reads as an empty one, and the answer is still dispatched.
    const QJsonObject position = result.toObject();
    return {BaseVO::toInt(position.value(QStringLiteral("id"))),
            BaseVO::toInt(position.value(QStringLiteral("floorCode")))};
}

void ShowMapPathPointCommand::loadCompleteHandler(const QJsonValue &result)
{
    const Position position = positionOf(result);
    ShowMapPathPointEvent answer(ShowMapPathPointEvent::SHOW_MAP_PATH_POINT_OK, m_cType, m_cId, position.pointId,
                                 position.floorCode);
    answer.dispatch();
}
