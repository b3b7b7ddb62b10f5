/*
 * Stores a ready-made route in the shared IM instance: the path cache, then two new point records
 * with position and floor, so that no route request is made here.
 */
#include "support/RouteFixtures.h"

#include "vo/PathPointVO.h"

namespace zvtest {

void cacheRoute(const PathCache &cache, int beginFloor, QPointF begin, int endFloor, QPointF end)
{
    IM *im = IM::self();
    im->setCurPathCache(cache);
    auto b = zv::makeRecord<PathPointVO>();
    b->setX(begin.x());
    b->setY(begin.y());
    b->setFCode(beginFloor);
    auto e = zv::makeRecord<PathPointVO>();
    e->setX(end.x());
    e->setY(end.y());
    e->setFCode(endFloor);
    im->setCurPathBeginPoint(b);
    im->setCurPathEndPoint(e);
}

} // namespace zvtest
