/*
 * Builds one row object for each stop of a route and swaps the whole set into the list model
 * before the old rows are dropped.
 */
#include "view/MapLineMenu.h"

#include "controll/Lifetime.h"
#include "view/itemRender/MapPathPointItemRender.h"

MapLineMenu::MapLineMenu(QObject *parent) : QObject(parent) {}

QList<MapPathPointItemRender *> MapLineMenu::rows() const
{
    return m_rows.items();
}

void MapLineMenu::setStops(const PathPointList &stops)
{
    QList<MapPathPointItemRender *> rows;
    for (int i = 0; i < stops.size(); ++i) {
        auto *row = new MapPathPointItemRender(this);
        QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
        row->setPoint(stops.at(i));
        row->setIsFirst(i == 0);
        // A single stop is first only; of three stops, index 2 is the end.
        row->setIsEnd(i > 0 && i == stops.size() - 1);
        rows.append(row);
    }
    // Copied before the reset, after which items() no longer gives the old rows.
    const QList<MapPathPointItemRender *> old = m_rows.items();
    m_rows.reset(rows);
    // The old rows may still be on screen until the list redraws.
    for (MapPathPointItemRender *row : old)
        zv::Lifetime::drop(row);
}
