#pragma once

#include "tools/ObservableField.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QSGRendererInterface>

class MapGpuViewEvent;
class QAbstractAnimation;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QQuickWindow;

// The image layer under the map: the fixed background and the picture of the
// floor shown, which pans with the visitor's finger and zooms and moves as the
// map view asks. Its unit is one pixel of the 1080-wide design screen; the
// floor picture covers MAP_WIDTH x MAP_HEIGHT units at scale 1. It hears the
// bus for floor, zoom and move requests and answers touches with
// "moveMapTopGroupEvent", which the map view follows.
class MapGpuView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")
    // The floor picture's position and scale (both axes).
    ZV_FIELD(double, picX, setPicX, 0)
    ZV_FIELD(double, picY, setPicY, 0)
    ZV_FIELD(double, picScale, setPicScale, 1)
    // The floor shown and the texture file of its picture (none while swapping).
    ZV_FIELD(int, floorCode, setFloorCode, 0)
    ZV_FIELD(QString, floorSource, setFloorSource)
    ZV_FIELD(QString, bgSource, setBgSource)
    ZV_FIELD(bool, started, setStarted, false)

public:
    // Compressed GPU textures where the renderer can draw them, plain
    // pictures for the software renderer.
    enum class TextureKind { Compressed, Plain };
    enum class TouchPhase { Began, Moved, Ended };

    explicit MapGpuView(QObject *parent = nullptr);
    ~MapGpuView() override;

    // Touches anywhere on the window reach the layer; the window's renderer
    // decides the texture files.
    void attachWindow(QQuickWindow *window);
    void setTextureKind(TextureKind kind) { m_textureKind = kind; }
    TextureKind textureKind() const { return m_textureKind; }
    static TextureKind textureKindFor(QSGRendererInterface::GraphicsApi api);
    static QString textureUrl(const QString &name, TextureKind kind);

    // Shows the background and floor 2, centred at zoomScale, and starts
    // hearing touches and the bus.
    void start();

    // One phase of the touch that concerns the stage, in window pixels.
    void touchPhase(TouchPhase phase, const QPointF &windowPos);

    // Window pixels per layer unit: the stage's one scale, 1 while the
    // window has no size. The map view converts by it too.
    static double stageScale();

    // When the stage changes height (the window changed shape), moves what
    // the tween animates on y by half the change, so that the map keeps the
    // place under the view's centre. The picture and the map group both
    // follow this way, in step, a running tween included.
    static void followStageHeight(QObject *context, QPropertyAnimation *tweenY);

    // The tween of the floor picture (tests drive it through its time).
    QAbstractAnimation *pictureTween() const;

    static constexpr int TWEEN_MS = 400;
    // The tweening facility's default easing, shared with the map group's
    // tweens so that both layers stay in step.
    static constexpr QEasingCurve::Type TWEEN_EASING = QEasingCurve::Linear;
    static constexpr double FLOOR_TEXTURE_SCALE = 0.25;
    static constexpr double BG_TEXTURE_SCALE = 0.5;
    static constexpr int START_FLOOR = 2;

private:
    void changeFloorHandler(const MapGpuViewEvent &event);
    void zoomHandler(const MapGpuViewEvent &event);
    void moveHandler(const MapGpuViewEvent &event);
    void stopTween();
    void tweenTo(double x, double y, double scale);
    void showFloor(int floor);

    TextureKind m_textureKind = TextureKind::Plain;
    bool m_listening = false;
    QPointF m_previous;
    QPointer<QQuickWindow> m_window;
    QObject *m_touchFilter = nullptr;
    QParallelAnimationGroup *m_tween = nullptr;
    QPropertyAnimation *m_tweenX = nullptr;
    QPropertyAnimation *m_tweenY = nullptr;
    QPropertyAnimation *m_tweenScale = nullptr;
};
