/*
 * Turns a point into the address of its detail, sends the request and announces the detail
 * together with the point. addressFor() only reads the point, while execute() may change its type
 * afterwards, so the address has to be built first.
 */
#include "commands/GetPointInfosCommand.h"

#include "tools/InstanceManager.h"
#include "vo/PointDetail.h"
#include "vo/PointVO.h"

namespace {

// The collection search's detail button sends its exhibits with this type.
constexpr int SEARCH_EXHIBIT_TYPE = -100;

} // namespace

GetPointInfosCommand::Address GetPointInfosCommand::addressFor(const QString &type, const PointVO &point)
{
    // The event type is tested before the point's type: here a point with id 7 gives specimens/7,
    // whatever its type.
    if (type == GetPointInfosEvent::GET_YHSS_SEARCH_BACK)
        return {DEFAULT_PREFIX, QStringLiteral("specimens/") + QString::number(point.id())};
    switch (point.type()) {
    // These exhibits are addressed by relationshipId, not by the point's own id.
    case 3:
    case SEARCH_EXHIBIT_TYPE:
        return {DEFAULT_PREFIX, QStringLiteral("exhibits/") + QString::number(point.relationshipId())};
    case 8:
        return {API_PREFIX, QStringLiteral("exhibits/exhibitGroup/") + QString::number(point.relationshipId())};
    default:
        break;
    }
    // Other types put type and id in the path: type 1 with id 42 gives pointinfos/1/42.
    return {DEFAULT_PREFIX, QStringLiteral("pointinfos/") + QString::number(point.type()) + QLatin1Char('/')
                                + QString::number(point.id())};
}

void GetPointInfosCommand::execute(GetPointInfosEvent &event)
{
    if (!event.pointVO || (event.type != GetPointInfosEvent::GET_POINT_INFOS_EVENT
                           && event.type != GetPointInfosEvent::GET_YHSS_SEARCH_BACK)) {
        finish();
        return;
    }
    // The record is shared with the event, not copied, so the type change below is seen by every
    // holder of the point.
    m_point = event.pointVO;
    const Address address = addressFor(event.type, *m_point);
    // An exhibit from the search opens as a specimen from here on.
    if (event.type == GetPointInfosEvent::GET_POINT_INFOS_EVENT && m_point->type() == SEARCH_EXHIBIT_TYPE)
        m_point->setType(1);
    preUrl = address.prefix;
    url = address.path;
    ServiceCommand::execute(event);
}

void GetPointInfosCommand::loadCompleteHandler(const QJsonValue &result)
{
    GetPointInfosEvent complete(GetPointInfosEvent::GET_POINT_INFOS_COMPLETE, m_point,
                                PointDetail::fromReply(m_point, result, IM::self()->resourceBaseUrl()));
    complete.dispatch();
}
