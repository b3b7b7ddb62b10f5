#pragma once

#include "vo/Record.h"
#include "vo/RecordList.h"
#include "vo/SearchItemVO.h"

#include <QList>

class QJsonArray;
class QJsonObject;

Q_MOC_INCLUDE("vo/RecordList.h")

// A route of the routes menu's tabs: a recommended route, or the most praised
// route (id 0). routeRooms holds its stops in visiting order as SearchItemVOs
// (pointId, pointTitle, pointType, icon and praise, as SearchItemVO::fromRoom
// reads them).
class CglxLineVO : public Record
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, title, setTitle)
    ZV_RECORD(RecordList, routeRooms, setRouteRooms)
public:
    explicit CglxLineVO(QObject *parent = nullptr) : Record(parent) { m_routeRooms = RecordList::make(); }

    // The stops, in visiting order.
    SearchItemList rooms() const;

    // A route with the stops of a "routeRooms" array.
    static std::shared_ptr<CglxLineVO> make(int id, const QString &title, const QJsonArray &rooms);
    // A route object of a reply: "id", "title" and "routeRooms"; a route
    // without a "routeRooms" array has no stops.
    static std::shared_ptr<CglxLineVO> fromJson(const QJsonObject &line);
};

using CglxLineList = QList<std::shared_ptr<CglxLineVO>>;
