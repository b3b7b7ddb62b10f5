#pragma once

#include "view/itemRender/MapLayerItem.h"

#include <QRectF>
#include <memory>

class TickTimer;
class YycxVO;
Q_MOC_INCLUDE("vo/YycxVO.h")

// A session's bubble on the map, above the points, at its record's (x, y)
// x mapScale. While on the map it counts down the seconds to today's start
// of the session (local time); the first time fewer than 30 minutes are left
// it adds one to curYycxTipNum; when the start arrives it shows 00:00:00,
// asks once for the floor's sessions (startReached) and stays still. A start
// time that cannot be read gives no countdown, no count and no request.
// Pressing it opens the booking menu on the session's film or activity.
class YycxMapItemRender : public MapLayerItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the map view")
    Q_PROPERTY(YycxVO *vo READ voObject NOTIFY voChanged)
    Q_PROPERTY(double markerX READ markerX NOTIFY voChanged)
    Q_PROPERTY(double markerY READ markerY NOTIFY voChanged)
    // Seconds left to the start, never below 0.
    ZV_FIELD(double, beginTime, setBeginTime, 0)
    // Whether the bubble has a start to count to.
    ZV_FIELD(bool, counting, setCounting, false)
    // Whether any of its box lies on the screen; the map keeps it up to date.
    ZV_FIELD(bool, onScreen, setOnScreen, true)
    ZV_FIELD(bool, isCheck, setIsCheck, false)
    Q_PROPERTY(QString countdown READ countdown NOTIFY beginTimeChanged)
    Q_PROPERTY(double boxWidth READ boxWidth CONSTANT)
    Q_PROPERTY(double boxHeight READ boxHeight CONSTANT)
    // The countdown as the skin shows it: it stands still while the bubble is
    // out of sight (off the screen, under a panel, the app in the
    // background), so that the map draws no frames then, and catches up when
    // it shows again.
    Q_PROPERTY(QString shownCountdown READ shownCountdown NOTIFY shownCountdownChanged)

public:
    static constexpr int TICK_MS = 1000;
    static constexpr double REMINDER_SECONDS = 1800;
    // The bubble's box in map-group units: centred over its place, its tail's
    // tip at the place.
    static constexpr double BOX_WIDTH = 300;
    static constexpr double BOX_HEIGHT = 150;

    explicit YycxMapItemRender(QObject *parent = nullptr);

    std::shared_ptr<YycxVO> vo() const { return m_vo; }
    YycxVO *voObject() const { return m_vo.get(); }
    void setVo(const std::shared_ptr<YycxVO> &record);

    double markerX() const;
    double markerY() const;
    double layerY() const override { return markerY(); }
    QRectF box() const;
    double boxWidth() const { return BOX_WIDTH; }
    double boxHeight() const { return BOX_HEIGHT; }
    // hours:minutes:seconds of the time left.
    QString countdown() const;
    QString shownCountdown() const { return m_shownCountdown; }
    // Whether its countdown was ever started (the map restarts such a bubble).
    int beginTimeInt() const { return m_beginTimeInt; }
    TickTimer *timer() const { return m_timer; }

    // Starts the countdown afresh for the bubble's record.
    void start();
    // Stops it: off the map, or the start arrived.
    void stop();
    Q_INVOKABLE void pressHandler();

Q_SIGNALS:
    void voChanged();
    // The start arrived while the bubble counted.
    void startReached();
    void shownCountdownChanged();

private:
    void tick();
    void showCountdown();

    std::shared_ptr<YycxVO> m_vo;
    TickTimer *m_timer;
    int m_beginTimeInt = 0;
    QString m_shownCountdown;
};
