#pragma once

#include "vo/Record.h"

#include <QList>

class QJsonArray;
class QJsonObject;
class SearchItemVO;

// Search hits or route stops, in order.
using SearchItemList = QList<std::shared_ptr<SearchItemVO>>;

// One search hit or route stop. Filled field by field by whoever builds it;
// fields it does not name keep 0 or none.
class SearchItemVO : public Record
{
    Q_OBJECT
    ZV_FIELD(int, pointId, setPointId, 0)
    ZV_FIELD(int, sid, setSid, 0)
    ZV_FIELD(int, pointType, setPointType, 0)
    ZV_FIELD(QString, pointTitle, setPointTitle)
    ZV_FIELD(QString, latinName, setLatinName)
    ZV_FIELD(QString, icon, setIcon)
    ZV_FIELD(int, relation, setRelation, 0)
    ZV_FIELD(int, haveStory, setHaveStory, 0)
    ZV_FIELD(int, praise, setPraise, 0)
public:
    explicit SearchItemVO(QObject *parent = nullptr) : Record(parent) {}

    // The pointType of every exhibit hit.
    static constexpr int EXHIBIT_TYPE = -2;

    // A route-stop suggestion or a facility: "id", "title", "type".
    static std::shared_ptr<SearchItemVO> fromHit(const QJsonObject &row);
    // An exhibit suggestion: "eid", "name", "latinName", "icon", "haveStory"
    // and "praise"; its pointType is EXHIBIT_TYPE.
    static std::shared_ptr<SearchItemVO> fromExhibit(const QJsonObject &row);
    // A stop of a route object: "id", "name", "type", "icon" (relative to
    // the resource base) and "praiseNum".
    static std::shared_ptr<SearchItemVO> fromRoom(const QJsonObject &room);
    // One stop per entry of a route object's "routeRooms", in order; an entry
    // that is not an object makes a stop of zeros.
    static SearchItemList fromRooms(const QJsonArray &rooms);
};
