#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/GetPointInfosEvent.h"

#include <memory>

class PointVO;

// Asks for a point's detail and answers with "getPointInfosComplete", which
// carries the same point and the detail read from the reply's result. The
// path depends on the point's type ("getPointInfos") or is the specimen page
// ("getYhssSearchBack"); every segment is built from the point's integers.
class GetPointInfosCommand : public CommandFor<GetPointInfosEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(GetPointInfosEvent &event) override;

    // The prefix and path of a detail request for the point, as sent.
    struct Address
    {
        QString prefix;
        QString path;
    };
    static Address addressFor(const QString &type, const PointVO &point);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    std::shared_ptr<PointVO> m_point;
};
