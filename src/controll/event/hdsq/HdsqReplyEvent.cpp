/*
 * Builds a publish event from the caller's text and pictures together with the subject and expert
 * held in the shared IM object at the moment of the call.
 */
#include "controll/event/hdsq/HdsqReplyEvent.h"

#include "tools/InstanceManager.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/hdsq/HdsqZhuanJiaVO.h"

HdsqReplyEvent HdsqReplyEvent::withChosenSubject(QString text, QString pictures, Handler<> done, QString postTitle,
                                                 int postScore, bool quickPhoto, bool exhibit, int kind)
{
    IM *im = IM::self();
    const auto subject = im->curPostSelSubjectVO();
    const auto expert = im->curPostSelZhuanJiaVO();
    // settled is not filled in here; a caller that needs it assigns it on the returned event.
    return HdsqReplyEvent(std::move(text), std::move(pictures), std::move(done), std::move(postTitle),
                          subject ? subject->key() : HdsqSubjectVO::NONE, postScore,
                          expert ? expert->id() : HdsqZhuanJiaVO::NONE, quickPhoto, exhibit, kind);
}
