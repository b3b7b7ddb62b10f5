/*
 * Turns JSON objects of three shapes into one record type, so that hits and stops can share a
 * list. Each single-object builder makes a new record and passes the values it reads through
 * BaseVO's toInt or toText; the key names differ by shape, which is why each has its own mapping.
 * fromRooms applies fromRoom along an array.
 */
#include "vo/SearchItemVO.h"

#include "vo/BaseVO.h"

#include <QJsonArray>
#include <QJsonObject>

std::shared_ptr<SearchItemVO> SearchItemVO::fromHit(const QJsonObject &row)
{
    auto hit = zv::makeRecord<SearchItemVO>();
    hit->setPointId(BaseVO::toInt(row.value(QStringLiteral("id"))));
    hit->setPointTitle(BaseVO::toText(row.value(QStringLiteral("title"))));
    hit->setPointType(BaseVO::toInt(row.value(QStringLiteral("type"))));
    return hit;
}

std::shared_ptr<SearchItemVO> SearchItemVO::fromExhibit(const QJsonObject &row)
{
    auto hit = zv::makeRecord<SearchItemVO>();
    hit->setPointId(BaseVO::toInt(row.value(QStringLiteral("eid"))));
    hit->setPointType(EXHIBIT_TYPE);
    hit->setPointTitle(BaseVO::toText(row.value(QStringLiteral("name"))));
    hit->setLatinName(BaseVO::toText(row.value(QStringLiteral("latinName"))));
    hit->setIcon(BaseVO::toText(row.value(QStringLiteral("icon"))));
    hit->setHaveStory(BaseVO::toInt(row.value(QStringLiteral("haveStory"))));
    hit->setPraise(BaseVO::toInt(row.value(QStringLiteral("praise"))));
    return hit;
}

std::shared_ptr<SearchItemVO> SearchItemVO::fromRoom(const QJsonObject &room)
{
    auto stop = zv::makeRecord<SearchItemVO>();
    stop->setPointId(BaseVO::toInt(room.value(QStringLiteral("id"))));
    stop->setPointTitle(BaseVO::toText(room.value(QStringLiteral("name"))));
    stop->setPointType(BaseVO::toInt(room.value(QStringLiteral("type"))));
    stop->setIcon(BaseVO::toText(room.value(QStringLiteral("icon"))));
    // The key is "praiseNum" here but "praise" in an exhibit row; both fill the same field.
    stop->setPraise(BaseVO::toInt(room.value(QStringLiteral("praiseNum"))));
    return stop;
}

SearchItemList SearchItemVO::fromRooms(const QJsonArray &rooms)
{
    SearchItemList stops;
    stops.reserve(rooms.size());
    // No entry is skipped, so stop i always matches entry i: 3 entries give 3 stops, even if one
    // is not an object.
    for (const QJsonValue &room : rooms)
        stops.append(fromRoom(room.toObject()));
    return stops;
}
