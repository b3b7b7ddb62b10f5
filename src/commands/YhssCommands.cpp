/*
 * Three exhibit requests share one pattern: execute builds the url and passes on to
 * ServiceCommand::execute, and loadCompleteHandler later applies the reply. The first two store
 * their point in m_point before asking and use that same point for the reply. The third keeps
 * nothing between the two steps and acts through curShowTip and a dispatched event.
 */
#include "commands/YhssCommands.h"

#include "controll/event/GetFloorInfoEvent.h"
#include "tools/InstanceManager.h"
#include "vo/BaseVO.h"

#include <QJsonArray>
#include <QJsonObject>

void GetYhssSidCommand::execute(BusEvent &event)
{
    m_point = IM::self()->selPoint();
    // Without a point there is no id for the url, so the command ends through finish() and no
    // request goes out.
    if (!m_point) {
        finish();
        return;
    }
    url = QStringLiteral("exhibits/") + QString::number(m_point->pointId());
    ServiceCommand::execute(event);
}

void GetYhssSidCommand::loadCompleteHandler(const QJsonValue &result)
{
    m_point->setSid(BaseVO::toInt(result.toObject().value(QStringLiteral("sid"))));
}

void ShowYhssResultCommand::execute(ShowYhssResultEvent &event)
{
    m_point = event.point;
    m_handler = event.handlerFun;
    if (!m_point) {
        finish();
        return;
    }
    url = QStringLiteral("exhibits/") + QString::number(m_point->pointId()) + QStringLiteral("/relationExhibits");
    ServiceCommand::execute(event);
}

SearchItemList ShowYhssResultCommand::rowsOf(const QJsonValue &result)
{
    const QJsonArray rows = result.toArray();
    SearchItemList items;
    items.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        auto item = SearchItemVO::fromExhibit(row.toObject());
        item->setRelation(BaseVO::toInt(row.toObject().value(QStringLiteral("relation"))));
        items.append(item);
    }
    return items;
}

void ShowYhssResultCommand::loadCompleteHandler(const QJsonValue &result)
{
    m_handler(rowsOf(result), m_point);
}

void GetYhssPointCommand::execute(GetYhssPointEvent &event)
{
    url = QStringLiteral("exhibits/") + QString::number(event.eid) + QStringLiteral("/position");
    ServiceCommand::execute(event);
}

void GetYhssPointCommand::loadCompleteHandler(const QJsonValue &result)
{
    const QJsonObject reply = result.toObject();
    const int floorCode = BaseVO::toInt(reply.value(QStringLiteral("floorCode")));
    // Codes 1 to 5 pass. A 0 or a 6 returns before curShowTip is touched, so a rejected floor
    // leaves the tip unchanged too.
    if (floorCode < 1 || floorCode > 5)
        return;
    // Set before the dispatch, so that a handler of the floor change already finds the new tip.
    IM::self()->setCurShowTip(BaseVO::toInt(reply.value(QStringLiteral("id"))));
    GetFloorInfoEvent changeFloor(GetFloorInfoEvent::CHANGE_FLOOR, floorCode);
    changeFloor.dispatch();
}
