/*
 * Runs a panel of themes and task cards, with a clock for a game already begun and an information
 * group that slides in and out. The constructor subscribes to the bus, then requests the themes;
 * task lists arrive as events and replace the cards. The selected task and the running game live
 * in the shared IM object, so closing the detail or beginning a task works through that state and
 * not through members here.
 */
#include "view/menuView/XbyxPanel.h"

#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/xbyx/BeginGameEvent.h"
#include "controll/event/xbyx/GetXbyxTaskListByTypeEvent.h"
#include "tools/Clock.h"
#include "tools/HmsText.h"
#include "tools/InstanceManager.h"
#include "view/TickTimer.h"
#include "vo/GameTaskVO.h"
#include "vo/RecordList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPropertyAnimation>

namespace {

// No start value is set, so the slide begins from wherever infoX stands when it starts. The target
// is also the parent, which frees the animation with the panel.
QPropertyAnimation *slide(QObject *target, double to)
{
    auto *effect = new QPropertyAnimation(target, "infoX", target);
    effect->setDuration(XbyxPanel::EFFECT_MS);
    effect->setEndValue(to);
    effect->setEasingCurve(QEasingCurve::OutQuad);
    return effect;
}

} // namespace

XbyxPanel::XbyxPanel(QObject *parent)
    : MenuPanel(parent), m_showEff(slide(this, 0)), m_hideEff(slide(this, INFO_HIDDEN_X))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    EventBus &bus = EventBus::instance();
    // Both listeners are registered before the request below goes out, so an answer that comes
    // during the dispatch is still caught.
    bus.listenAs<GetXbyxTaskListByTypeEvent>(GetXbyxTaskListByTypeEvent::GET_XBYX_TASK_LSIT_BY_TYPE_OK, this,
                                             [this](GetXbyxTaskListByTypeEvent &e) { showTasks(e.taskList.get()); });
    // The themes are shown once per panel.
    m_themesListener = bus.listen(GlobalController::GET_XBYX_TYPE_Ok, this, [this](BusEvent &e) {
        EventBus::instance().unlisten(m_themesListener);
        showThemes(e.data);
    });
    BusEvent request(GlobalController::GET_XBYX_TYPE);
    request.dispatch();
    startClock();
}

// The timer exists only if startClock found a begun game, hence the check.
XbyxPanel::~XbyxPanel()
{
    if (m_timer)
        m_timer->stop();
    m_showEff->stop();
    m_hideEff->stop();
}

QString XbyxPanel::clockText() const
{
    return zv::hms::text(beginTime());
}

void XbyxPanel::showThemes(const QVariant &themes)
{
    QList<XbyxTypeBtnItemRender *> buttons;
    for (const QJsonValue &value : themes.toJsonArray()) {
        const QJsonObject theme = value.toObject();
        buttons.append(new XbyxTypeBtnItemRender(BaseVO::toInt(theme.value(QStringLiteral("id"))),
                                                 BaseVO::toText(theme.value(QStringLiteral("title"))), this));
    }
    m_typeButtons.append(buttons);
}

// Replaces all the cards and the done/total label. A null list leaves no cards and the label
// "0/0".
void XbyxPanel::showTasks(const RecordList *tasks)
{
    zv::Lifetime::dropAll(m_taskCards.takeAll());
    QList<XbyxTaskItemRender *> cards;
    int done = 0;
    for (int i = 0; tasks && i < tasks->count(); ++i) {
        const auto task = tasks->itemAt<GameTaskVO>(i);
        if (!task)
            continue;
        // Entries that are not a GameTaskVO were skipped above and count on neither side: three
        // entries, one of them no task and one task with status 1, give "1/2".
        if (task->status() == 1)
            ++done;
        cards.append(new XbyxTaskItemRender(task, this));
    }
    m_taskCards.append(cards);
    setNum_lab(QString::number(done) + QLatin1Char('/') + QString::number(cards.size()));
}

// --- The clock -------------------------------------------------------------------

void XbyxPanel::startClock()
{
    // An id of zero or less means that no game is running: no timer is made and the clock keeps
    // its initial value.
    IM *im = IM::self();
    if (im->curXbyxBeginId() <= 0)
        return;
    const double now = static_cast<double>(zv::clock::now().toMSecsSinceEpoch());
    // Both times are in milliseconds and beginTime holds elapsed seconds, so a game begun 90000 ms
    // ago starts the clock at 90. From here on each tick adds one without reading the system time
    // again.
    setBeginTime((now - im->curXbyxBeginTime()) / 1000);
    m_timer = TickTimer::make(this);
    connect(m_timer, &TickTimer::tick, this, [this] {
        // A dropped panel counts no more while it waits for its deletion.
        if (zv::Lifetime::isDropped(this)) {
            m_timer->stop();
            setBeginTime(0);
            return;
        }
        setBeginTime(beginTime() + 1);
    });
    m_timer->start(TICK_MS);
}

// --- The information group ---------------------------------------------------------

bool XbyxPanel::effectPlaying() const
{
    return m_showEff->state() == QAbstractAnimation::Running || m_hideEff->state() == QAbstractAnimation::Running;
}

void XbyxPanel::infoPressHandler()
{
    // A press during a slide is ignored, so the two animations never drive infoX at once.
    if (effectPlaying())
        return;
    // Zero is the shown position, the end value of m_showEff; at any other position the group
    // slides in.
    if (infoX() == 0)
        m_hideEff->start();
    else
        m_showEff->start();
}

// --- The task detail ----------------------------------------------------------------

void XbyxPanel::closeDetail()
{
    // Clears the shared selection, after which beginHandler finds no task and sends nothing.
    IM::self()->setCurSelTaskVO(nullptr);
}

void XbyxPanel::beginHandler()
{
    IM *im = IM::self();
    // Without a user the visitor is sent to another menu, and this menu's name is stored first as
    // the one before the login. The task is not begun in this call.
    if (!im->userVO()) {
        im->setLoginPreMenuName(IM::Menu_xbyx);
        im->setCurMenuName(IM::Menu_xtgl);
        im->setCurMenuLev(2);
        return;
    }
    const auto task = im->curSelTaskVO();
    if (!task)
        return;
    BeginGameEvent begin(BeginGameEvent::BEGIN_GAME_EVENT, task->id());
    begin.dispatch();
}
