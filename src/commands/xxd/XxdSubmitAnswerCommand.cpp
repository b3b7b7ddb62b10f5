/*
 * Sends the answer to the selected question and, once it is accepted, brings score, time, entry
 * and question up to date. execute freezes the question, index, answer and time in members,
 * because selection and timer can change before the reply; succeed works from those copies. A set
 * shared by all instances holds the questions being submitted, from sending until the command is
 * destroyed.
 */
#include "commands/xxd/XxdSubmitAnswerCommand.h"

#include "controll/GlobalController.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/xxd/XxdQuestionVO.h"
#include "vo/xxd/XxdUsedTimeVO.h"

#include <QJsonDocument>
#include <QJsonObject>

// The keys are plain addresses. The command that adds one also holds the question by shared_ptr,
// so the address cannot be reused while it is listed.
QSet<const XxdQuestionVO *> XxdSubmitAnswerCommand::s_inFlight;

XxdSubmitAnswerCommand::~XxdSubmitAnswerCommand()
{
    // Set only in the command that made the entry. A refused duplicate also has m_question, and
    // must not remove the first command's mark.
    if (m_inFlight)
        s_inFlight.remove(m_question.get());
}

bool XxdSubmitAnswerCommand::isSuccessCode(const QJsonValue &code)
{
    // A missing code, null or a boolean is no success, whatever number it would convert to.
    if (!code.isDouble() && !code.isString())
        return false;
    const int value = envelopeCode(code);
    return value == 1 || value == -2;
}

void XxdSubmitAnswerCommand::execute(XxdSubmitAnswerEvent &event)
{
    IM *im = IM::self();
    const auto user = im->userVO();
    m_question = im->xxdCurSelQuestionVO();
    if (!user || !im->xxdCurSelQiPaoVO() || !m_question || s_inFlight.contains(m_question.get())) {
        finish();
        return;
    }
    m_inFlight = true;
    s_inFlight.insert(m_question.get());
    m_index = im->xxdCurSelQuestionIndex();
    m_answer = event.answer;
    // Read before the end event below, whose listeners run at once and could change the count.
    m_usedTime = im->xxdTimeCount();

    BusEvent end(GlobalController::XXD_TIME_END);
    end.dispatch();

    method = Method::Post;
    url = QStringLiteral("study/questions/") + QString::number(m_question->id()) + QStringLiteral("/submit");
    urlVar.set(QStringLiteral("answer"), m_answer);
    urlVar.set(QStringLiteral("userId"), user->uid());
    urlVar.set(QStringLiteral("usedTime"), m_usedTime);
    XxdCommand::execute(event);
}

void XxdSubmitAnswerCommand::loadComplete(const QByteArray &body)
{
    // Only the envelope's code is read, and -2 is a success as well.
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) {
        XxdCommand::loadComplete(body);
        return;
    }
    const QJsonObject envelope = doc.object();
    if (!isSuccessCode(envelope.value(QStringLiteral("code")))) {
        XxdCommand::loadComplete(body);
        return;
    }
    // Success does not pass through the base loadComplete, so this branch detaches and finishes by
    // itself.
    removeListener();
    succeed();
    finish();
}

void XxdSubmitAnswerCommand::succeed()
{
    IM *im = IM::self();
    const bool right = m_question->realanswer() == m_answer;
    // Only the shared count restarts; the time to book is the copy in m_usedTime.
    im->setXxdTimeCount(0);
    im->setXxdCurQuestionsUsedTime(saturatedAdd(im->xxdCurQuestionsUsedTime(), m_usedTime));
    im->setXxdCurSelQuestionRealAnswer(m_question->realanswer());
    if (right)
        im->setXxdCurQuestionsScore(saturatedAdd(im->xxdCurQuestionsScore(), RIGHT_SCORE));
    if (const auto list = im->xxdCurQuestionsUsedTimeList()) {
        for (int i = 0; i < list->count(); ++i) {
            const auto entry = list->itemAt<XxdUsedTimeVO>(i);
            if (!entry || entry->id() != m_question->id())
                continue;
            // The time is stored for a wrong answer too, while the score is then left alone.
            entry->setUsedTime(m_usedTime);
            if (right)
                entry->setScore(RIGHT_SCORE);
            list->replaceAt(i, entry);
            break;
        }
    }
    m_question->setIsFinished(1);
    if (const auto questions = im->xxdQuestionsArr()) {
        // Back at its index, when the list there still holds it.
        if (questions->at(m_index).get() == m_question.get())
            questions->replaceAt(m_index, m_question);
    }
    // Sent last, so listeners find sums, entry and question already updated.
    XxdSubmitAnswerEvent over(XxdSubmitAnswerEvent::XXD_SUBMIT_ANSWER_OVER_EVENT, m_answer);
    over.dispatch();
}
