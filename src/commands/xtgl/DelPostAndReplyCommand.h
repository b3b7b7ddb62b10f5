#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/xtgl/DelPostAndReplyEvent.h"

#include <memory>

class RecordList;

// Deletes one of the user's posts or comments, without confirmation. On
// success the record leaves the list it was shown in (xtglQuesList or
// xtglPinLunList), found by identity; when that list has been replaced
// meanwhile, nothing is removed.
class DelPostAndReplyCommand : public CommandFor<DelPostAndReplyEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(DelPostAndReplyEvent &event) override;

    // The path under the web prefix for the event type and the record.
    static QString pathOf(const QString &type, const HdsqGrupContentVO &record);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    bool m_post = true;
    std::shared_ptr<HdsqGrupContentVO> m_record;
    std::shared_ptr<RecordList> m_list;
};
