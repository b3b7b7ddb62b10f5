/*
 * Serves three lookups, chosen by the event's type, each with its own path and parameters. Type
 * and keyword are kept until the reply, because the type decides how rows are read and both go
 * back to the handler with the hits. A facility lookup may change the keyword before sending, so
 * the handler learns which one was really used.
 */
#include "commands/SearchKeywordCommand.h"

#include "tools/InstanceManager.h"
#include "vo/MyselfMapPointVO.h"

#include <QJsonArray>
#include <QJsonObject>

void SearchKeywordCommand::execute(SearchKeywordEvent &event)
{
    m_type = event.type;
    m_keyword = event.keyword;
    m_handler = event.handlerFun;
    IM *im = IM::self();

    if (m_type == SearchKeywordEvent::SEARCH_KEYWORD) {
        url = QStringLiteral("routes/searchKeyword");
        urlVar.set(QStringLiteral("keyword"), zv::UriCodec::encodeURI(m_keyword));
    } else if (m_type == SearchKeywordEvent::SHOW_GGSS_LIST) {
        url = QStringLiteral("routes/publics");
        // No position object, or one at 0,0, counts as not placed yet.
        const MyselfMapPointVO *me = im->mySelfPosObject();
        const bool placed = me && (me->locationX() != 0 || me->locationY() != 0);
        // Nowhere to be near before the first datagram: the shown floor's.
        if (!placed)
            m_keyword = SearchKeywordEvent::GGSS_OTHER;
        // Here me cannot be null: without a position the keyword has just been changed to
        // GGSS_OTHER.
        if (m_keyword == SearchKeywordEvent::GGSS_CURRENT) {
            urlVar.set(QStringLiteral("fCode"), me->AreaMapId());
            urlVar.set(QStringLiteral("x"), me->locationX());
            urlVar.set(QStringLiteral("y"), me->locationY());
        } else {
            urlVar.set(QStringLiteral("fCode"), im->curShowFloorCode());
        }
    } else if (m_type == SearchKeywordEvent::SHOW_YHSS_LIST) {
        url = QStringLiteral("exhibits/searchKeyword");
        urlVar.set(QStringLiteral("key"), zv::UriCodec::encodeURI(m_keyword));
    } else {
        // For an unknown type nothing is sent and the handler is not called.
        finish();
        return;
    }
    ServiceCommand::execute(event);
}

SearchItemList SearchKeywordCommand::hitsOf(const QString &type, const QJsonValue &result)
{
    // A reply without an array counts as an empty one.
    const QJsonArray rows = result.toArray();
    const bool exhibits = type == SearchKeywordEvent::SHOW_YHSS_LIST;
    SearchItemList hits;
    hits.reserve(rows.size());
    // A row that is not an object is read as an empty one and still gives a hit, so hits and rows
    // match in number.
    for (const QJsonValue &row : rows)
        hits.append(exhibits ? SearchItemVO::fromExhibit(row.toObject()) : SearchItemVO::fromHit(row.toObject()));
    return hits;
}

void SearchKeywordCommand::loadCompleteHandler(const QJsonValue &result)
{
    m_handler(hitsOf(m_type, result), m_type, m_keyword);
}
