/*
 * Reopens a question from its time cell. The tap searches the question list in the shared IM
 * instance for the record's id, then publishes the question, its right answer and its index there.
 */
#include "view/itemRender/xxd/XxdUserTimeItemRender.h"

#include "controll/Lifetime.h"
#include "tools/InstanceManager.h"
#include "vo/RecordList.h"
#include "vo/xxd/XxdQuestionVO.h"

XxdUserTimeItemRender::XxdUserTimeItemRender(std::shared_ptr<XxdUsedTimeVO> record, QObject *parent)
    : QObject(parent), m_record(std::move(record))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void XxdUserTimeItemRender::tap()
{
    IM *im = IM::self();
    const auto questions = im->xxdQuestionsArr();
    if (!m_record || !im->xxdSeeAnswer() || !questions || zv::Lifetime::isDropped(this))
        return;
    for (int i = 0; i < questions->count(); ++i) {
        const auto question = questions->itemAt<XxdQuestionVO>(i);
        // Matching by id means the cells need not follow the list's order. Null items are passed
        // over, and an id that isn't found changes nothing.
        if (!question || question->id() != m_record->id())
            continue;
        im->setXxdCurSelQuestionVO(question);
        im->setXxdCurSelQuestionRealAnswer(question->realanswer());
        im->setXxdCurSelQuestionIndex(i);
        return;
    }
}
