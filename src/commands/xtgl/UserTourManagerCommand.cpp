/*
 * Uses one path for two jobs: a POST records a visit, and the other branch, which leaves the
 * method unset, fetches the day's tours. m_visit keeps the choice until the reply, which is
 * handled differently for each.
 */
#include "commands/xtgl/UserTourManagerCommand.h"

#include "tools/Clock.h"
#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/xtgl/XtglBackVO.h"

#include <QJsonObject>

QString UserTourManagerCommand::dateText(const QDate &date)
{
    // 5 March 2024 gives 2024-03-05.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void UserTourManagerCommand::execute(UserTourManagerEvent &event)
{
    IM *im = IM::self();
    const std::shared_ptr<UserVO> user = bindToUser();
    if (!user) {
        finish();
        return;
    }
    url = QStringLiteral("accounts/tours");
    // Only -1 means no point; an infoId of 0 is still sent as a visit.
    m_visit = event.infoId != -1;
    if (m_visit) {
        m_handlerFun = event.handlerFun;
        method = Method::Post;
        urlVar.set(QStringLiteral("infoId"), event.infoId);
        urlVar.set(QStringLiteral("userId"), user->uid());
        urlVar.set(QStringLiteral("mac"), im->host_mac());
    } else {
        urlVar.set(QStringLiteral("date"), dateText(zv::clock::now().date()));
        urlVar.set(QStringLiteral("userId"), user->uid());
    }
    ServiceCommand::execute(event);
}

void UserTourManagerCommand::loadCompleteHandler(const QJsonValue &result)
{
    if (m_visit) {
        m_handlerFun();
        return;
    }
    auto list = RecordList::make();
    for (const QJsonValue &row : zv::userCentre::rowsOf(result)) {
        auto tour = zv::makeRecord<XtglBackVO>();
        tour->copyValue(row.toObject());
        list->append(tour);
    }
    IM *im = IM::self();
    // The list is replaced even when there are no rows, so earlier tours disappear and the count
    // becomes 0.
    im->setXtglBackList(list);
    im->setXtglBackNum(list->count());
}
