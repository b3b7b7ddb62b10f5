#include "view/ExhibitComments.h"

#include "controll/event/hdsq/HdsqReplyEvent.h"
#include "tools/InstanceManager.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/hdsq/HdsqZhuanJiaVO.h"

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
    IM *im = IM::self();
    const auto subject = im->curPostSelSubjectVO();
    const auto expert = im->curPostSelZhuanJiaVO();
    HdsqReplyEvent request(comment.replyContent, comment.pics, std::move(done), comment.title,
                           subject ? subject->key() : HdsqSubjectVO::NONE, 0,
                           expert ? expert->id() : HdsqZhuanJiaVO::NONE, false, true, comment.jpType);
    request.settled = std::move(settled);
    request.dispatch();
}

} // namespace ExhibitComments
