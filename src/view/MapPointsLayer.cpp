/*
 * Keeps the map's children in one vector whose index is the drawing order, and fills it from two
 * pools as bus events bring floor points, hunt targets or booking sessions. Each placing returns
 * the old items of its kind to their pool, appends the new ones and has the layer sorted by depth.
 * A floor's points end with a request for its booking sessions, and the answer comes back over the
 * bus to place the bubbles. The point dictionary and the hunt list point at the same markers as
 * the layer and own nothing.
 */
#include "view/MapPointsLayer.h"

#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/yycx/YycxEvents.h"
#include "tools/Clock.h"
#include "tools/InstanceManager.h"
#include "view/itemRender/MapPointItemRender.h"
#include "view/itemRender/yycx/YycxMapItemRender.h"
#include "vo/YycxVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace {

// The type alone decides, whichever list the marker came from; a marker without point info counts
// as a floor marker.
bool isHuntTarget(const MapPointItemRender *marker)
{
    return marker->pointInfo() && marker->pointInfo()->type() == 3;
}

} // namespace

MapPointsLayer::MapPointsLayer(QObject *parent) : QObject(parent)
{
    EventBus &bus = EventBus::instance();
    bus.listenAs<GetFloorInfoEvent>(GetFloorInfoEvent::GET_FLOOR_INFO_OVER, this,
                                    [this](const GetFloorInfoEvent &e) { placeFloorPoints(e.floorInfoArr); });
    // No floor rebuild follows this event, so the targets must be sorted here.
    bus.listen(GlobalController::SHOW_XBYX_MAP_ICON_Ok, this, [this](BusEvent &) { placeHuntTargets(true); });
    bus.listenAs<ShowYycxMapEvent>(ShowYycxMapEvent::SHOW_YYCX_MAP_OK_EVENT, this,
                                   [this](const ShowYycxMapEvent &e) { placeBookingBubbles(e.result); });
    bus.listen(GlobalController::DEPTH_ONE_POINT, this, [this](BusEvent &e) { raise(e.data.value<QObject *>()); });
}

// QObject deletes its children after this class's own members are gone, so a callback left set
// could reach a layer that is already half destroyed.
MapPointsLayer::~MapPointsLayer()
{
    // The markers, freed with the layer's children, no longer tell it.
    for (MapPointItemRender *marker : findChildren<MapPointItemRender *>(Qt::FindDirectChildrenOnly))
        marker->setLookChanged({});
}

void MapPointsLayer::placeFloorPoints(const QList<std::shared_ptr<PointVO>> &points)
{
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    // Booking bubbles are not touched here: those on the layer stay until the answer to the
    // request below replaces them.
    returnMarkersWhere([](const MapPointItemRender *marker) { return !isHuntTarget(marker); });
    // Left unsorted, since the sort below covers them. Placed first, they lie under floor points
    // of equal depth and y.
    placeHuntTargets(false);

    m_mapItemDic.clear();
    m_mapItemDic.reserve(points.size());
    m_layer.reserve(m_layer.size() + static_cast<size_t>(points.size()));
    for (const auto &point : points) {
        MapPointItemRender *marker = takeMarker();
        marker->setPointInfo(point);
        addToLayer(marker);
        // With a repeated id the later marker takes the entry, while both stay on the layer.
        m_mapItemDic.insert(point->id(), marker);
    }
    // Sorted now, not only once booking bubbles arrive: featured groups must
    // not lie under the specimens placed after them.
    depthMap();
    // Lowered by hand before the signals, so that a change made by a listener, or by a booking
    // answer that comes back during the request, is told as usual.
    m_rebuilding = false;
    Q_EMIT contentChanged();

    // Only floor points are in the dictionary, so a tip whose id is not among them moves nothing.
    if (const int tip = IM::self()->curShowTip(); tip != 0) {
        if (const auto at = markerPlace(tip))
            Q_EMIT focusRequested(*at);
    }
    requestBookingBubbles();
}

void MapPointsLayer::requestBookingBubbles()
{
    ShowYycxMapEvent request(ShowYycxMapEvent::SHOW_YYCX_MAP_EVENT, IM::self()->curShowFloorCode());
    request.dispatch();
}

