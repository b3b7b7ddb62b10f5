#pragma once

#include "controll/BusEvent.h"

#include <memory>

class PointVO;

// A point's bubble was pressed, or the collection search opens a point: the
// top bar shows a scene over the map and the map asks for the point's detail
// (the specimen page when isYhss is set).
class ShowTipSceEvent : public BusEvent
{
public:
    static inline const QString SHOW_TIP_SCE = QStringLiteral("showTipSce");

    explicit ShowTipSceEvent(std::shared_ptr<PointVO> point, bool fromSearch = false)
        : BusEvent(SHOW_TIP_SCE), pointVO(std::move(point)), isYhss(fromSearch)
    {
    }

    std::shared_ptr<PointVO> pointVO;
    bool isYhss;
};
