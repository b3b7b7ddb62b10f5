/*
 * Loads the replies to a post or the comments on an exhibit, and sends a praise for the open post.
 * The reply request takes its url from the event and the shared selection, where curHdsqMenuName
 * gives the section; repliesOf then decodes and orders the rows. Both commands keep the post they
 * were sent for in m_post and compare it with the open one when the answer comes, since the
 * selection may have moved on. Exhibit comments asked for through isJp leave m_post empty and skip
 * that comparison.
 */
#include "commands/hdsq/GroupContentReplyCommand.h"

#include "controll/event/hdsq/HdsqContentZanEvent.h"
#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "tools/UserCentre.h"
#include "vo/JpListVO.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGroupContentReplyVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

#include <QJsonObject>
#include <algorithm>

namespace {

// The kinds whose exhibit comes from curSelJpListVO and whose number is sent as the type. For
// other kinds the id is curSelBackReplyId and the type is 0.
bool featuredKind(int kind)
{
    return kind == 1 || kind == 22;
}

} // namespace

void GroupContentReplyCommand::execute(GroupContentReplyEvent &event)
{
    IM *im = IM::self();
    m_handler = event.handlerFun;
    preUrl = APP_PREFIX;
    if (event.isJp) {
        if (featuredKind(event.jpType)) {
            const auto exhibit = im->curSelJpListVO();
            if (!exhibit) {
                finish();
                return;
            }
            url = QStringLiteral("sharing/exhibit/%1/comment").arg(exhibit->eid());
            urlVar.set(QStringLiteral("type"), event.jpType);
        } else {
            url = QStringLiteral("sharing/exhibit/%1/comment").arg(im->curSelBackReplyId());
            urlVar.set(QStringLiteral("type"), 0);
        }
    } else {
        m_post = im->curSelGroupContentVO();
        if (!m_post) {
            finish();
            return;
        }
        const int id = m_post->id();
        switch (im->curHdsqMenuName()) {
        case 0:
            url = QStringLiteral("community/interestgroup/%1/replys").arg(id);
            break;
        case 1:
            url = QStringLiteral("community/activityparty/%1/replys").arg(id);
            break;
        case 2:
            url = QStringLiteral("community/specialist/%1/replys").arg(id);
            break;
        case 3:
            // Section 3 depends on the source type as well. 4 addresses the post by its own id, 5
            // addresses the entity behind it by entityId and entityType, and another value falls
            // through to the default, which sends nothing.
            if (im->curSelTcSrcType() == 4) {
                url = QStringLiteral("complain/takingphoto/%1/replys").arg(id);
                break;
            }
            if (im->curSelTcSrcType() == 5) {
                url = QStringLiteral("sharing/exhibit/%1/comment").arg(m_post->entityId());
                urlVar.set(QStringLiteral("type"), m_post->entityType());
                break;
            }
            [[fallthrough]];
        default:
            finish();
            return;
        }
    }
    // One page is requested and no further one follows. The replyTotal set later is the number of
    // rows received, so it counts this page alone.
    urlVar.set(QStringLiteral("currentpage"), 1);
    urlVar.set(QStringLiteral("pagesize"), 300);
    ServiceCommand::execute(event);
}

GroupContentReplyEvent::Replies GroupContentReplyCommand::repliesOf(const QJsonValue &result)
{
    GroupContentReplyEvent::Replies replies;
    for (const QJsonValue &row : zv::userCentre::rowsOf(result.toObject().value(QStringLiteral("data")))) {
        auto reply = zv::makeRecord<HdsqGroupContentReplyVO>();
        reply->copyValue(row.toObject());
        // The text and the replier's nickname come back as they were sent:
        // URI-encoded once.
        if (!reply->replyContent().isNull())
            reply->setReplyContent(zv::UriCodec::decodeURI(reply->replyContent()));
        if (!reply->userName().isNull())
            reply->setUserName(zv::UriCodec::decodeURI(reply->userName()));
        replies.append(reply);
    }
    // The sort is stable, so replies with equal isCorrect keep the order of the reply: A, B, C
    // with 0, 1, 0 become B, A, C.
    std::stable_sort(replies.begin(), replies.end(),
                     [](const auto &a, const auto &b) { return a->isCorrect() > b->isCorrect(); });
    return replies;
}

void GroupContentReplyCommand::loadCompleteHandler(const QJsonValue &result)
{
    const GroupContentReplyEvent::Replies replies = repliesOf(result);
    if (m_post) {
        // Meant for the post open when asked: another one open now gets nothing.
        if (IM::self()->curSelGroupContentVO() != m_post)
            return;
        m_post->setReplyTotal(int(replies.size()));
    }
    m_handler(replies);
}

void HdsqContentZanCommand::execute(BusEvent &event)
{
    // An event of another type is still carried out, just without a settled callback.
    if (auto *typed = dynamic_cast<HdsqContentZanEvent *>(&event))
        settleWith(typed->settled);
    const std::shared_ptr<UserVO> user = bindToUser();
    m_post = IM::self()->curSelGroupContentVO();
    if (!user || !m_post) {
        finish();
        return;
    }
    method = Method::Post;
    preUrl = APP_PREFIX;
    url = QStringLiteral("community/praise");
    urlVar.set(QStringLiteral("userId"), user->uid());
    urlVar.set(QStringLiteral("type"), m_post->type());
    urlVar.set(QStringLiteral("postId"), m_post->id());
    ServiceCommand::execute(event);
}

void HdsqContentZanCommand::loadCompleteHandler(const QJsonValue &)
{
    // The new number is counted here and not read from the reply: 4 becomes 5, whatever others
    // have praised meanwhile.
    if (IM::self()->curSelGroupContentVO() == m_post)
        m_post->setPraiseNum(m_post->praiseNum() + 1);
}
