#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/PraiseEvent.h"

// Praises a point: POST pointinfos/<id>/praise. The answer is the new count,
// which replaces the praise of the point's record in mapPointDic (whichever
// floor it is on); an id that the dictionary does not hold is ignored.
class PraiseCommand : public CommandFor<PraiseEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(PraiseEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    int m_pointId = 0;
};
