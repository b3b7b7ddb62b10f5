/*
 * Asks the server to close the open sheet, then clears the selected question and announces the
 * question list again.
 */
#include "commands/xxd/XxdAllQuestionsFinishedCommand.h"

#include "controll/GlobalController.h"
#include "tools/InstanceManager.h"
#include "vo/xxd/XxdQuestionVO.h"

void XxdAllQuestionsFinishedCommand::execute(BusEvent &event)
{
    if (!forOpenSheet(QStringLiteral("/finished"))) {
        finish();
        return;
    }
    XxdCommand::execute(event);
}

void XxdAllQuestionsFinishedCommand::loadCompleteHandler(const QJsonValue &)
{
    // Cleared before the event, because dispatch is synchronous and its listeners must already
    // find no question selected.
    IM::self()->setXxdCurSelQuestionVO(nullptr);
    BusEvent again(GlobalController::XXD_GET_QUESTIONS_LIST_OK);
    again.dispatch();
}
