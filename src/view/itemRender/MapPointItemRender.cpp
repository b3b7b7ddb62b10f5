#include "view/itemRender/MapPointItemRender.h"

#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "tools/InstanceManager.h"
#include "vo/PointVO.h"

#include <QHash>

namespace {

// Picture addresses by name, made once: a floor load sets hundreds of markers.
const QString &pictureUrl(const QString &name)
{
    static QHash<QString, QString> urls;
    auto it = urls.constFind(name);
    if (it == urls.constEnd())
        it = urls.insert(name, IM::picture(name));
    return *it;
}

} // namespace

MapPointItemRender::MapPointItemRender(QObject *parent) : MapLayerItem(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

MapPointItemRender::~MapPointItemRender() = default;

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
    // A tour record marks a point as visited while its marker shows it.
    if (point)
        m_visitWatch = connect(point.get(), &PointVO::visitChanged, this, &MapPointItemRender::updatePicture);
    Q_EMIT pointInfoChanged();
    updatePicture();
}

int MapPointItemRender::depthKey() const
{
    return m_pointInfo ? m_pointInfo->type() : 0;
}

QString MapPointItemRender::pictureName(int type, int positionType, int visit)
{
    switch (type) {
    case 0:
        if (visit > 0)
            return QStringLiteral("point_0_vis");
        return positionType == 1 ? QStringLiteral("point_0_1") : QStringLiteral("point_0_0");
    case 2:
        return QStringLiteral("point_2");
    case 3:
        return QStringLiteral("point_3");
    case 8:
        return QStringLiteral("point_8");
    default:
        return QStringLiteral("point_1");
    }
}

void MapPointItemRender::updatePicture()
{
    QString next;
    if (m_pointInfo)
        next = pictureUrl(pictureName(m_pointInfo->type(), m_pointInfo->positionType(), m_pointInfo->visit()));
    if (next == m_picture)
        return;
    m_picture = next;
    Q_EMIT pictureChanged();
}

void MapPointItemRender::pressHandler()
{
    if (!m_pointInfo)
        return;
    IM *im = IM::self();
    // A hunt target's bubble opens only when the visitor comes near it.
    if (m_pointInfo->type() != 3) {
        im->setQiPaoEffStart(true);
        im->setCurShowTip(m_pointInfo->id());
    }
    BusEvent raise(GlobalController::DEPTH_ONE_POINT, QVariant::fromValue<QObject *>(this));
    raise.dispatch();
}
