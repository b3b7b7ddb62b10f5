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
class DetailViewHost;
class FrameClock;
class QJsonObject;
class QVariant;
class MapLayerItem;
class MapPointItemRender;
class MapPositioning;
class MapRouteLayer;
class PointVO;
class QAbstractAnimation;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QQuickItem;

Q_MOC_INCLUDE("view/MapPositioning.h")
Q_MOC_INCLUDE("view/MapRouteLayer.h")
Q_MOC_INCLUDE(<QQuickItem>)

// The interactive layer of the floor map, over the image layer and as large
// as the design screen. Everything with a place on the map lies in one map
// group (map_gp), which carries the same position and scale as the floor
// picture: the route line with its pins, the points layer (mapControll) with
// its pooled markers, and the visitor's position marker on top. Around it:
// the floor bar, the four icon filters, the route's line menu, the hunt check
// panel with its two result pictures, and the host of the exhibit views. The
// view changes floors, places each floor's points, zooms by level and by
// pinch, pans with the image layer, focuses targets, follows the visitor's
// position and draws routes, and opens the detail of a pressed bubble.
class MapView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(MapPositioning *positioning READ positioning CONSTANT)
    Q_PROPERTY(MapRouteLayer *route READ route CONSTANT)
    // The map group: position in the view and scale on each axis.
    ZV_FIELD(double, groupX, setGroupX, 0)
    ZV_FIELD(double, groupY, setGroupY, 0)
    ZV_FIELD(double, groupScaleX, setGroupScaleX, 1)
    ZV_FIELD(double, groupScaleY, setGroupScaleY, 1)
    // The points layer shows (only ever at the scales 1 and 0.75).
    ZV_FIELD(bool, pointsVisible, setPointsVisible, true)
    // The floor bar's five buttons are out.
    ZV_FIELD(bool, floorBarOpen, setFloorBarOpen, true)
    // The icon filters' opacities: 1 on, 0.4 off (icon_xb, icon_bb, icon_jp, icon_sp).
    ZV_FIELD(double, iconXbAlpha, setIconXbAlpha, 1)
    ZV_FIELD(double, iconBbAlpha, setIconBbAlpha, 1)
    ZV_FIELD(double, iconJpAlpha, setIconJpAlpha, 1)
    ZV_FIELD(double, iconSpAlpha, setIconSpAlpha, 1)
    // The hunt check panel (xbyx_panel) with its title, and the two result
    // pictures (success_img, err_img).
    ZV_FIELD(bool, xbyxPanelShown, setXbyxPanelShown, false)
    ZV_FIELD(QString, xbyxTitle, setXbyxTitle)
    ZV_FIELD(bool, successShown, setSuccessShown, false)
    ZV_FIELD(bool, errShown, setErrShown, false)

public:
    static constexpr quint16 DEFAULT_POSITION_PORT = 61111;
    static constexpr int TWEEN_MS = 400;
    static constexpr int PINCH_DELAY_MS = 200;
    static constexpr double ZOOM_SCALES[4] = {0.25, 0.5, 0.75, 1};
    // Scales closer than this count as equal: a pinch out and back in again
    // lands on 1 within rounding, and is 1.
    static constexpr double SCALE_TOLERANCE = 1e-6;
    static constexpr double ICON_ON = 1;
    static constexpr double ICON_OFF = 0.4;
    // The answer of the hunt check: data 1 found, anything else not found.
    static inline const QString CHECK_GAME_OK = QStringLiteral("checkGameOkEvent");
    static inline const QString LOGIN_FIRST = QStringLiteral("请先登录!");
    static inline const QString HUNT_NEEDS_WIFI = QStringLiteral("请至馆内链接pelmora-wifi后进行使用。");
    // Milliseconds of a monotonic clock; tests give their own.
    using Clock = std::function<qint64()>;

    // positionPort: the UDP port of the positioning datagrams (0: any free
    // port). routeClock: the route drawing's time (tests give their own; the
    // view takes it over).
    explicit MapView(quint16 positionPort = DEFAULT_POSITION_PORT, QObject *parent = nullptr,
                     FrameClock *routeClock = nullptr);
    ~MapView() override;

    quint16 positionPort() const { return m_positionPort; }
    MapPositioning *positioning() const { return m_positioning; }
    MapRouteLayer *route() const { return m_route; }

    // The host of the exhibit views (not owned; none: a host that shows nothing).
    void setDetailViewHost(DetailViewHost *host);
    DetailViewHost *detailViewHost() const { return m_detailHost; }
    // The hunt target whose check panel is open.
    std::shared_ptr<PointVO> curXbyxVO() const { return m_curXbyxVO; }

    // The skin has made its map group and points layer: the route, the
    // position marker and the line menu take their places.
    Q_INVOKABLE void skinCompleted(QQuickItem *mapGroup, QQuickItem *pointsLayer, QQuickItem *skinRoot);

    // Closing the exhibit views hosted over the map.
    void removeKanXue();
    void removeJinPin();

    // Shows a floor: centres the map group, empties the points layer, tells
    // the image layer, shows (and focuses) or hides the visitor's marker,
    // draws the floor's part of the cached route and then asks for the
    // floor's points.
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

    // The icon filters.
    Q_INVOKABLE void iconXbHandler();
    Q_INVOKABLE void iconBbHandler();
    Q_INVOKABLE void iconJpHandler();
    Q_INVOKABLE void iconSpHandler();
    // The hunt check panel and its result pictures.
    Q_INVOKABLE void xbyxCloseHandler();
    Q_INVOKABLE void xbyxConfirmHandler();
    Q_INVOKABLE void successImgHandler();
    Q_INVOKABLE void errImgHandler();

    // State for tests and for the features built on the map.
    const std::vector<MapLayerItem *> &layerItems() const { return m_layer; }
    const std::vector<MapPointItemRender *> &pointPool() const { return m_pointDic; }
    const QHash<int, MapPointItemRender *> &mapItemDic() const { return m_mapItemDic; }
    const QList<MapPointItemRender *> &xbyxItems() const { return m_xbyxItemVec; }
    int compassNum() const { return m_compassNum; }
    bool pinchListening() const { return m_pinchListening; }
    bool snapPending() const { return m_snapArmed; }
    QAbstractAnimation *groupTween() const;
    // Where the visitor's position marker stands in the map group.
    QPointF myselfPoint() const;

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
    void requestFloorPoints();
    void requestBookingBubbles();
    void connectPositioning();
    void connectRoute();
    void closeScene();
    void showTipSceHandler(const BusEvent &event);
    void detailHandler(const BusEvent &event);
    void showKanXueDetail(const std::shared_ptr<PointVO> &point, const QJsonObject &detail);
    void showJinPinDetail(const std::shared_ptr<PointVO> &point, const QJsonObject &detail, bool specimen);
    void openWebLink(const QJsonObject &detail);
    void showHuntCheck(const std::shared_ptr<PointVO> &point, const QJsonObject &detail);
    void checkResultHandler(const QVariant &data);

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
    MapPositioning *m_positioning = nullptr;
    MapRouteLayer *m_route = nullptr;
    std::unique_ptr<DetailViewHost> m_nullHost;
    DetailViewHost *m_detailHost = nullptr;
    std::shared_ptr<PointVO> m_curXbyxVO;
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
