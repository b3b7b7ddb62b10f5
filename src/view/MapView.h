#pragma once

#include "tools/ObservableField.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BusEvent;
class MapLayerItem;
class MapPointItemRender;
class PointVO;
class QAbstractAnimation;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QQuickItem;

// The interactive layer of the floor map, over the image layer and as large
// as the design screen. Everything with a place on the map lies in one map
// group (map_gp), which carries the same position and scale as the floor
// picture: the points layer (mapControll) with its pooled markers, and the
// visitor's position marker. Around it: the floor bar. The view changes
// floors, places each floor's points, zooms by level and by pinch, pans with
// the image layer and focuses targets.
class MapView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    // The map group: position in the view and scale on each axis.
    ZV_FIELD(double, groupX, setGroupX, 0)
    ZV_FIELD(double, groupY, setGroupY, 0)
    ZV_FIELD(double, groupScaleX, setGroupScaleX, 1)
    ZV_FIELD(double, groupScaleY, setGroupScaleY, 1)
    // The points layer shows (only ever at the scales 1 and 0.75).
    ZV_FIELD(bool, pointsVisible, setPointsVisible, true)
    // The visitor's position marker: place in map-group pixels, scale, shown.
    ZV_FIELD(double, myselfX, setMyselfX, 0)
    ZV_FIELD(double, myselfY, setMyselfY, 0)
    ZV_FIELD(double, myselfScale, setMyselfScale, 1)
    ZV_FIELD(bool, myselfVisible, setMyselfVisible, false)
    // The route line and its menu show.
    ZV_FIELD(bool, lineVisible, setLineVisible, true)
    ZV_FIELD(bool, lineMenuVisible, setLineMenuVisible, false)
    // The floor bar's five buttons are out.
    ZV_FIELD(bool, floorBarOpen, setFloorBarOpen, true)

public:
    static constexpr quint16 DEFAULT_POSITION_PORT = 61111;
    static constexpr int TWEEN_MS = 400;
    static constexpr int PINCH_DELAY_MS = 200;
    static constexpr double ZOOM_SCALES[4] = {0.25, 0.5, 0.75, 1};
    // Scales closer than this count as equal: a pinch out and back in again
    // lands on 1 within rounding, and is 1.
    static constexpr double SCALE_TOLERANCE = 1e-6;
    // Milliseconds of a monotonic clock; tests give their own.
    using Clock = std::function<qint64()>;

    // positionPort: the UDP port of the positioning datagrams.
    explicit MapView(quint16 positionPort = DEFAULT_POSITION_PORT, QObject *parent = nullptr);
    ~MapView() override;

    quint16 positionPort() const { return m_positionPort; }

    // Shows a floor: centres the map group, empties the points layer, tells
    // the image layer and asks for the floor's points.
    void changeFloor(int floorCode, bool focusOnVisitor = true, bool animateRoute = true, bool autoFollow = true);

    // Zoom to a scale by a tween; the pinch snaps through here too.
    void zoomMap(double scale);
    // Where the zoom formula puts the map group for the scale given.
    QPointF zoomPosition(double scale) const;
    // One step of the two-finger zoom, by its scale factor.
    Q_INVOKABLE void pinchStep(double factor);
    // Ctrl + wheel on a desktop: a pinch step by the wheel's turn.
    Q_INVOKABLE void wheelPinch(double angleDeltaY);
    // The snap to a zoom level after the last pinch step.
    void gestureZoomOver();
    // Centre the view on a place of the map group (pixels), by a tween.
    void focusMap(const std::optional<QPointF> &target);
    // Depth order of the points layer.
    void depthMap();

    // The map group under the finger and the floor bar.
    Q_INVOKABLE void mapPressHandler();
    Q_INVOKABLE void mapReleaseHandler();
    Q_INVOKABLE void mapClickHandler();
    Q_INVOKABLE void floorBarToggle();
    Q_INVOKABLE void floorButtonHandler(int floorCode);

    // State for tests and for the features built on the map.
    const std::vector<MapLayerItem *> &layerItems() const { return m_layer; }
    const std::vector<MapPointItemRender *> &pointPool() const { return m_pointDic; }
    const QHash<int, MapPointItemRender *> &mapItemDic() const { return m_mapItemDic; }
    const QList<MapPointItemRender *> &xbyxItems() const { return m_xbyxItemVec; }
    bool isFirst() const { return m_isFirst; }
    bool isAutoFocus() const { return m_isAutoFocus; }
    int compassNum() const { return m_compassNum; }
    bool pinchListening() const { return m_pinchListening; }
    bool snapPending() const { return m_snapArmed; }
    QAbstractAnimation *groupTween() const;
    QPointF myselfPoint() const { return {myselfX(), myselfY()}; }

    void setClock(Clock clock);
    // The pinch delay's timer has fired (tests call it with their clock).
    void snapTimerElapsed();

private:
    enum class TweenKind { None, Zoom, Focus };

    void registerListeners();
    void floorPointsHandler(const QList<std::shared_ptr<PointVO>> &points);
    void locatedExhibitHandler(int floorCode);
    void huntTargetsHandler(bool sortAfter);
    void raiseHandler(QObject *item);
    void groupMovedHandler(double x, double y, bool isMove);
    void mapControllHandler(int type, const std::optional<QPointF> &target);
    void zoomEnd(bool showPoints);
    void compassHandler(const QPointF &target);
    void routeStep(bool animate);
    void requestBookingBubbles();

    // The points layer, kept in order (bottom first).
    void addToLayer(MapLayerItem *item);
    void returnToPool(MapLayerItem *item);
    void returnMarkersWhere(const std::function<bool(const MapPointItemRender *)> &which);
    void renumberLayer(size_t from = 0);
    MapPointItemRender *takeMarker();
    QQuickItem *pointsLayerItem();

    void startGroupTween(TweenKind kind, double x, double y, double scale);
    void tweenFinished();
    void completeZoomTween();
    void settleScale(double scale);
    void armSnap();
    bool visitorFloorShown() const;
    int visitorFloor() const;
    double stageScaleX() const;
    double stageScaleY() const;
    qint64 now() const;

    quint16 m_positionPort;
    std::vector<MapPointItemRender *> m_pointDic;
    std::vector<MapLayerItem *> m_yycxPointDic;
    std::vector<MapLayerItem *> m_layer;
    QHash<int, MapPointItemRender *> m_mapItemDic;
    QList<MapPointItemRender *> m_xbyxItemVec;
    QPointer<QQuickItem> m_pointsLayerItem;
    bool m_isFirst = true;
    bool m_isAutoFocus = true;
    int m_compassNum = 0;
    bool m_pinchListening = true;

    QTimer m_pinchTimer;
    bool m_snapArmed = false;
    qint64 m_snapDeadline = 0;
    Clock m_clock;

    QParallelAnimationGroup *m_groupTween = nullptr;
    QPropertyAnimation *m_tweenX = nullptr;
    QPropertyAnimation *m_tweenY = nullptr;
    QPropertyAnimation *m_tweenScaleX = nullptr;
    QPropertyAnimation *m_tweenScaleY = nullptr;
    TweenKind m_tweenKind = TweenKind::None;
    bool m_zoomShowsPoints = false;
    QPointF m_focusTarget;
};
