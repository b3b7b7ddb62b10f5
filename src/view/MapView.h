#pragma once

#include "tools/ObservableField.h"
#include "view/MapDetailDispatch.h"
#include "view/MapPointsLayer.h"
#include "view/MapViewport.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <optional>

class FrameClock;
class MapPositioning;
class MapRouteLayer;
class QQuickItem;

Q_MOC_INCLUDE("view/MapPositioning.h")
Q_MOC_INCLUDE("view/MapRouteLayer.h")
Q_MOC_INCLUDE(<QQuickItem>)

// A field of one of the view's parts, shown as the view's own so that the
// skin binds to the view: read and written through the part, whose change
// signal the view relays (see connectNotify).
#define ZV_PART_FIELD(Type, name, setter, part)                                        \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                  \
public:                                                                                \
    Type name() const { return part->name(); }                                         \
    void setter(const Type &value) { part->setter(value); }                            \
    Q_SIGNAL void name##Changed();                                                     \
                                                                                       \
private:

// The interactive layer of the floor map, over the image layer and as large
// as the design screen. Everything with a place on the map lies in one map
// group (map_gp), which carries the same position and scale as the floor
// picture: the route line with its pins, the points layer (mapControll) with
// its pooled markers, and the visitor's position marker on top. Around it:
// the floor bar, the four icon filters, the route's line menu, the hunt check
// panel with its two result pictures, and the host of the exhibit views.
//
// The view owns its parts and wires them; none of them knows the view or
// another part. The viewport moves and scales the map group (zoom, pinch,
// focus, pan); the points layer pools and orders the markers; the route layer
// draws routes; the positioning places the visitor; the detail dispatch opens
// a pressed bubble's detail. The view itself changes floors, follows the
// visitor, shows or hides the points layer, runs the icon filters and closes
// the scene over the map.
class MapView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    Q_PROPERTY(MapPositioning *positioning READ positioning CONSTANT)
    Q_PROPERTY(MapRouteLayer *route READ route CONSTANT)
    Q_PROPERTY(MapViewport *viewport READ viewport CONSTANT)
    Q_PROPERTY(MapPointsLayer *points READ points CONSTANT)
    Q_PROPERTY(MapDetailDispatch *detail READ detail CONSTANT)
    // The map group: position in the view and scale on each axis.
    ZV_PART_FIELD(double, groupX, setGroupX, m_viewport)
    ZV_PART_FIELD(double, groupY, setGroupY, m_viewport)
    ZV_PART_FIELD(double, groupScaleX, setGroupScaleX, m_viewport)
    ZV_PART_FIELD(double, groupScaleY, setGroupScaleY, m_viewport)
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
    ZV_PART_FIELD(bool, xbyxPanelShown, setXbyxPanelShown, m_detail)
    ZV_PART_FIELD(QString, xbyxTitle, setXbyxTitle, m_detail)
    ZV_PART_FIELD(bool, successShown, setSuccessShown, m_detail)
    ZV_PART_FIELD(bool, errShown, setErrShown, m_detail)

public:
    static constexpr quint16 DEFAULT_POSITION_PORT = 61111;
    static constexpr double ICON_ON = 1;
    static constexpr double ICON_OFF = 0.4;
    static inline const QString HUNT_NEEDS_WIFI = QStringLiteral("请至馆内链接pelmora-wifi后进行使用。");

    // positionPort: the UDP port of the positioning datagrams (0: any free
    // port). routeClock: the route drawing's time (tests give their own; the
    // view takes it over).
    explicit MapView(quint16 positionPort = DEFAULT_POSITION_PORT, QObject *parent = nullptr,
                     FrameClock *routeClock = nullptr);
    ~MapView() override;

    quint16 positionPort() const { return m_positionPort; }
    MapPositioning *positioning() const { return m_positioning; }
    MapRouteLayer *route() const { return m_route; }
    MapViewport *viewport() const { return m_viewport; }
    MapPointsLayer *points() const { return m_points; }
    MapDetailDispatch *detail() const { return m_detail; }

    // The skin has made its map group and points layer: the route, the
    // position marker and the line menu take their places.
    Q_INVOKABLE void skinCompleted(QQuickItem *mapGroup, QQuickItem *pointsLayer, QQuickItem *skinRoot);

    // Shows a floor: centres the map group, empties the points layer, tells
    // the image layer, shows (and focuses) or hides the visitor's marker,
    // draws the floor's part of the cached route and then asks for the
    // floor's points.
    void changeFloor(int floorCode, bool focusOnVisitor = true, bool animateRoute = true, bool autoFollow = true);

    // The two-finger zoom and its desktop stand-in, Ctrl + wheel.
    Q_INVOKABLE void pinchStep(double factor) { m_viewport->pinchStep(factor); }
    Q_INVOKABLE void wheelPinch(double angleDeltaY) { m_viewport->wheelPinch(angleDeltaY); }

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
    Q_INVOKABLE void xbyxCloseHandler() { m_detail->xbyxCloseHandler(); }
    Q_INVOKABLE void xbyxConfirmHandler() { m_detail->xbyxConfirmHandler(); }
    Q_INVOKABLE void successImgHandler() { m_detail->successImgHandler(); }
    Q_INVOKABLE void errImgHandler() { m_detail->errImgHandler(); }

    // Where the visitor's position marker stands in the map group.
    QPointF myselfPoint() const;

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void connectPositioning();
    void connectRoute();
    void connectViewport();
    void connectPoints();
    void updateBubblesOnScreen();
    void registerListeners();
    void focusMarker(int pointId);
    void mapControllHandler(int type, const std::optional<QPointF> &target);
    void panHandler(double x, double y, bool isMove);
    void closeScene();
    int visitorFloor() const;

    quint16 m_positionPort;
    // The view's change signals that relay a part's (by method index).
    QSet<int> m_relayed;
    MapPositioning *m_positioning = nullptr;
    MapRouteLayer *m_route = nullptr;
    MapViewport *m_viewport = nullptr;
    MapPointsLayer *m_points = nullptr;
    MapDetailDispatch *m_detail = nullptr;
};
