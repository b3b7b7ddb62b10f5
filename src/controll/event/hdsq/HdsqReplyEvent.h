#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

// Publishes a text with its pictures: an exhibit comment (isJp), a quick
// photo post (isSuiShouPai), a reply to the open post, or a new post of the
// current section. The handler runs on success.
class HdsqReplyEvent : public BusEvent
{
public:
    static inline const QString HDSQ_REPLY_EVENT = QStringLiteral("hdsqReplyEvent");

    HdsqReplyEvent(QString text, QString pictures, Handler<> done, QString postTitle, int subjectKey, int postScore,
                   int expert, bool quickPhoto = false, bool exhibit = false, int kind = 1)
        : BusEvent(HDSQ_REPLY_EVENT), replyContent(std::move(text)), pics(std::move(pictures)),
          handlerFun(std::move(done)), title(std::move(postTitle)), xueKeKey(subjectKey), score(postScore),
          specia(expert), isSuiShouPai(quickPhoto), isJp(exhibit), jpType(kind)
    {
    }

    // A publish that carries the subject and expert chosen in the
    // community's post form (none: -1 each).
    static HdsqReplyEvent withChosenSubject(QString text, QString pictures, Handler<> done, QString postTitle,
                                            int postScore, bool quickPhoto = false, bool exhibit = false,
                                            int kind = 1);

    QString replyContent;
    QString pics;
    Handler<> handlerFun;
    QString title;
    // Carried, never sent.
    int xueKeKey;
    int score;
    // The chosen expert; -1 none.
    int specia;
    bool isSuiShouPai;
    bool isJp;
    int jpType;
    // Runs once the request has ended, whether it succeeded or not.
    Handler<> settled;
};
