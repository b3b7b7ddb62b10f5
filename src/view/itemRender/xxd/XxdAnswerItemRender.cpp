/*
 * Ties an answer option to the question state in the shared IM instance. The known right answer
 * decides realShown, and a tap dispatches the option's number.
 */
#include "view/itemRender/xxd/XxdAnswerItemRender.h"

#include "controll/Lifetime.h"
#include "controll/event/xxd/XxdSubmitAnswerEvent.h"
#include "tools/InstanceManager.h"

XxdAnswerItemRender::XxdAnswerItemRender(std::shared_ptr<XxdAnswerVO> record, QObject *parent)
    : QObject(parent), m_record(std::move(record))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    connect(IM::self(), &IM::xxdCurSelQuestionRealAnswerChanged, this, &XxdAnswerItemRender::realShownChanged);
}

bool XxdAnswerItemRender::realShown() const
{
    const QString real = IM::self()->xxdCurSelQuestionRealAnswer();
    // An empty answer means none is known yet; without the isEmpty test, an option with an empty
    // number would match it.
    return m_record && !real.isEmpty() && real == m_record->number();
}

void XxdAnswerItemRender::tap()
{
    if (!m_record || IM::self()->xxdSeeAnswer() || zv::Lifetime::isDropped(this))
        return;
    XxdSubmitAnswerEvent submit(XxdSubmitAnswerEvent::XXD_SUBMIT_ANSWER_EVENT, m_record->number());
    submit.dispatch();
}
