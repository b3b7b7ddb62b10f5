#pragma once

#include "platform/PositioningReceiver.h"
#include "tools/ObservableField.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <optional>

class MapViewport;
class MySelfEffectItemRender;
class RecordList;

Q_MOC_INCLUDE("view/itemRender/MySelfEffectItemRender.h")

// Follows the visitor from the positioning datagrams: keeps the latest
// position in mySelfPos, switches to the in-house server, moves the position
// marker, asks for the message of each new area, follows the visitor to
// another floor while auto-follow is on, and opens the bubble of a hunt target
// the visitor has reached. The map owns it and shows its marker.
class MapPositioning : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the map view")
    Q_PROPERTY(MySelfEffectItemRender *marker READ marker CONSTANT)
    Q_PROPERTY(bool isFirst READ isFirst NOTIFY isFirstChanged)
    Q_PROPERTY(bool isAutoFocus READ isAutoFocus NOTIFY isAutoFocusChanged)

public:
    // A hunt target within this many map units (inclusive) has been reached.
    static constexpr double HUNT_RANGE = 120;

    // Receives the datagrams on port. When the port cannot be bound the app
    // goes on without positioning.
    explicit MapPositioning(quint16 port = PositioningReceiver::DEFAULT_PORT, QObject *parent = nullptr);
    ~MapPositioning() override;

    bool isBound() const;
    MySelfEffectItemRender *marker() const { return m_marker; }

    // True until the first datagram is handled; false already while the floor
    // change that datagram asks for runs.
    bool isFirst() const { return m_isFirst; }
    // Auto-follow: off after a floor chosen on the floor bar, on after any
    // other floor change and after the compass.
    bool isAutoFocus() const { return m_isAutoFocus; }
    void setAutoFollow(bool on);

    // True once a datagram has been handled and the visitor's floor is shown:
    // the marker may show (after a pan or a zoom).
    bool visitorOnShownFloor() const;
    // The floor change's marker step: once a datagram has been handled, shows
    // the marker when floorCode is the visitor's floor and hides it otherwise.
    // Returns true when the marker shows (the map then focuses it if asked).
    bool showMarkerForFloor(int floorCode);

    // Keeps the marker's onScreen up to date from the map group's place and
    // scale, the marker's own and the stage's size (1080 x stageHeight).
    void followScreen(const MapViewport *viewport);

    // Handles one datagram's payload, as if it came in on the port.
    void onData(const QByteArray &payload);

    // The first target on the shown floor within HUNT_RANGE of the position,
    // in list order, or nothing.
    static std::optional<int> reachedTarget(const RecordList &targets, int floorCode, int locationX, int locationY);

Q_SIGNALS:
    // The visitor is on another floor and auto-follow is on: the map changes
    // to that floor (focus on the visitor, no route animation, auto-follow on).
    void floorRequested(int floorCode);
    void datagramHandled();
    void isFirstChanged();
    void isAutoFocusChanged();

private:
    void handle(const PositionFix &fix);
    void applyHuntRule();
    void updateOnScreen();

    PositioningReceiver *m_receiver = nullptr;
    MySelfEffectItemRender *m_marker = nullptr;
    QPointer<const MapViewport> m_viewport;
    bool m_isFirst = true;
    bool m_isAutoFocus = true;
};
