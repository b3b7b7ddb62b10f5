/*
 * Fetches one page of community posts, or of interest groups, for the event's handler. execute
 * picks the url from the event type, the title and the open group, and notes in m_groups which
 * kind of record the reply will hold, because recordsOf needs that to build the right class. The
 * shared xtgl_hdsqId carries a wish to open one post: loadCompleteHandler looks for it in the
 * page, and the success and error handlers both clear it.
 */
#include "commands/hdsq/GetGroupContentListCommand.h"

#include "commands/hdsq/GetGroupListCommand.h"
#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "vo/hdsq/HdsqGroupVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

#include <QJsonObject>

void GetGroupContentListCommand::execute(GetGroupContentListEvent &event)
{
    using E = GetGroupContentListEvent;
    m_handler = event.handlerFun;
    preUrl = APP_PREFIX;
    const bool titled = !event.title.isEmpty();
    if (event.type == E::GET_HDSQ_GROUP_CONTENT_LIST_EVENT) {
        const auto group = IM::self()->curSelGroupVO();
        // A title wins over the open group. With group 7 open, a search goes to
        // community/interestgroup/posts, while an empty title gives
        // community/interestgroup/7/posts.
        if (titled)
            url = QStringLiteral("community/interestgroup/posts");
        else if (group)
            url = QStringLiteral("community/interestgroup/%1/posts").arg(group->id());
        else {
            url = GetGroupListCommand::GROUPS_PATH;
            m_groups = true;
        }
    } else if (event.type == E::GET_HDSQ_HUO_DONG_PAI_CONTENT_LIST_EVENT) {
        url = QStringLiteral("community/activityparty/posts");
    } else if (event.type == E::GET_ZHUAN_JIA_POSTS_EVENT || event.type == E::GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT) {
        const bool experts = event.type == E::GET_ZHUAN_JIA_POSTS_EVENT;
        url = experts ? QStringLiteral("community/specialist/posts") : QStringLiteral("community/complain/posts");
        urlVar.set(QStringLiteral("type"), event.pType);
        // A subject of -1 sends no filter. Another value travels as subjectkey for the experts and
        // as sourcetype for the other section.
        if (event.subject != -1)
            urlVar.set(experts ? QStringLiteral("subjectkey") : QStringLiteral("sourcetype"), event.subject);
    } else {
        finish();
        return;
    }
    urlVar.set(QStringLiteral("pagesize"), event.pageSize);
    urlVar.set(QStringLiteral("currentpage"), event.curPageNum);
    // The search text goes through the form encoding only.
    if (titled)
        urlVar.set(QStringLiteral("title"), event.title);
    ServiceCommand::execute(event);
}

GetGroupContentListEvent::Records GetGroupContentListCommand::recordsOf(const QJsonValue &result, bool groups)
{
    GetGroupContentListEvent::Records records;
    for (const QJsonValue &row : zv::userCentre::rowsOf(result.toObject().value(QStringLiteral("data")))) {
        if (groups) {
            auto group = zv::makeRecord<HdsqGroupVO>();
            group->copyValue(row.toObject());
            records.append(group);
        } else {
            auto post = zv::makeRecord<HdsqGrupContentVO>();
            post->copyValue(row.toObject());
            records.append(post);
        }
    }
    return records;
}

void GetGroupContentListCommand::loadCompleteHandler(const QJsonValue &result)
{
    IM *im = IM::self();
    const GetGroupContentListEvent::Records records = recordsOf(result, m_groups);
    const int wanted = im->xtgl_hdsqId();
    if (!m_groups && wanted != -1) {
        for (const auto &record : records) {
            // The cast is unchecked. It holds because m_groups is false here, and recordsOf then
            // made every record a HdsqGrupContentVO.
            auto post = std::static_pointer_cast<HdsqGrupContentVO>(record);
            if (post->id() == wanted) {
                im->setCurSelGroupContentVO(post);
                break;
            }
        }
    }
    // Runs after the wanted post is selected and before the wish is cleared, so the handler can
    // still read both.
    m_handler(records);
    im->setXtgl_hdsqId(-1);
}

void GetGroupContentListCommand::loadErrorHandler()
{
    // A refused list answers too: the wish to open a post ends with it.
    IM::self()->setXtgl_hdsqId(-1);
}
