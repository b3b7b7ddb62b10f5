#pragma once

#include "tools/ObservableField.h"
#include "vo/PathPointVO.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QQmlEngine>

class BusEvent;
class FrameClock;
class MapLineMenu;

Q_MOC_INCLUDE("view/MapLineMenu.h")

// Draws the route of the cache on the shown floor: the 8 px line (line_gp)
// with its begin and end pins, animated in 30 px steps that the view follows,
// or at once. It owns the line menu with the stop rows. The map view owns it,
// puts its skin into the map group and its line menu over the map, and hears
// its requests: focus a place, ask for the floor's points, hide or show the
// points layer, change floor, focus a point's marker.
class MapRouteLayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the map view")
    ZV_FIELD(bool, lineVisible, setLineVisible, true)
    ZV_FIELD(bool, beginPinShown, setBeginPinShown, false)
    ZV_FIELD(double, beginPinX, setBeginPinX, 0)
    ZV_FIELD(double, beginPinY, setBeginPinY, 0)
    ZV_FIELD(bool, endPinShown, setEndPinShown, false)
    ZV_FIELD(double, endPinX, setEndPinX, 0)
    ZV_FIELD(double, endPinY, setEndPinY, 0)
    // QML knows a list of points, not a polygon.
    Q_PROPERTY(QList<QPointF> linePoints READ linePoints NOTIFY lineChanged)
    Q_PROPERTY(double lineWidth READ lineWidth CONSTANT)
    Q_PROPERTY(QColor lineColor READ lineColor CONSTANT)
    Q_PROPERTY(MapLineMenu *lineMenu READ lineMenu CONSTANT)

public:
    static constexpr int DRAW_DELAY_MS = 400;
    static constexpr double STEP_PX = 30;
    // The most frames a route's animation takes, however long the route.
    static constexpr int MAX_STEPS = 2000;
    static constexpr double LINE_WIDTH = 8;
    static constexpr QRgb LINE_COLOR = 0xE5ADB2;

    // Without a clock the layer uses Qt's animation timer and a timer.
    explicit MapRouteLayer(FrameClock *clock = nullptr, QObject *parent = nullptr);
    ~MapRouteLayer() override;

    // The steps of the animation through the vertices (map units), in
    // map-group pixels: along each segment whose ends differ, the points at
    // 0, 30, 60, ... pixels from its start up to its length.
    static QList<QPointF> animationSteps(const QList<QPointF> &vertices, double mapScale,
                                         double stepPx = STEP_PX);
    // Where the pins stand for a vertex (map units): the tip on the vertex.
    static QPointF beginPinPosition(const QPointF &vertex, double mapScale);
    static QPointF endPinPosition(const QPointF &vertex, double mapScale);

    // The route step of a floor change: stops a running animation and a
    // pending draw, clears the line, then, when the cache holds vertices for
    // the floor, focuses the first and draws them 400 ms later (animated only
    // when asked and the route line is switched on); otherwise asks for the
    // floor's points at once.
    void drawFloor(int floorCode, bool animate = true);
    // Stops a running animation and a pending draw without drawing the rest.
    void cancel();
    // Closing the scene over the map: hides the line menu, lets a running
    // animation draw the rest at once on its next frame, sets lineMenuIsClose.
    void closeScene();
    // A pan step hides the line and the line menu; its end shows them again.
    // So does switching the line on with the menu open (lineMenuIsClose false).
    void panStarted();
    void panEnded();

    bool isAnimating() const { return m_animating; }
    bool drawPending() const;
    const QList<QPointF> &pendingSteps() const { return m_steps; }
    int nextStep() const { return m_next; }

    QPolygonF linePoints() const { return m_line; }
    double lineWidth() const { return LINE_WIDTH; }
    QColor lineColor() const { return QColor::fromRgb(LINE_COLOR); }
    MapLineMenu *lineMenu() const { return m_menu; }
    FrameClock *clock() const { return m_clock; }

Q_SIGNALS:
    void lineChanged();
    // Centre the view on this place of the map group (pixels).
    void focusRequested(const QPointF &target);
    // Send "getFloorInfo" for the shown floor.
    void floorInfoRequested();
    void pointsLayerHideRequested();
    // Sent only when the scale in force shows points (1 or 0.75).
    void pointsLayerShowRequested();
    void floorChangeRequested(int floorCode, bool focus, bool animate, bool autoFollow);
    // Focus the marker that the last floor load placed for this point.
    void pointFocusRequested(int pointId);

private:
    void onRouteAnswer(const BusEvent &event);
    void onStopPosition(const BusEvent &event);
    void draw();
    void enterFrame();
    void endAnimation();
    void placePins(int floorCode);
    void clearDrawing();
    void showPointsIfScaled();
    void showLineMenuAtEnd();
    // The line menu shows while the line shows, a route exists and the menu
    // was not closed with the scene.
    void restoreLineMenu();
    void routeShownAgain();

    FrameClock *m_clock = nullptr;
    MapLineMenu *m_menu = nullptr;
    QPolygonF m_line;
    QList<QPointF> m_steps;
    int m_next = 0;
    bool m_animating = false;
    bool m_isStopLine = false;
    int m_pendingFloor = 0;
    bool m_pendingAnimate = false;
};
