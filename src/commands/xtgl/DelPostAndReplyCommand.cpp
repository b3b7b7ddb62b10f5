/*
 * Builds a delete path from the event type and the record, sends it, and on success takes the
 * record out of its list. execute remembers both the record and the list in use at that moment,
 * and the reply handler relies on them.
 */
#include "commands/xtgl/DelPostAndReplyCommand.h"

#include "tools/InstanceManager.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

// Posts are addressed by id and comments by replyId: a type 3 record with id 12 and replyId 40
// gives specialistPost/12/delete or specialistReply/40/delete.
QString DelPostAndReplyCommand::pathOf(const QString &type, const HdsqGrupContentVO &record)
{
    const bool post = type == DelPostAndReplyEvent::DEL_XTGL_POST_EVENT;
    QString section;
    switch (record.type()) {
    case 1:
        section = QStringLiteral("interest");
        break;
    case 3:
        section = QStringLiteral("specialist");
        break;
    case 4:
        section = QStringLiteral("takingphoto");
        break;
    case 5:
        // Exhibits have comments, not posts.
        section = post ? QStringLiteral("activityparty") : QStringLiteral("exhibit");
        break;
    default:
        section = QStringLiteral("activityparty");
        break;
    }
    return post ? QStringLiteral("%1Post/%2/delete").arg(section).arg(record.id())
                : QStringLiteral("%1Reply/%2/delete").arg(section).arg(record.replyId());
}

void DelPostAndReplyCommand::execute(DelPostAndReplyEvent &event)
{
    const std::shared_ptr<UserVO> user = bindToUser();
    if (!user || !event.delData) {
        finish();
        return;
    }
    IM *im = IM::self();
    m_post = event.type == DelPostAndReplyEvent::DEL_XTGL_POST_EVENT;
    m_record = event.delData;
    m_list = m_post ? im->xtglQuesList() : im->xtglPinLunList();
    preUrl = CC_PREFIX;
    url = pathOf(event.type, *m_record);
    urlVar.set(QStringLiteral("userId"), user->uid());
    ServiceCommand::execute(event);
}

void DelPostAndReplyCommand::loadCompleteHandler(const QJsonValue &)
{
    IM *im = IM::self();
    const std::shared_ptr<RecordList> current = m_post ? im->xtglQuesList() : im->xtglPinLunList();
    // m_list keeps the old list alive, so a replacement cannot reuse its address and pass for it.
    if (!current || current != m_list)
        return;
    const auto &items = current->items();
    for (int i = 0; i < int(items.size()); ++i) {
        if (items[size_t(i)].get() == m_record.get()) {
            current->removeAt(i);
            // Leaves at once, because the removal shifts the positions the loop counts on.
            return;
        }
    }
}
