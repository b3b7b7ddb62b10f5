#include "view/MapLineMenu.h"

#include "controll/Lifetime.h"
#include "view/itemRender/MapPathPointItemRender.h"

MapLineMenu::MapLineMenu(QObject *parent) : QObject(parent) {}

void MapLineMenu::setStops(const PathPointList &stops)
{
    const QList<MapPathPointItemRender *> old = m_rows;
    m_rows.clear();
    for (int i = 0; i < stops.size(); ++i) {
        auto *row = new MapPathPointItemRender(this);
        QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
        row->setPoint(stops.at(i));
        row->setIsFirst(i == 0);
        row->setIsEnd(i > 0 && i == stops.size() - 1);
        m_rows.append(row);
    }
    Q_EMIT rowsChanged();
    // The old rows may still be on screen until the list redraws.
    for (MapPathPointItemRender *row : old)
        zv::Lifetime::drop(row);
}

QList<QObject *> MapLineMenu::rowObjects() const
{
    QList<QObject *> list;
    list.reserve(m_rows.size());
    for (MapPathPointItemRender *row : m_rows)
        list.append(row);
    return list;
}
