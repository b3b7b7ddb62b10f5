#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/hdsq/HdsqReplyEvent.h"

// Publishes by the first rule that matches: an exhibit comment, a photo
// post (the quick one, or a new post of the photo section), a new post of
// the current section, or a reply to the open post. Free texts are
// URI-encoded before the form encoding; pics, type, specialists and userId
// are form-encoded only.
class HdsqReplyCommand : public CommandFor<HdsqReplyEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(HdsqReplyEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    // The path and the text variables of a publish; false when nothing
    // it needs (exhibit, group, post) is there.
    bool route(const HdsqReplyEvent &event);

    Handler<> m_handler;
};
