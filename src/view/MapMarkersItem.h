#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <vector>

class MapPointItemRender;
class MapPointsLayer;
Q_MOC_INCLUDE("view/MapPointsLayer.h")

// Draws every marker of the points layer as one scene-graph node: one
// texture holds the marker pictures side by side, and each shown marker is a
// quad of it. Markers are drawn in the layer's order, bottom first, with the
// marker of the open bubble over all of them; filtered markers and markers
// in the pool are not drawn. A press on a marker reaches the marker's press
// handler and goes on to the map under it, so that a drag that starts on a
// marker pans the map. For assistive technology its children are the
// shown markers, each a button named by its point's title.
class MapMarkersItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MapPointsLayer *pointsLayer READ pointsLayer WRITE setPointsLayer NOTIFY pointsLayerChanged)

public:
    // The picture's tip stands on the point; the picture is this size.
    static constexpr double PICTURE_WIDTH = 80;
    static constexpr double PICTURE_HEIGHT = 100;
    static constexpr double TIP_X = 40;
    static constexpr double TIP_Y = 97;

    explicit MapMarkersItem(QQuickItem *parent = nullptr);
    ~MapMarkersItem() override;

    MapPointsLayer *pointsLayer() const { return m_layer; }
    void setPointsLayer(MapPointsLayer *layer);

    // The markers drawn, bottom first.
    const std::vector<MapPointItemRender *> &drawn() const;
    // A marker's picture in this item's coordinates.
    static QRectF pictureRect(const MapPointItemRender *marker);
    // The topmost drawn marker under a point of this item, or null.
    MapPointItemRender *markerAt(const QPointF &point) const;

    bool contains(const QPointF &point) const override;

    // The marker pictures side by side, as many device pixels per unit as
    // asked; a marker's picture slot is its place from the left.
    static QImage atlasImage(qreal devicePixelRatio);
    static QRectF atlasSlot(int slot, qreal devicePixelRatio);

Q_SIGNALS:
    void pointsLayerChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void layerContentChanged();

    QPointer<MapPointsLayer> m_layer;
    QMetaObject::Connection m_watch;
    mutable std::vector<MapPointItemRender *> m_drawn;
    mutable bool m_drawnDirty = true;
};
