#pragma once

#include "commands/ServiceCommand.h"

// The logged-in user's game results by game type: xtglGameDic, the types in
// xtglGameTypeList with the first selected (curXtglGameSelectType and its
// results in xtglGameList), and the number of results in xtglGameNum. A
// result's usedTime and champion become duration texts.
class XtglGetMyGameCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    // Whole seconds of a number of milliseconds as "N秒", "M分N秒" or
    // "H小时M分N秒"; a value that is missing or not a number counts as 0.
    static QString durationText(const QJsonValue &milliseconds);
    // Fills the shared fields from a reply's result.
    static void storeResults(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
