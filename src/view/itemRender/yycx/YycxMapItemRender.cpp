/*
 * Places a map bubble at its record's scaled position, runs its countdown and opens the booking
 * menu when it is pressed. start() reads the seconds left today, the timer then drives tick(), and
 * changes of beginTime or counting reach showCountdown(), which decides whether the displayed text
 * may follow. beginTime keeps running even while that text is held back. Leaving the layer stops
 * the timer, and only another start() counts again.
 */
#include "view/itemRender/yycx/YycxMapItemRender.h"

#include "tools/Booking.h"
#include "tools/Clock.h"
#include "tools/InstanceManager.h"
#include "view/AppActivity.h"
#include "view/TickTimer.h"
#include "vo/YycxVO.h"

#include <cmath>

YycxMapItemRender::YycxMapItemRender(QObject *parent) : MapLayerItem(parent), m_timer(TickTimer::make(this))
{
    connect(m_timer, &TickTimer::tick, this, &YycxMapItemRender::tick);
    connect(this, &MapLayerItem::onLayerChanged, this, [this] {
        if (!onLayer())
            stop();
    });
    connect(this, &YycxMapItemRender::beginTimeChanged, this, &YycxMapItemRender::showCountdown);
    connect(this, &YycxMapItemRender::countingChanged, this, &YycxMapItemRender::showCountdown);
    connect(AppActivity::instance(), &AppActivity::activeChanged, this, &YycxMapItemRender::showCountdown);
    connect(IM::self(), &IM::curMenuLevChanged, this, &YycxMapItemRender::showCountdown);
    connect(this, &YycxMapItemRender::onScreenChanged, this, &YycxMapItemRender::showCountdown);
}

void YycxMapItemRender::showCountdown()
{
    const QString now = countdown();
    if (now == m_shownCountdown)
        return;
    // A change off the screen waits, except the one that empties it.
    const bool inSight = onScreen() && AppActivity::instance()->active() && IM::self()->curMenuLev() != 2;
    // Only the replacement of one non-empty text by another waits, so a bubble that starts out of
    // sight still gets its first text.
    if (!inSight && !now.isEmpty() && !m_shownCountdown.isEmpty())
        return;
    m_shownCountdown = now;
    Q_EMIT shownCountdownChanged();
}

void YycxMapItemRender::setVo(const std::shared_ptr<YycxVO> &record)
{
    if (m_vo.get() == record.get())
        return;
    m_vo = record;
    Q_EMIT voChanged();
}

double YycxMapItemRender::markerX() const
{
    return m_vo ? m_vo->x() * IM::self()->mapScale() : 0;
}

double YycxMapItemRender::markerY() const
{
    return m_vo ? m_vo->y() * IM::self()->mapScale() : 0;
}

QRectF YycxMapItemRender::box() const
{
    return {markerX() - BOX_WIDTH / 2, markerY() - BOX_HEIGHT, BOX_WIDTH, BOX_HEIGHT};
}

QString YycxMapItemRender::countdown() const
{
    if (!counting())
        return QString();
    // The cap of 172800 seconds keeps the conversion to int in range; 59.7 seconds are shown as
    // 59.
    return IM::formatTime(int(std::floor(std::max(0.0, std::min(beginTime(), 86400.0 * 2)))));
}

void YycxMapItemRender::start()
{
    m_timer->stop();
    setIsCheck(false);
    const std::optional<double> left = m_vo ? zv::booking::secondsToday(m_vo->beginTime(), zv::clock::now())
                                            : std::nullopt;
    if (!left) {
        setCounting(false);
        setBeginTime(0);
        return;
    }
    setBeginTime(std::max(0.0, *left));
    setCounting(true);
    m_beginTimeInt = 1;
    m_timer->start(TICK_MS);
}

void YycxMapItemRender::stop()
{
    m_timer->stop();
    setBeginTime(0);
}

void YycxMapItemRender::tick()
{
    // Zero stays up for one tick: from 1 the first tick gives 0, and the next one stops the timer
    // and reports the start.
    if (beginTime() <= 0) {
        stop();
        Q_EMIT startReached();
        return;
    }
    setBeginTime(std::max(0.0, beginTime() - 1));
    // isCheck limits the reminder to one per start(): the step from 1800 to 1799 counts, later
    // ticks do not.
    if (!isCheck() && beginTime() < REMINDER_SECONDS) {
        setIsCheck(true);
        IM *im = IM::self();
        im->setCurYycxTipNum(im->curYycxTipNum() + 1);
    }
}

void YycxMapItemRender::pressHandler()
{
    if (!m_vo)
        return;
    IM *im = IM::self();
    im->setCurYycxType(m_vo->aType());
    im->setCurMapClicYycxVO(m_vo);
    im->setCurMenuName(IM::Menu_yycx);
    im->setCurMenuLev(2);
}
