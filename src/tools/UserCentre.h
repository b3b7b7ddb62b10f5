#pragma once

#include <QJsonArray>
#include <QJsonValue>

// What the user centre keeps of the logged-in user in shared state.
namespace zv::userCentre {

// A list reply gives at most this many rows; the rest are not read.
inline constexpr qsizetype MAX_ROWS = 1000;

// The objects of a reply array, at most MAX_ROWS of them; anything else
// gives none.
QJsonArray rowsOf(const QJsonValue &value);

// Shows the results of one game type: curXtglGameSelectType = id and
// xtglGameList a new list over xtglGameDic[id] (empty when it has none).
void selectGameType(int id);

// Empties every list and count of the user centre: tours, saved routes'
// count, posts, comments and game results. Run at logout, so that the next
// visitor on this device sees nothing of the last one.
void clearLists();

} // namespace zv::userCentre
