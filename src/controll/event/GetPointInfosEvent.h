#pragma once

#include "controll/BusEvent.h"
#include "vo/PointDetail.h"

#include <memory>

class PointVO;

// A point's detail: the request by point type (GET_POINT_INFOS_EVENT), the
// collection search's specimen page (GET_YHSS_SEARCH_BACK) and the answer
// (GET_POINT_INFOS_COMPLETE) with the same point and its detail, read from
// the reply.
class GetPointInfosEvent : public BusEvent
{
public:
    static inline const QString GET_POINT_INFOS_EVENT = QStringLiteral("getPointInfos");
    static inline const QString GET_YHSS_SEARCH_BACK = QStringLiteral("getYhssSearchBack");
    static inline const QString GET_POINT_INFOS_COMPLETE = QStringLiteral("getPointInfosComplete");

    GetPointInfosEvent(const QString &type, std::shared_ptr<PointVO> point, PointDetail answer = {})
        : BusEvent(type), pointVO(std::move(point)), detail(std::move(answer))
    {
    }

    std::shared_ptr<PointVO> pointVO;
    PointDetail detail;
};
