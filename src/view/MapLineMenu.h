#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"
#include "vo/PathPointVO.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>

class MapPathPointItemRender;
Q_MOC_INCLUDE("view/itemRender/MapPathPointItemRender.h")

// The route's line menu (lineMenu_gp): one stop row per stop, in route order,
// in its stop list (addGroup). It stands over the map, not in the map group.
class MapLineMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the route layer")
    ZV_FIELD(bool, shown, setShown, false)
    Q_PROPERTY(ObjectListModel *rows READ rowsModel CONSTANT)
public:
    explicit MapLineMenu(QObject *parent = nullptr);

    // Replaces the rows: the first has isFirst, the last (when it is not also
    // the first) has isEnd.
    void setStops(const PathPointList &stops);
    QList<MapPathPointItemRender *> rows() const;

private:
    ObjectListModel *rowsModel() { return &m_rows; }

    // The rows are children of the menu.
    ObjectList<MapPathPointItemRender> m_rows;
};
