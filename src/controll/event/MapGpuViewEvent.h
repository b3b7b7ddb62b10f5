#pragma once

#include "controll/BusEvent.h"

// The four messages between the map view and the image layer under it. The
// floor picture and the map group carry the same position and scale; these
// events keep them so.
class MapGpuViewEvent : public BusEvent
{
public:
    // Show floor floorID with the picture at x, y (the scale stays).
    static inline const QString CHANGE_FLOOR_EVENT = QStringLiteral("changeMapFloorEvent");
    // Scale the picture to scale at x, y: at once (isAutoScale) or tweened.
    static inline const QString ZOOM_MAP_EVENT = QStringLiteral("zoomMapScaleEvent");
    // Move the picture to x, y: tweened (showMoveEff) or at once.
    static inline const QString MOVE_MAP_EVENT = QStringLiteral("moveMapViewGpuEvent");
    // The image layer's answer to a touch: the picture was panned to x, y
    // (isMove) or the touch has ended.
    static inline const QString MOVE_GROUP_EVENT = QStringLiteral("moveMapTopGroupEvent");

    MapGpuViewEvent(const QString &type, int floorID, double scale = 1, bool isAutoScale = false, double x = 0,
                    double y = 0, bool showMoveEff = true, bool isMove = false)
        : BusEvent(type), floorID(floorID), scale(scale), x(x), y(y), isAutoScale(isAutoScale),
          showMoveEff(showMoveEff), isMove(isMove)
    {
    }

    int floorID;
    double scale;
    double x;
    double y;
    bool isAutoScale;
    bool showMoveEff;
    bool isMove;
};
