#include "view/itemRender/MapPointItemRender.h"

#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "controll/event/ShowTipSceEvent.h"
#include "controll/event/xtgl/UserTourManagerEvent.h"
#include "tools/InstanceManager.h"
#include "vo/PointVO.h"

#include <QEasingCurve>
#include <QHash>
#include <QPropertyAnimation>

namespace {

// Picture addresses by slot, made once: a floor load sets hundreds of markers.
const QString &pictureUrl(int slot)
{
    static const QStringList urls = [] {
        QStringList made;
        for (const QString &name : MapPointItemRender::pictureNames())
            made.append(IM::picture(name));
        return made;
    }();
    return urls.at(slot);
}

// The marker whose bubble effect holds qiPaoEffStart. Only its effect clears
// the flag, so that a bubble closing while another one opens (in whichever
// order the two hear curShowTip) leaves the flag to the one that opens.
MapPointItemRender *g_effectOwner = nullptr;

} // namespace

MapPointItemRender::MapPointItemRender(QObject *parent) : MapLayerItem(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    m_showEff = new QPropertyAnimation(this, "bubbleScale", this);
    m_showEff->setDuration(BUBBLE_EFFECT_MS);
    m_showEff->setStartValue(BUBBLE_EFFECT_FROM);
    m_showEff->setEndValue(1.0);
    m_showEff->setEasingCurve(QEasingCurve::OutElastic);
    connect(m_showEff, &QAbstractAnimation::finished, this, &MapPointItemRender::effectEnded);

    IM *im = IM::self();
    connect(im, &IM::curShowTipChanged, this, &MapPointItemRender::updateTip);
    for (auto flag : {&IM::showXbIconChanged, &IM::showBbIconChanged, &IM::showJpIconChanged, &IM::showSpIconChanged})
        connect(im, flag, this, &MapPointItemRender::updateFilter);
}

MapPointItemRender::~MapPointItemRender()
{
    if (g_effectOwner == this)
        g_effectOwner = nullptr;
}

void MapPointItemRender::setPointInfo(const std::shared_ptr<PointVO> &point)
{
    if (m_pointInfo.get() == point.get())
        return;
    if (m_visitWatch)
        disconnect(m_visitWatch);
    m_pointInfo = point;
    const double mapScale = IM::self()->mapScale();
    m_markerX = point ? point->pointX() * mapScale : 0;
    m_markerY = point ? point->pointY() * mapScale : 0;
    // A tour record marks a point as visited while its marker shows it; only
    // a look-and-learn station looks different once visited.
    if (point && point->type() == 0)
        m_visitWatch = connect(point.get(), &PointVO::visitChanged, this, &MapPointItemRender::updatePicture);
    Q_EMIT pointInfoChanged();
    lookChanged();
    updatePicture();
    updateFilter();
    updateTip();
}

int MapPointItemRender::depthKey() const
{
    return m_pointInfo ? m_pointInfo->type() : 0;
}

int MapPointItemRender::pictureSlotFor(int type, int positionType, int visit)
{
    // Slots of pictureNames().
    switch (type) {
    case 0:
        if (visit > 0)
            return 2;
        return positionType == 1 ? 1 : 0;
    case 2:
        return 4;
    case 3:
        return 5;
    case 8:
        return 6;
    default:
        return 3;
    }
}

QString MapPointItemRender::pictureName(int type, int positionType, int visit)
{
    return pictureNames().at(pictureSlotFor(type, positionType, visit));
}

const QStringList &MapPointItemRender::pictureNames()
{
    static const QStringList names = {QStringLiteral("point_0_0"), QStringLiteral("point_0_1"),
                                      QStringLiteral("point_0_vis"), QStringLiteral("point_1"),
                                      QStringLiteral("point_2"), QStringLiteral("point_3"),
                                      QStringLiteral("point_8")};
    return names;
}

bool MapPointItemRender::typeShown(int type)
{
    const IM *im = IM::self();
    switch (type) {
    case 3:
        return im->showXbIcon();
    case 1:
        return im->showBbIcon();
    case 8:
        return im->showJpIcon();
    case 0:
    case 2:
        return im->showSpIcon();
    default:
        return true;
    }
}

void MapPointItemRender::updatePicture()
{
    const int slot =
        m_pointInfo ? pictureSlotFor(m_pointInfo->type(), m_pointInfo->positionType(), m_pointInfo->visit()) : -1;
    if (slot == m_pictureSlot)
        return;
    m_pictureSlot = slot;
    m_picture = slot < 0 ? QString() : pictureUrl(slot);
    Q_EMIT pictureChanged();
    lookChanged();
}

void MapPointItemRender::updateFilter()
{
    const bool shown = !m_pointInfo || typeShown(m_pointInfo->type());
    if (shown == m_filterShown)
        return;
    m_filterShown = shown;
    Q_EMIT filterShownChanged();
    lookChanged();
}

void MapPointItemRender::updateTip()
{
    const int tip = IM::self()->curShowTip();
    const bool open = onLayer() && m_pointInfo && tip != 0 && tip == m_pointInfo->id();
    if (open == m_tipShown)
        return;
    m_tipShown = open;
    if (open) {
        const QString picture = IM::self()->resourceBaseUrl() + m_pointInfo->icon();
        if (picture != m_bubblePicture) {
            m_bubblePicture = picture;
            Q_EMIT bubblePictureChanged();
        }
        startEffect();
    } else {
        stopEffect();
    }
    Q_EMIT tipShownChanged();
}

void MapPointItemRender::startEffect()
{
    m_showEff->stop();
    g_effectOwner = this;
    IM::self()->setQiPaoEffStart(true);
    m_showEff->start();
}

void MapPointItemRender::stopEffect()
{
    // Cut off (a pan, another bubble, a floor change, back to the pool): the
    // flag goes with the effect, or map taps would stop closing bubbles.
    m_showEff->stop();
    setBubbleScale(1);
    effectEnded();
}

void MapPointItemRender::effectEnded()
{
    if (g_effectOwner != this)
        return;
    g_effectOwner = nullptr;
    IM::self()->setQiPaoEffStart(false);
}

void MapPointItemRender::pressHandler()
{
    if (!m_pointInfo)
        return;
    IM *im = IM::self();
    // A hunt target's bubble opens only when the visitor comes near it.
    if (m_pointInfo->type() != 3) {
        const bool wasOpen = m_tipShown;
        im->setQiPaoEffStart(true);
        im->setCurShowTip(m_pointInfo->id());
        // The bubble already open plays its effect again, which ends the flag.
        if (wasOpen && m_tipShown)
            startEffect();
        // No effect runs (the point has no id to open by): nothing would clear it.
        if (!g_effectOwner)
            im->setQiPaoEffStart(false);
    }
    BusEvent raise(GlobalController::DEPTH_ONE_POINT, QVariant::fromValue<QObject *>(this));
    raise.dispatch();
}

void MapPointItemRender::bubblePressHandler()
{
    const std::shared_ptr<PointVO> point = m_pointInfo;
    if (!point)
        return;
    IM *im = IM::self();
    im->setCurShowTip(0);
    ShowTipSceEvent detail(point);
    detail.dispatch();
    if (!im->userVO())
        return;
    // Visited stations and specimens show as such; other types keep their look.
    Handler<> visited;
    if (point->type() == 0 || point->type() == 1)
        visited = Handler<>(this, [point] { point->setVisit(1); });
    UserTourManagerEvent record(point->id(), visited);
    record.dispatch();
}
