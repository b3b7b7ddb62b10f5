/*
 * Sends the stop's point type and id on the bus when tapped, unless the row has no point or is
 * already dropped.
 */
#include "view/itemRender/MapPathPointItemRender.h"

#include "controll/event/ShowMapPathPointEvent.h"
#include "controll/Lifetime.h"

void MapPathPointItemRender::clickHandler()
{
    if (!point() || zv::Lifetime::isDropped(this))
        return;
    ShowMapPathPointEvent ask(ShowMapPathPointEvent::SHOW_MAP_PATH_POINT, point()->pointType(), point()->pointId());
    ask.dispatch();
}
