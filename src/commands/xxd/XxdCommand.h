#pragma once

#include "commands/ServiceCommand.h"

#include <QJsonArray>
#include <memory>
#include <vector>

class RecordList;

// Base of the study-sheet requests: every path lies under "/museum/app/".
class XxdCommand : public ServiceCommand
{
    Q_OBJECT
public:
    XxdCommand() { preUrl = APP_PREFIX; }

    // Outside lists are cut at these lengths.
    static constexpr qsizetype MAX_SHEETS = 200;
    static constexpr qsizetype MAX_QUESTIONS = 200;
    static constexpr qsizetype MAX_OPTIONS = 26;
    static constexpr qsizetype MAX_RANK_ROWS = 500;

    // The objects of an array, at most max of them; anything else gives none.
    static std::vector<QJsonObject> objectsOf(const QJsonValue &list, qsizetype max);
    // Sums of outside numbers stay within int.
    static int saturatedAdd(int a, int b);

protected:
    // Sets userId and returns true when a user is logged in and a sheet is
    // open; the path is "study/" + the sheet's id + suffix.
    bool forOpenSheet(const QString &suffix);
};
