#pragma once

#include "controll/Handler.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// The exhibit views' way to the community's reply-list and publish requests
// ("GroupContentReplyEvent" and "hdsqReplyEvent", exhibit flag set). Both
// views go through here, so that the comment requests meet the community in
// one place. jpType: 1 a featured exhibit, 22 a specimen or portrait, 0 a
// look-and-learn station. The answers reach the handlers, bound to the view.
namespace ExhibitComments {

inline const QString GROUP_CONTENT_REPLY = QStringLiteral("GroupContentReplyEvent");
inline const QString HDSQ_REPLY_EVENT = QStringLiteral("hdsqReplyEvent");

using Replies = std::vector<std::shared_ptr<QObject>>;

struct Publish
{
    QString replyContent;
    QString pics;
    QString title;
    int jpType = 1;
};

void list(int jpType, Handler<const Replies &> handler);
void publish(const Publish &comment, Handler<> handler);

// What carries the two requests; tests put their own in place (null: the bus).
class Gateway
{
public:
    virtual ~Gateway() = default;
    virtual void list(int jpType, Handler<const Replies &> handler) = 0;
    virtual void publish(const Publish &comment, Handler<> handler) = 0;
};
void setGateway(Gateway *gateway);

} // namespace ExhibitComments
