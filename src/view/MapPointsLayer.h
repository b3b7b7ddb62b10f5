#pragma once

#include "view/ObjectListModel.h"
#include "view/itemRender/yycx/YycxMapItemRender.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MapLayerItem;
class MapPointItemRender;
class PointVO;
class YycxVO;
Q_MOC_INCLUDE("view/itemRender/MapPointItemRender.h")

// The map's points layer (mapControll) in C++: its children in their order,
// bottom first, each told its place (layerZ); the markers of the shown floor
// by point id; the hunt targets of a running game. Markers come from a pool,
// last in first out, and go back to it; booking bubbles have a pool of their
// own; nothing is freed while the layer lives. It hears the floor's points,
// the hunt targets and a raised marker on the bus. The map view owns it and
// hears its request to focus the marker of the open bubble; one item of the
// map's skin (MapMarkersItem) draws its markers.
class MapPointsLayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the map view")
    // The marker whose bubble is open, or null.
    Q_PROPERTY(MapPointItemRender *openMarker READ openMarker NOTIFY openMarkerChanged)
    // Every booking bubble made, on the layer or in its pool.
    Q_PROPERTY(ObjectListModel *bubbles READ bubblesModel CONSTANT)

public:
    explicit MapPointsLayer(QObject *parent = nullptr);
    ~MapPointsLayer() override;

    // A floor's points: the floor's markers and the hunt targets go back to
    // the pool, the game's targets of the shown floor come back, then one
    // marker per point, and the layer is sorted by depth. A bubble that is
    // open focuses its marker.
    void placeFloorPoints(const QList<std::shared_ptr<PointVO>> &points);
    // The targets of a running game on the shown floor, in place of the old
    // ones; sorted by depth after when asked.
    void placeHuntTargets(bool sortAfter);
    // Moves one child of the layer to the top.
    void raise(QObject *item);
    // Sorts the layer by depth: the points' types, then y, bottom first.
    void depthMap();
    // Every child back to its pool (a floor change).
    void clear();
    // A floor's booking sessions: the bubbles on the layer go back to their
    // pool, curYycxTipNum = 0, one bubble per record on top, each counting
    // down afresh, and the layer is sorted by depth.
    void placeBookingBubbles(const QList<std::shared_ptr<YycxVO>> &records);
    QList<YycxMapItemRender *> bubbles() const { return m_bubbles.items(); }

    // Where the marker of a point stands in the map group, if one is placed.
    std::optional<QPointF> markerPlace(int pointId) const;

    const std::vector<MapLayerItem *> &layerItems() const { return m_layer; }
    const std::vector<MapPointItemRender *> &pointPool() const { return m_pointDic; }
    const QHash<int, MapPointItemRender *> &mapItemDic() const { return m_mapItemDic; }
    const QList<MapPointItemRender *> &xbyxItems() const { return m_xbyxItemVec; }
    MapPointItemRender *openMarker() const { return m_openMarker; }

Q_SIGNALS:
    // A marker was made because the pool was empty.
    void markerMade(MapPointItemRender *marker);
    // Centre the view on this place of the map group (pixels).
    void focusRequested(const QPointF &target);
    // What the layer draws changed: its children, their order, a marker's
    // picture, filter or bubble.
    void contentChanged();
    void openMarkerChanged();

private:
    void addToLayer(MapLayerItem *item);
    void returnToPool(MapLayerItem *item);
    void returnMarkersWhere(const std::function<bool(const MapPointItemRender *)> &which);
    void renumberLayer(size_t from = 0);
    MapPointItemRender *takeMarker();
    void requestBookingBubbles();
    YycxMapItemRender *takeBubble();
    void bubbleStartReached(YycxMapItemRender *bubble);
    ObjectListModel *bubblesModel() { return &m_bubbles; }
    void watchMarker(MapPointItemRender *marker);
    void markerChanged();

    std::vector<MapPointItemRender *> m_pointDic;
    std::vector<MapLayerItem *> m_yycxPointDic;
    ObjectList<YycxMapItemRender> m_bubbles{this};
    // The session starts already asked about: each asks for its floor once.
    QSet<QString> m_askedStarts;
    std::vector<MapLayerItem *> m_layer;
    QHash<int, MapPointItemRender *> m_mapItemDic;
    QList<MapPointItemRender *> m_xbyxItemVec;
    MapPointItemRender *m_openMarker = nullptr;
    bool m_rebuilding = false;
};
