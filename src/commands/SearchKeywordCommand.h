#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/SearchKeywordEvent.h"

// The three keyword lookups of SearchKeywordEvent. Keywords travel
// URI-encoded inside the form encoding. Before the first position datagram
// a facility lookup asks for the shown floor's facilities ("other").
class SearchKeywordCommand : public CommandFor<SearchKeywordEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(SearchKeywordEvent &event) override;

    // The hits of a reply to a lookup of the type, one per row in order.
    static SearchItemList hitsOf(const QString &type, const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    QString m_type;
    QString m_keyword;
    SearchKeywordEvent::ResultHandler m_handler;
};
