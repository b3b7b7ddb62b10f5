#pragma once

#include "commands/jp/JpListCommand.h"

// The exhibits of the open featured group: GET
// exhibits/exhibitGroup/<jpVO id>/exhibitList. Without a group header
// nothing is sent.
class GetJPGroupListCommand : public JpListCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
