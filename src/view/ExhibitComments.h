#pragma once

#include "controll/Handler.h"
#include "controll/event/hdsq/GroupContentReplyEvent.h"

#include <QString>

// The exhibit views' way to the community's reply-list and publish requests
// (GroupContentReplyEvent and HdsqReplyEvent with the exhibit flag set).
// Both views go through here, so that the comment requests meet the
// community in one place. jpType: 1 a featured exhibit, 22 a specimen or
// portrait (both addressed by curSelJpListVO's eid), 0 a look-and-learn
// station (addressed by curSelBackReplyId). The answers reach the handlers,
// bound to the view.
namespace ExhibitComments {

using Replies = GroupContentReplyEvent::Replies;

struct Publish
{
    QString replyContent;
    QString pics;
    QString title;
    int jpType = 1;
};

void list(int jpType, Handler<Replies> handler);
// done runs on success; settled once the request has ended either way.
void publish(const Publish &comment, Handler<> done, Handler<> settled);

} // namespace ExhibitComments
