#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <memory>

class RoutsVO;
class CglxRouteItemItemRender;
Q_MOC_INCLUDE("view/itemRender/CglxRouteItemItemRender.h")
Q_MOC_INCLUDE("vo/RoutsVO.h")

// A saved-route card: the route's title and one stop line per stop, a button
// that shows the route on the map and one that deletes it. Its host removes
// the card when it reports removed().
class RouteItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its list's host")
    ZV_FIELD(QString, title, setTitle)
    Q_PROPERTY(RoutsVO *lineObj READ lineObjObject CONSTANT)
    Q_PROPERTY(ObjectListModel *stops READ stopsModel CONSTANT)
public:
    explicit RouteItemRender(std::shared_ptr<RoutsVO> lineObj, QObject *parent = nullptr);
    ~RouteItemRender() override;

    const std::shared_ptr<RoutsVO> &lineObj() const { return m_lineObj; }
    RoutsVO *lineObjObject() const { return m_lineObj.get(); }
    QList<CglxRouteItemItemRender *> stops() const;

    // Closes the menus, then asks for the route through the saved stops.
    Q_INVOKABLE void showHandler();
    // Deletes the route, without confirmation; on success the card reports
    // removed().
    Q_INVOKABLE void delHandler();

Q_SIGNALS:
    void removed();

private:
    ObjectListModel *stopsModel() { return &m_stops; }

    std::shared_ptr<RoutsVO> m_lineObj;
    ObjectList<CglxRouteItemItemRender> m_stops;
};

// The saved-route cards of one host, in list order. The host empties them
// and asks for the user's routes; the answer to the last request appends
// its cards, and a deleted route's card leaves the list.
class RouteCardList : public ObjectList<RouteItemRender>
{
public:
    explicit RouteCardList(QObject *host) : m_host(host) {}
    // Drops the cards and asks for the routes again.
    void reload();
    // Drops the cards.
    void dropAll();

private:
    QObject *m_host;
    // Only the answer to the last request fills the list.
    int m_request = 0;
};
