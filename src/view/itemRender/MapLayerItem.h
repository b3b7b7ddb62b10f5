#pragma once

#include "tools/ObservableField.h"

#include <QObject>
#include <QQmlEngine>

// A child of the map's points layer (a point marker, a booking bubble). The
// map view keeps the layer's order in C++; what draws the layer stacks by
// layerZ and shows the item only while it is on the layer. Items are pooled, never freed while
// the map lives.
class MapLayerItem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the map view")
    // Place in the layer's order, 0 at the bottom.
    ZV_FIELD(int, layerZ, setLayerZ, 0)
    // On the points layer (true) or waiting in its pool (false).
    Q_PROPERTY(bool onLayer READ onLayer WRITE setOnLayer NOTIFY onLayerChanged)

public:
    using QObject::QObject;

    bool onLayer() const { return m_onLayer; }
    void setOnLayer(bool value)
    {
        if (m_onLayer == value)
            return;
        m_onLayer = value;
        Q_EMIT onLayerChanged();
        onLayerSet();
    }
    Q_SIGNAL void onLayerChanged();

    // Key of the depth sort: point markers sort by their point's type, every
    // other child of the layer after them.
    virtual int depthKey() const { return OTHER_DEPTH_KEY; }
    // y in map-group pixels, the second key of the depth sort.
    virtual double layerY() const = 0;
    // Point markers go back to the markers' pool, other children to theirs.
    virtual bool isPointMarker() const { return false; }

    static constexpr int OTHER_DEPTH_KEY = 100;

protected:
    // After onLayerChanged: an item's own reaction, called directly, since a
    // floor change moves every item off the layer and on again.
    virtual void onLayerSet() {}

private:
    bool m_onLayer = false;
};
