#include "view/menuView/XxdPanel.h"

#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/xxd/XxdSubmitAnswerEvent.h"
#include "tools/InstanceManager.h"
#include "view/Carousel.h"
#include "view/TickTimer.h"
#include "view/itemRender/xxd/XxdAnswerItemRender.h"
#include "view/itemRender/xxd/XxdPinTuItemRender.h"
#include "view/itemRender/xxd/XxdQiPaoItemRender.h"
#include "view/itemRender/xxd/XxdRankItemRend.h"
#include "view/itemRender/xxd/XxdUserTimeItemRender.h"
#include "vo/RecordList.h"
#include "vo/xxd/XxdAnswerVO.h"
#include "vo/xxd/XxdQiPaoVO.h"
#include "vo/xxd/XxdQuestionVO.h"
#include "vo/xxd/XxdRankVO.h"
#include "vo/xxd/XxdUsedTimeVO.h"

namespace {

std::shared_ptr<XxdQuestionVO> questionAt(const RecordList *list, int index)
{
    return list ? list->itemAt<XxdQuestionVO>(index) : nullptr;
}

bool allFinished(const RecordList *list)
{
    const int n = list ? list->count() : 0;
    for (int i = 0; i < n; ++i)
        if (const auto q = questionAt(list, i); q && q->isFinished() == 0)
            return false;
    return true;
}

// The first open question from index from to the end, or -1.
int firstOpen(const RecordList *list, int from)
{
    const int n = list ? list->count() : 0;
    for (int i = std::max(from, 0); i < n; ++i)
        if (const auto q = questionAt(list, i); q && q->isFinished() == 0)
            return i;
    return -1;
}

} // namespace

XxdPanel::XxdPanel(QObject *parent)
    : MenuPanel(parent), m_carousel(new Carousel(QSizeF(RING_WIDTH, RING_HEIGHT), this))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    IM *im = IM::self();
    EventBus &bus = EventBus::instance();
    bus.listen(GlobalController::XXD_GET_STUDY_LIST_OK, this, [this](BusEvent &) { fillRing(); });
    bus.listen(GlobalController::XXD_GET_QUESTIONS_LIST_OK, this, [this](BusEvent &) { showSheet(); });
    bus.listenAs<XxdSubmitAnswerEvent>(XxdSubmitAnswerEvent::XXD_SUBMIT_ANSWER_OVER_EVENT, this,
                                       [this](XxdSubmitAnswerEvent &event) { showResult(event.answer); });
    bus.listen(GlobalController::XXD_TIME_BEGIN, this, [this](BusEvent &) { timeBegin(); });
    bus.listen(GlobalController::XXD_TIME_END, this, [this](BusEvent &) { timeEnd(); });

    // The notice closes once the right answer is cleared.
    connect(im, &IM::xxdCurSelQuestionRealAnswerChanged, this, [this] {
        if (IM::self()->xxdCurSelQuestionRealAnswer().isEmpty())
            setAnswerShown(false);
    });
    connect(im, &IM::xxdCurSelQuestionVOChanged, this, &XxdPanel::rebuildOptions);
    connect(im, &IM::xxdCurQuestionsUsedTimeListChanged, this, &XxdPanel::rebuildTimeCells);
    connect(im, &IM::xxdRankListChanged, this, &XxdPanel::rebuildRankRows);

    BusEvent request(GlobalController::XXD_GET_STUDY_LIST);
    request.dispatch();

    QList<XxdPinTuItemRender *> pieces;
    for (int i = 0; i < PIECE_COUNT; ++i)
        pieces.append(new XxdPinTuItemRender(i + 1, PIECE_PLACES[i].x, PIECE_PLACES[i].y, this));
    m_pieces.append(pieces);

    rebuildOptions();
    rebuildTimeCells();
    rebuildRankRows();
}

XxdPanel::~XxdPanel()
{
    if (m_timer)
        m_timer->stop();
}

// --- The ring ----------------------------------------------------------------

void XxdPanel::fillRing()
{
    const auto sheets = IM::self()->xxdStudyArr();
    const int n = sheets ? sheets->count() : 0;
    if (m_bubbles.isEmpty()) {
        QList<XxdQiPaoItemRender *> bubbles;
        for (int i = 0; i < n; ++i) {
            auto *bubble = new XxdQiPaoItemRender(m_carousel, this);
            bubble->setQvo(sheets->itemAt<XxdQiPaoVO>(i));
            m_carousel->addChild(bubble, XxdQiPaoItemRender::SIZE, XxdQiPaoItemRender::OPEN_AREA,
                                 [bubble](bool inOpenArea) { bubble->tapped(inOpenArea); });
            bubbles.append(bubble);
        }
        m_bubbles.append(bubbles);
        if (!bubbles.isEmpty())
            m_carousel->setSelectedChild(bubbles.first());
        return;
    }
    // A later list only updates the bubbles' records by id.
    for (int i = 0; i < n; ++i) {
        const auto sheet = sheets->itemAt<XxdQiPaoVO>(i);
        if (!sheet)
            continue;
        for (XxdQiPaoItemRender *bubble : m_bubbles.items()) {
            if (bubble && bubble->qvo() && bubble->qvo()->id() == sheet->id()) {
                bubble->setQvo(sheet);
                break;
            }
        }
    }
}

// --- The sheet -----------------------------------------------------------------