void MapPointsLayer::placeBookingBubbles(const QList<std::shared_ptr<YycxVO>> &records)
{
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    // Compacts in place: kept never passes the read position, so no unread item is overwritten.
    // Marker, bubble, marker becomes marker, marker with kept at 2. The places are renumbered by
    // depthMap() at the end.
    size_t kept = 0;
    for (MapLayerItem *item : m_layer) {
        if (item->isPointMarker())
            m_layer[kept++] = item;
        else
            returnToPool(item);
    }
    m_layer.resize(kept);
    IM::self()->setCurYycxTipNum(0);
    for (const auto &record : records) {
        YycxMapItemRender *bubble = takeBubble();
        // bubbleStartReached() reads the record from the bubble, so it is set before the countdown
        // starts.
        bubble->setVo(record);
        addToLayer(bubble);
        bubble->start();
    }
    depthMap();
    m_rebuilding = false;
    Q_EMIT contentChanged();
}

// The cast holds because returnToPool() puts only items that are not point markers here, and
// bubbles are the only such items added. The signal is connected once, when the bubble is made;
// connecting again on reuse would ask twice.
YycxMapItemRender *MapPointsLayer::takeBubble()
{
    if (!m_yycxPointDic.empty()) {
        auto *bubble = static_cast<YycxMapItemRender *>(m_yycxPointDic.back());
        m_yycxPointDic.pop_back();
        return bubble;
    }
    auto *bubble = new YycxMapItemRender(this);
    connect(bubble, &YycxMapItemRender::startReached, this, [this, bubble] { bubbleStartReached(bubble); });
    m_bubbles.append(bubble);
    return bubble;
}

void MapPointsLayer::bubbleStartReached(YycxMapItemRender *bubble)
{
    // A session that has started is asked about once; a floor that still
    // lists it places it again showing 00:00:00, and it stays still.
    const auto &vo = bubble->vo();
    IM *im = IM::self();
    // Floor 2, type 1, id 7 and begin time 10:00 give "2|1|7|10:00|" and then the day, so the same
    // session can ask again on another day.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(im->curShowFloorCode())
                            .arg(vo ? vo->aType() : -1)
                            .arg(vo ? vo->id() : 0)
                            .arg(vo ? vo->beginTime() : QString(), zv::clock::now().date().toString(Qt::ISODate));
    if (m_askedStarts.contains(key))
        return;
    // Bounds the set. Forgetting everything costs at most one more request for a start that is
    // placed again.
    if (m_askedStarts.size() >= 1000)
        m_askedStarts.clear();
    // Noted before the request, so that a bubble placed by its answer finds the key already there.
    m_askedStarts.insert(key);
    requestBookingBubbles();
}

void MapPointsLayer::placeHuntTargets(bool sortAfter)
{
    // Comes before the game check, so that the old targets leave the layer even when no game runs.
    returnMarkersWhere(isHuntTarget);
    IM *im = IM::self();
    const auto targets = im->curXbyxMapPointVec();
    if (im->curXbyxBeginId() <= 0 || !targets)
        return;
    m_xbyxItemVec.clear();
    const int floor = im->curShowFloorCode();
    for (const auto &record : targets->items()) {
        auto target = std::dynamic_pointer_cast<PointVO>(record);
        if (!target || target->floorCode() != floor)
            continue;
        MapPointItemRender *marker = takeMarker();
        marker->setPointInfo(target);
        addToLayer(marker);
        m_xbyxItemVec.append(marker);
    }
    if (sortAfter)
        depthMap();
}

void MapPointsLayer::raise(QObject *object)
{
    // An object that is null, in a pool or not of this layer matches nothing, and the order stays.
    auto it = std::find_if(m_layer.begin(), m_layer.end(), [object](MapLayerItem *item) { return item == object; });
    if (it == m_layer.end())
        return;
    const size_t from = static_cast<size_t>(it - m_layer.begin());
    MapLayerItem *item = *it;
    m_layer.erase(it);
    m_layer.push_back(item);
    // Only items from the old place up have moved: raising index 1 of 4 turns 2 and 3 into 1 and 2
    // and gives the raised item 3. The next depthMap() undoes the raise.
    renumberLayer(from);
}

