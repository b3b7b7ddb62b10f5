/*
 * Sends the user's text as a new post, as a reply to the open post or as a comment on an exhibit.
 * execute adds what all of them share, the user and the pictures, while route picks the url and
 * the names of the text fields. The branches of route depend on their order: exhibit comments
 * first, then takingphoto posts, then new posts, and replies last. route returns false when the
 * selection offers no target, and then nothing is sent.
 */
#include "commands/hdsq/HdsqReplyCommand.h"

#include "tools/InstanceManager.h"
#include "tools/UriCodec.h"
#include "vo/JpListVO.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGroupVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

void HdsqReplyCommand::execute(HdsqReplyEvent &event)
{
    settleWith(event.settled);
    const std::shared_ptr<UserVO> user = bindToUser();
    if (!user || !route(event)) {
        finish();
        return;
    }
    m_handler = event.handlerFun;
    method = Method::Post;
    preUrl = APP_PREFIX;
    urlVar.set(QStringLiteral("userId"), user->uid());
    urlVar.set(QStringLiteral("pics"), event.pics);
    ServiceCommand::execute(event);
}

bool HdsqReplyCommand::route(const HdsqReplyEvent &event)
{
    IM *im = IM::self();
    // GroupContentReplyCommand decodes each reply text once, so the text has to be encoded exactly
    // once here, or it would be shown altered.
    const QString text = zv::UriCodec::encodeURI(event.replyContent);
    const QString title = zv::UriCodec::encodeURI(event.title);
    const auto post = im->curSelGroupContentVO();
    const int section = im->curHdsqMenuName();
    if (event.isJp) {
        int exhibit = im->curSelBackReplyId();
        // These are the kinds of featuredKind in GroupContentReplyCommand, so a comment goes to
        // the same exhibit whose comments are listed.
        if (event.jpType == 1 || event.jpType == 22) {
            const auto selected = im->curSelJpListVO();
            if (!selected)
                return false;
            exhibit = selected->eid();
        }
        url = QStringLiteral("sharing/exhibit/%1/comment").arg(exhibit);
        urlVar.set(QStringLiteral("type"), event.jpType);
        urlVar.set(QStringLiteral("content"), text);
        return true;
    }
    // isSuiShouPai leads here even while a post is open. Section 3 does so only without one,
    // because with an open post the text is a reply and is handled further down.
    if (event.isSuiShouPai || (!post && section == 3)) {
        url = QStringLiteral("complain/takingphoto/post");
        urlVar.set(QStringLiteral("postContent"), text);
        urlVar.set(QStringLiteral("title"), title);
        return true;
    }
    if (!post) {
        switch (section) {
        case 0: {
            const auto group = im->curSelGroupVO();
            if (!group)
                return false;
            url = QStringLiteral("community/interestgroup/%1/post").arg(group->id());
            break;
        }
        case 1:
            url = QStringLiteral("community/activityparty/post");
            break;
        case 2:
            url = QStringLiteral("community/specialist/post");
            // -1 is the id of the placeholder in the expert list: no expert is chosen, and the
            // field is left out.
            if (event.specia != -1)
                urlVar.set(QStringLiteral("specialists"), event.specia);
            break;
        default:
            return false;
        }
        urlVar.set(QStringLiteral("postContent"), text);
        urlVar.set(QStringLiteral("title"), title);
        return true;
    }
    // A post is open from here on, so the text becomes a reply to it.
    const int id = post->id();
    switch (section) {
    case 0:
        url = QStringLiteral("community/interestgroup/%1/reply").arg(id);
        break;
    case 1:
        url = QStringLiteral("community/activityparty/%1/reply").arg(id);
        break;
    case 2:
        url = QStringLiteral("community/specialist/%1/reply").arg(id);
        break;
    case 3:
        if (im->curSelTcSrcType() == 4) {
            url = QStringLiteral("complain/takingphoto/%1/reply").arg(id);
            break;
        }
        if (im->curSelTcSrcType() == 5) {
            url = QStringLiteral("sharing/exhibit/%1/comment").arg(post->entityId());
            // The comment url gets the text as content. The replyContent set after the switch goes
            // along with it.
            urlVar.set(QStringLiteral("content"), text);
            urlVar.set(QStringLiteral("type"), post->entityType());
            break;
        }
        return false;
    default:
        return false;
    }
    urlVar.set(QStringLiteral("replyContent"), text);
    return true;
}

void HdsqReplyCommand::loadCompleteHandler(const QJsonValue &)
{
    m_handler();
}
