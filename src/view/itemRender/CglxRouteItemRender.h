#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <memory>

class CglxLineVO;
class CglxRouteItemItemRender;
Q_MOC_INCLUDE("view/itemRender/CglxRouteItemItemRender.h")

// A route card of the routes menu: the route's title, one stop line per
// stop in visiting order, and a button that shows the route on the map. The
// most praised route (id 0) shows each stop's praise count.
class CglxRouteItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the routes menu")
    ZV_FIELD(QString, title, setTitle)
    Q_PROPERTY(int routeId READ routeId CONSTANT)
    Q_PROPERTY(ObjectListModel *stops READ stopsModel CONSTANT)
public:
    explicit CglxRouteItemRender(std::shared_ptr<CglxLineVO> lineObj, QObject *parent = nullptr);
    ~CglxRouteItemRender() override;

    const std::shared_ptr<CglxLineVO> &lineObj() const { return m_lineObj; }
    int routeId() const { return m_routeId; }
    QList<CglxRouteItemItemRender *> stops() const;

    // Closes the menus, then asks for the route: kind -1 for the most
    // praised route, else the route's own id.
    Q_INVOKABLE void showHandler();

private:
    ObjectListModel *stopsModel() { return &m_stops; }

    std::shared_ptr<CglxLineVO> m_lineObj;
    int m_routeId = 0;
    // The stop lines are children of the card.
    ObjectList<CglxRouteItemItemRender> m_stops;
};
