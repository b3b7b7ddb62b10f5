#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/GetCglxLineEvent.h"

// The routes menu's route lists: the recommended routes ("getAllLine") and
// the most praised route ("getPariseLine"), answered on the bus with
// "getAllLineOK" and "getPariseLineOK".
class GetCglxLineCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    // Title of the route that the most praised stops make.
    static inline const QString PARISE_LINE_TITLE = QStringLiteral("最热门参观路线");

    // The recommended routes of a reply: one per route object, in order.
    static GetCglxLineEvent::Lines recommendedLines(const QJsonValue &result);
    // The most praised route: id 0, PARISE_LINE_TITLE and the reply's stops.
    static std::shared_ptr<CglxLineVO> praisedLine(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    QString m_type;
};
