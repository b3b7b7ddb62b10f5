/*
 * Links a jigsaw piece to the question list in the shared IM instance. A tap looks the question up
 * by the piece's number, makes it current and then dispatches XXD_TIME_BEGIN.
 */
#include "view/itemRender/xxd/XxdPinTuItemRender.h"

#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "tools/InstanceManager.h"
#include "vo/RecordList.h"

XxdPinTuItemRender::XxdPinTuItemRender(int num, double x, double y, QObject *parent)
    : QObject(parent), m_num(num), m_x(x), m_y(y),
      m_img(IM::picture(num % 2 ? QStringLiteral("xxdPinTu_0") : QStringLiteral("xxdPinTu_1")))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void XxdPinTuItemRender::tap()
{
    if (!pVO() || zv::Lifetime::isDropped(this))
        return;
    IM *im = IM::self();
    const auto questions = im->xxdQuestionsArr();
    // Pieces count from 1 and the list from 0, so piece 3 opens item 2.
    const auto question = questions ? questions->itemAt<XxdQuestionVO>(m_num - 1) : nullptr;
    if (!question)
        return;
    // Cleared before the question changes, so the previous right answer can't mark an option of
    // the new one.
    im->setXxdCurSelQuestionRealAnswer(QString());
    im->setXxdCurSelQuestionVO(question);
    im->setXxdCurSelQuestionIndex(m_num - 1);
    BusEvent begin(GlobalController::XXD_TIME_BEGIN);
    begin.dispatch();
}