void MapPointsLayer::depthMap()
{
    // Items of (key, y) = (1, 50), (0, 90), (1, 20) end as (0, 90), (1, 20), (1, 50). The sort is
    // stable, so full ties keep the order in which they stood.
    std::stable_sort(m_layer.begin(), m_layer.end(), [](const MapLayerItem *a, const MapLayerItem *b) {
        const int ka = a->depthKey();
        const int kb = b->depthKey();
        if (ka != kb)
            return ka < kb;
        return a->layerY() < b->layerY();
    });
    renumberLayer();
}

void MapPointsLayer::clear()
{
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    for (MapLayerItem *item : m_layer)
        returnToPool(item);
    m_layer.clear();
    m_rebuilding = false;
    Q_EMIT contentChanged();
}

std::optional<QPointF> MapPointsLayer::markerPlace(int pointId) const
{
    if (const MapPointItemRender *marker = m_mapItemDic.value(pointId))
        return QPointF(marker->markerX(), marker->markerY());
    return std::nullopt;
}

// The place given here is provisional and nothing is signalled; callers finish with a depthMap()
// that renumbers and tells.
void MapPointsLayer::addToLayer(MapLayerItem *item)
{
    m_layer.push_back(item);
    item->setLayerZ(static_cast<int>(m_layer.size() - 1));
    item->setOnLayer(true);
}

// Does not take the item out of m_layer. Each caller must drop it there, or the pool would hand
// out an item that is still on the layer.
void MapPointsLayer::returnToPool(MapLayerItem *item)
{
    item->setOnLayer(false);
    if (item->isPointMarker())
        m_pointDic.push_back(static_cast<MapPointItemRender *>(item));
    else
        m_yycxPointDic.push_back(item);
}

// Of five items with 1 and 3 matching, three are kept and renumbering starts at 1, the first gap.
// Without a match nothing is renumbered, but the change is still told.
void MapPointsLayer::returnMarkersWhere(const std::function<bool(const MapPointItemRender *)> &which)
{
    size_t kept = 0;
    size_t firstMoved = m_layer.size();
    for (size_t i = 0; i < m_layer.size(); ++i) {
        MapLayerItem *item = m_layer[i];
        if (item->isPointMarker() && which(static_cast<MapPointItemRender *>(item))) {
            returnToPool(item);
            firstMoved = std::min(firstMoved, i);
        } else {
            m_layer[kept++] = item;
        }
    }
    m_layer.resize(kept);
    renumberLayer(firstMoved);
}

void MapPointsLayer::renumberLayer(size_t from)
{
    for (size_t i = from; i < m_layer.size(); ++i)
        m_layer[i]->setLayerZ(static_cast<int>(i));
    markerChanged();
}

// A pooled marker still carries its former point, so callers set the new one before adding it to
// the layer.
MapPointItemRender *MapPointsLayer::takeMarker()
{
    if (!m_pointDic.empty()) {
        MapPointItemRender *marker = m_pointDic.back();
        m_pointDic.pop_back();
        return marker;
    }
    auto *marker = new MapPointItemRender(this);
    watchMarker(marker);
    Q_EMIT markerMade(marker);
    return marker;
}

void MapPointsLayer::watchMarker(MapPointItemRender *marker)
{
    // Markers live as long as the layer: watched once, when made.
    marker->setLookChanged([this] { markerChanged(); });
    connect(marker, &MapPointItemRender::tipShownChanged, this, [this, marker] {
        // Another marker's bubble may open before this one's closes.
        if (marker->tipShown() && m_openMarker != marker) {
            m_openMarker = marker;
            Q_EMIT openMarkerChanged();
        } else if (!marker->tipShown() && m_openMarker == marker) {
            // When B opens before A closes, B is already the open marker; A's close then matches
            // neither branch and leaves B in place.
            m_openMarker = nullptr;
            Q_EMIT openMarkerChanged();
        }
        markerChanged();
    });
}

void MapPointsLayer::markerChanged()
{
    // While the layer is rebuilt it tells once, at the end.
    if (!m_rebuilding)
        Q_EMIT contentChanged();
}
