#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/YhssEvents.h"

#include <memory>

// The specimen id of the exhibit whose card is open: GET "exhibits/<pointId
// of selPoint>". The reply's "sid" goes into the record that was asked
// about, even when another card has opened since.
class GetYhssSidCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    std::shared_ptr<SearchItemVO> m_point;
};

// The related exhibits: GET "exhibits/<pointId>/relationExhibits"; the rows
// and the point go to the event's handler. A reply without an array gives
// no rows.
class ShowYhssResultCommand : public CommandFor<ShowYhssResultEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(ShowYhssResultEvent &event) override;
    static SearchItemList rowsOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    std::shared_ptr<SearchItemVO> m_point;
    ShowYhssResultEvent::ResultHandler m_handler;
};

// Where an exhibit stands: GET "exhibits/<eid>/position". The reply's "id"
// becomes curShowTip and "changeFloorEvent" shows its "floorCode"; a floor
// that the map does not have moves nothing.
class GetYhssPointCommand : public CommandFor<GetYhssPointEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(GetYhssPointEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
