#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/hdsq/GroupContentReplyEvent.h"

class HdsqGrupContentVO;

// The replies of the open post, by its section, or an exhibit's comments.
// They are sorted by isCorrect, highest first. For a post's replies the
// post's replyTotal becomes their number; when that post is no longer the
// open one by the time they arrive, the answer is dropped.
class GroupContentReplyCommand : public CommandFor<GroupContentReplyEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(GroupContentReplyEvent &event) override;

    static GroupContentReplyEvent::Replies repliesOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    Handler<GroupContentReplyEvent::Replies> m_handler;
    std::shared_ptr<HdsqGrupContentVO> m_post;
};

// The praise of the open post: its praiseNum goes up by 1 on success, when
// it is still the open post.
class HdsqContentZanCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    std::shared_ptr<HdsqGrupContentVO> m_post;
};
