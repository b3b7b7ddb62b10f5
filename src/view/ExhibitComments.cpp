#include "view/ExhibitComments.h"

#include "controll/BusEvent.h"

#include <QVariantMap>

namespace ExhibitComments {

namespace {
Gateway *g_gateway = nullptr;
} // namespace

void setGateway(Gateway *gateway)
{
    g_gateway = gateway;
}

// Until the community's requests serve these types, the events go out with
// their fields as data, and nobody answers.
void list(int jpType, Handler<const Replies &> handler)
{
    if (g_gateway) {
        g_gateway->list(jpType, std::move(handler));
        return;
    }
    BusEvent request(GROUP_CONTENT_REPLY, QVariantMap{{QStringLiteral("isJp"), true}, {QStringLiteral("jpType"), jpType}});
    request.dispatch();
}

void publish(const Publish &comment, Handler<> handler)
{
    if (g_gateway) {
        g_gateway->publish(comment, std::move(handler));
        return;
    }
    BusEvent request(HDSQ_REPLY_EVENT, QVariantMap{{QStringLiteral("replyContent"), comment.replyContent},
                                                   {QStringLiteral("pics"), comment.pics},
                                                   {QStringLiteral("title"), comment.title},
                                                   {QStringLiteral("score"), 0},
                                                   {QStringLiteral("isJp"), true},
                                                   {QStringLiteral("jpType"), comment.jpType}});
    request.dispatch();
}

} // namespace ExhibitComments
