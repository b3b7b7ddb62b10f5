/*
 * Builds route records from reply objects and gives their stops back as a list. fromJson only
 * converts the id and title and picks out the stops' array; make creates and fills the record.
 */
#include "vo/CglxLineVO.h"

#include "vo/BaseVO.h"

#include <QJsonArray>
#include <QJsonObject>

SearchItemList CglxLineVO::rooms() const
{
    // A new list on each call: adding to it or removing from it leaves routeRooms unchanged.
    SearchItemList stops;
    stops.reserve(m_routeRooms->count());
    for (int i = 0; i < m_routeRooms->count(); ++i)
        stops.append(m_routeRooms->itemAt<SearchItemVO>(i));
    return stops;
}

std::shared_ptr<CglxLineVO> CglxLineVO::make(int id, const QString &title, const QJsonArray &rooms)
{
    auto line = zv::makeRecord<CglxLineVO>();
    line->setId(id);
    line->setTitle(title);
    for (auto &stop : SearchItemVO::fromRooms(rooms))
        line->routeRooms()->append(std::move(stop));
    return line;
}

std::shared_ptr<CglxLineVO> CglxLineVO::fromJson(const QJsonObject &line)
{
    return make(BaseVO::toInt(line.value(QStringLiteral("id"))), BaseVO::toText(line.value(QStringLiteral("title"))),
                line.value(QStringLiteral("routeRooms")).toArray());
}