void XxdPanel::showSheet()
{
    const auto questions = IM::self()->xxdQuestionsArr();
    setAllShown(true);
    const QList<XxdPinTuItemRender *> pieces = m_pieces.items();
    for (int i = 0; i < pieces.size(); ++i)
        pieces[i]->setPVO(questionAt(questions.get(), i));
    setRankImgShown(allFinished(questions.get()));
    BusEvent request(GlobalController::XXD_GET_USERD_TIME_LIST);
    request.dispatch();
}

void XxdPanel::rebuildOptions()
{
    zv::Lifetime::dropAll(m_options.takeAll());
    const auto question = IM::self()->xxdCurSelQuestionVO();
    const auto list = question ? question->answersList() : nullptr;
    QList<XxdAnswerItemRender *> rows;
    for (int i = 0; list && i < list->count(); ++i)
        if (const auto option = list->itemAt<XxdAnswerVO>(i))
            rows.append(new XxdAnswerItemRender(option, this));
    m_options.append(rows);
}

void XxdPanel::rebuildTimeCells()
{
    zv::Lifetime::dropAll(m_timeCells.takeAll());
    const auto list = IM::self()->xxdCurQuestionsUsedTimeList();
    QList<XxdUserTimeItemRender *> cells;
    for (int i = 0; list && i < list->count(); ++i)
        if (const auto entry = list->itemAt<XxdUsedTimeVO>(i))
            cells.append(new XxdUserTimeItemRender(entry, this));
    m_timeCells.append(cells);
}

void XxdPanel::rebuildRankRows()
{
    zv::Lifetime::dropAll(m_rankRows.takeAll());
    const auto list = IM::self()->xxdRankList();
    QList<XxdRankItemRend *> rows;
    for (int i = 0; list && i < list->count(); ++i)
        if (const auto row = list->itemAt<XxdRankVO>(i))
            rows.append(new XxdRankItemRend(row, this));
    m_rankRows.append(rows);
}

// --- The answer timer ------------------------------------------------------------

void XxdPanel::timeBegin()
{
    if (!m_timer) {
        m_timer = TickTimer::make(this);
        connect(m_timer, &TickTimer::tick, this, [this] {
            // A dropped panel counts no more while it waits for its deletion.
            if (zv::Lifetime::isDropped(this)) {
                m_timer->stop();
                return;
            }
            IM::self()->setXxdTimeCount(IM::self()->xxdTimeCount() + 1);
        });
    }
    IM::self()->setXxdTimeCount(0);
    m_timer->start(TICK_MS);
}

void XxdPanel::timeEnd()
{
    if (m_timer)
        m_timer->stop();
}

// --- Answers ---------------------------------------------------------------------

void XxdPanel::showResult(const QString &answer)
{
    IM *im = IM::self();
    setOkShown(false);
    setFailShown(false);
    setFail_lab(FAIL_LAB);
    setAnswerAlertBtn_lab(FINISH);
    const bool right = im->xxdCurSelQuestionRealAnswer() == answer;
    setOkShown(right);
    setFailShown(!right);
    if (firstOpen(im->xxdQuestionsArr().get(), 0) >= 0)
        setAnswerAlertBtn_lab(NEXT);
    if (!im->xxdSeeAnswer())
        setAnswerShown(true);
}

void XxdPanel::answerAlertBtnHandler()
{
    IM *im = IM::self();
    im->setXxdCurSelQuestionRealAnswer(QString());
    if (answerAlertBtn_lab() == FINISH) {
        BusEvent finish(GlobalController::XXD_ALL_QUESTIONS_FINISHED);
        finish.dispatch();
        return;
    }
    const auto questions = im->xxdQuestionsArr();
    const int last = questions ? questions->count() - 1 : -1;
    int next = -1;
    if (im->xxdCurSelQuestionIndex() < last)
        next = firstOpen(questions.get(), im->xxdCurSelQuestionIndex() + 1);
    if (next < 0)
        next = firstOpen(questions.get(), 0);
    if (next >= 0) {
        im->setXxdCurSelQuestionVO(questionAt(questions.get(), next));
        im->setXxdCurSelQuestionIndex(next);
    }
    BusEvent begin(GlobalController::XXD_TIME_BEGIN);
    begin.dispatch();
}

// --- Rankings and the review -------------------------------------------------------

void XxdPanel::showRank()
{
    setRankShown(true);
    seeRank(0);
}

void XxdPanel::seeRank(int kind)
{
    IM::self()->setXxdSeeRankType(kind);
    BusEvent request(GlobalController::XXD_GET_RANK_LSIT);
    request.dispatch();
}

void XxdPanel::seeAnswer()
{
    IM *im = IM::self();
    const auto first = questionAt(im->xxdQuestionsArr().get(), 0);
    // A sheet without questions has nothing to review.
    if (!first)
        return;
    im->setXxdSeeAnswer(true);
    im->setXxdCurSelQuestionVO(first);
    im->setXxdCurSelQuestionIndex(0);
    im->setXxdCurSelQuestionRealAnswer(first->realanswer());
    setRankShown(false);
}

// --- The back step -----------------------------------------------------------------

bool XxdPanel::stepBack()
{
    IM *im = IM::self();
    setAnswerShown(false);
    if (im->xxdSeeAnswer()) {
        im->setXxdCurSelQuestionRealAnswer(QString());
        im->setXxdSeeAnswer(false);
        im->setXxdCurSelQuestionVO(nullptr);
        setRankShown(true);
        return true;
    }
    if (rankShown()) {
        setRankShown(false);
        return true;
    }
    if (im->xxdCurSelQuestionVO()) {
        im->setXxdCurSelQuestionVO(nullptr);
        return true;
    }
    if (allShown()) {
        setAllShown(false);
        return true;
    }
    return false;
}
