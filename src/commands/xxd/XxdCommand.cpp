/*
 * Gives the study-sheet commands their common parts: a capped reader for reply arrays, the path
 * and user of the open sheet, and an addition that cannot overflow.
 */
#include "commands/xxd/XxdCommand.h"

#include "tools/InstanceManager.h"
#include "vo/UserVO.h"
#include "vo/xxd/XxdQiPaoVO.h"

#include <QJsonObject>
#include <algorithm>
#include <climits>

std::vector<QJsonObject> XxdCommand::objectsOf(const QJsonValue &list, qsizetype max)
{
    std::vector<QJsonObject> objects;
    const QJsonArray rows = list.toArray();
    for (const QJsonValue &row : rows) {
        // The cap counts accepted objects, so skipped elements do not use it up.
        if (static_cast<qsizetype>(objects.size()) >= max)
            break;
        if (row.isObject())
            objects.push_back(row.toObject());
    }
    return objects;
}

bool XxdCommand::forOpenSheet(const QString &suffix)
{
    IM *im = IM::self();
    const auto user = im->userVO();
    const auto sheet = im->xxdCurSelQiPaoVO();
    if (!user || !sheet)
        return false;
    url = QStringLiteral("study/") + QString::number(sheet->id()) + suffix;
    urlVar.set(QStringLiteral("userId"), user->uid());
    return true;
}

int XxdCommand::saturatedAdd(int a, int b)
{
    // Added in 64 bits and then clamped: INT_MAX plus 10 gives INT_MAX instead of overflowing.
    const qint64 sum = qint64(a) + qint64(b);
    return static_cast<int>(std::clamp<qint64>(sum, INT_MIN, INT_MAX));
}
