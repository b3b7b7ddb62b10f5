/*
 * Turns each positioning fix into a stored position and a marker move and, where they apply, an
 * area request, a reached hunt target or a floor request. The receiver signals the fix to
 * handle(), which updates the record shared through IM and then branches on whether the visitor's
 * floor is shown. A floor change reads the same record through showMarkerForFloor(), which does
 * nothing before the first fix. Whether the marker is on screen is worked out separately, whenever
 * the map group, the marker or the stage height changes.
 */
#include "view/MapPositioning.h"

#include "controll/event/ShowAreaInfoEvent.h"
#include "platform/PositioningReceiver.h"
#include "tools/InstanceManager.h"
#include "view/MapViewport.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "vo/AreaTipVO.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"

#include <cmath>

MapPositioning::MapPositioning(quint16 port, QObject *parent) : QObject(parent)
{
    m_marker = new MySelfEffectItemRender(this);
    m_receiver = new PositioningReceiver(port, this);
    connect(m_receiver, &PositioningReceiver::fixReceived, this, &MapPositioning::handle);
}

MapPositioning::~MapPositioning() = default;

bool MapPositioning::isBound() const
{
    return m_receiver->isBound();
}

void MapPositioning::setAutoFollow(bool on)
{
    if (m_isAutoFocus == on)
        return;
    m_isAutoFocus = on;
    Q_EMIT isAutoFocusChanged();
}

bool MapPositioning::visitorOnShownFloor() const
{
    IM *im = IM::self();
    return !m_isFirst && im->mySelfPosObject() && im->mySelfPosObject()->AreaMapId() == im->curShowFloorCode();
}

bool MapPositioning::showMarkerForFloor(int floorCode)
{
    if (m_isFirst)
        return false;
    const MyselfMapPointVO *me = IM::self()->mySelfPosObject();
    const bool here = me && me->AreaMapId() == floorCode;
    m_marker->setShown(here);
    return here;
}

void MapPositioning::followScreen(const MapViewport *viewport)
{
    m_viewport = viewport;
    auto update = [this] { updateOnScreen(); };
    for (auto changed : {&MapViewport::groupXChanged, &MapViewport::groupYChanged, &MapViewport::groupScaleXChanged})
        connect(viewport, changed, this, update);
    for (auto changed : {&MySelfEffectItemRender::xChanged, &MySelfEffectItemRender::yChanged,
                         &MySelfEffectItemRender::markerScaleChanged})
        connect(m_marker, changed, this, update);
    connect(IM::self(), &IM::stageHeightChanged, this, update);
    // The signals tell only of later changes, so the present state is worked out once here.
    updateOnScreen();
}

void MapPositioning::updateOnScreen()
{
    // Null before followScreen() and again once the viewport has been destroyed.
    if (!m_viewport)
        return;
    m_marker->setOnScreen(MySelfEffectItemRender::overlapsScreen(
        m_marker->position(), m_marker->markerScale(), {m_viewport->groupX(), m_viewport->groupY()},
        m_viewport->groupScaleX(), {IM::MAX_WIDTH, IM::self()->stageHeight()}));
}

void MapPositioning::onData(const QByteArray &payload)
{
    m_receiver->receive(payload);
}

void MapPositioning::handle(const PositionFix &fix)
{
    IM *im = IM::self();
    // The record is made with the first fix; later fixes are applied to the same object.
    std::shared_ptr<MyselfMapPointVO> me = im->mySelfPos();
    if (!me) {
        me = zv::makeRecord<MyselfMapPointVO>();
        im->setMySelfPos(me);
    }
    me->apply(fix);

    // Inside the building the in-house server answers; its address is a
    // setting, never the datagram's IP field.
    if (!im->isIn())
        im->switchToInHouseServer();

    // The datagram counts as handled before a floor change it asks for, so
    // that the change shows the marker, the very first datagram's included.
    if (m_isFirst) {
        m_isFirst = false;
        Q_EMIT isFirstChanged();
    }

    const QPointF place = MySelfEffectItemRender::positionFor(me->locationX(), me->locationY(), im->mapScale());
    if (me->AreaMapId() == im->curShowFloorCode()) {
        const QString area = me->AreaId();
        // curAreaId is not written here, so a fix asks again for as long as it differs from the
        // visitor's area.
        if (AreaTipVO::isAskable(area) && !zv::sameValue(area, im->curAreaId())) {
            ShowAreaInfoEvent ask(area);
            ask.dispatch();
        }
        m_marker->setShown(true);
        m_marker->moveTo(place);
        applyHuntRule();
    } else {
        // Placed and hidden before the floor is asked for: a listener that changes the floor at
        // once shows the marker through showMarkerForFloor(), and hiding it afterwards would undo
        // that.
        m_marker->placeAt(place);
        m_marker->setShown(false);
        if (m_isAutoFocus)
            Q_EMIT floorRequested(me->AreaMapId());
    }

    Q_EMIT datagramHandled();
}

std::optional<int> MapPositioning::reachedTarget(const RecordList &targets, int floorCode, int locationX,
                                                 int locationY)
{
    for (int i = 0; i < targets.count(); ++i) {
        const auto target = targets.itemAt<PointVO>(i);
        if (!target || target->floorCode() != floorCode)
            continue;
        // For a target at (300, 400) and a visitor at (228, 304) the offsets are 72 and 96 and the
        // distance exactly 120, which still counts. The first match in the list wins, even when a
        // later target is nearer.
        const double distance = std::hypot(target->pointX() - locationX, target->pointY() - locationY);
        if (distance <= HUNT_RANGE)
            return target->id();
    }
    return std::nullopt;
}

// Relies on handle() having stored the position, since me is used without a check. The tip is set
// again with each fix in range, not only on arrival.
void MapPositioning::applyHuntRule()
{
    IM *im = IM::self();
    const std::shared_ptr<RecordList> targets = im->curXbyxMapPointVec();
    if (im->curXbyxBeginId() <= 0 || !im->showXbIcon() || !targets)
        return;
    const MyselfMapPointVO *me = im->mySelfPosObject();
    if (const std::optional<int> reached =
            reachedTarget(*targets, im->curShowFloorCode(), me->locationX(), me->locationY()))
        im->setCurShowTip(*reached);
}
