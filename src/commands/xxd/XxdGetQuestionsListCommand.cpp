/*
 * Loads the open sheet's questions and publishes them as one new list. The reply is parsed
 * completely by questionsOf, which nests an option list in each question, before the shared list
 * is replaced and the event sent.
 */
#include "commands/xxd/XxdGetQuestionsListCommand.h"

#include "controll/GlobalController.h"
#include "tools/InstanceManager.h"
#include "vo/RecordList.h"
#include "vo/xxd/XxdAnswerVO.h"
#include "vo/xxd/XxdQuestionVO.h"

#include <QJsonObject>

void XxdGetQuestionsListCommand::execute(BusEvent &event)
{
    if (!forOpenSheet(QStringLiteral("/questions"))) {
        finish();
        return;
    }
    XxdCommand::execute(event);
}

std::vector<std::shared_ptr<XxdQuestionVO>> XxdGetQuestionsListCommand::questionsOf(const QJsonValue &result)
{
    std::vector<std::shared_ptr<XxdQuestionVO>> questions;
    for (const QJsonObject &row : objectsOf(result.toObject().value(QStringLiteral("questions")), MAX_QUESTIONS)) {
        auto question = zv::makeRecord<XxdQuestionVO>();
        question->copyValue(row);
        auto options = RecordList::make();
        for (const QJsonObject &option : objectsOf(row.value(QStringLiteral("answers")), MAX_OPTIONS)) {
            auto answer = zv::makeRecord<XxdAnswerVO>();
            answer->copyValue(option);
            options->append(answer);
        }
        // Set even when "answers" is missing or not an array; the question then has an empty
        // option list.
        question->setAnswersList(options);
        questions.push_back(std::move(question));
    }
    return questions;
}

void XxdGetQuestionsListCommand::loadCompleteHandler(const QJsonValue &result)
{
    // The list must be in place before the event, since listeners run inside dispatch and would
    // otherwise read the previous questions.
    IM::self()->setXxdQuestionsArr(RecordList::of(questionsOf(result)));
    BusEvent done(GlobalController::XXD_GET_QUESTIONS_LIST_OK);
    done.dispatch();
}
