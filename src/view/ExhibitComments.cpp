#include "view/ExhibitComments.h"

#include "controll/event/hdsq/HdsqReplyEvent.h"

namespace ExhibitComments {

void list(int jpType, Handler<Replies> handler)
{
    GroupContentReplyEvent request(std::move(handler), true, jpType);
    request.dispatch();
}

void publish(const Publish &comment, Handler<> done, Handler<> settled)
{
    // The post-only fields carry the community's current choices; a comment
    // does not send them, and scores 0.
    HdsqReplyEvent request = HdsqReplyEvent::withChosenSubject(comment.replyContent, comment.pics, std::move(done),
                                                               comment.title, 0, false, true, comment.jpType);
    request.settled = std::move(settled);
    request.dispatch();
}

} // namespace ExhibitComments
