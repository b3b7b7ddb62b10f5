/*
 * Runs a treasure hunt on the database: it lists themes, tasks and targets, notes when a user
 * starts a task and checks the exhibit that the user names. Registration creates the tables and
 * reloads the content before the routes are added. A play needs a start request first, since the
 * check measures the time from the stored start. A correct answer then goes into game_results in
 * one transaction, which also refreshes the standings of that task for all players. The task list
 * reads these results back for the user.
 */
#include "api/Api.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

// The treasure hunt: themes, their tasks and each task's target exhibits
// (hunt.json, placed at the exhibits' points of points.json and loaded into
// the database at start), each user's start of a task, and the finds, which
// go into the user centre's game results with the time since the start.
namespace {

const QString kApp = QStringLiteral("/museum/app/museum/");
const QString kNoUser = QStringLiteral("请先登录！");
const QString kNoTask = QStringLiteral("没有找到这个任务");
const QString kNoTheme = QStringLiteral("没有找到这个主题");
const QString kNoService = QStringLiteral("服务暂不可用，请稍后再试");
// The check's own codes besides success (1) and a wrong exhibit (2).
constexpr int kNotStarted = 3;
// Sent as the reply's code, so the app tells the outcomes of a check apart by these numbers.
constexpr int kFound = 1;
constexpr int kMissed = 2;

// Existing tables are left as they are, so a column changed here does not reach a database that
// already has the table. game_results, which the task list and recordFind use, is not created here
// and has to exist already.
bool ensureTables(QSqlDatabase &db)
{
    const QStringList tables = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS hunt_themes (id INTEGER PRIMARY KEY, title TEXT NOT NULL,"
                       " sort INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS hunt_tasks (id INTEGER PRIMARY KEY, tid INTEGER NOT NULL,"
                       " title TEXT NOT NULL, prompt TEXT NOT NULL, title_pic TEXT NOT NULL,"
                       " description TEXT NOT NULL, score INTEGER NOT NULL, sort INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS hunt_targets (id INTEGER PRIMARY KEY, task_id INTEGER NOT NULL,"
                       " exhibit_id INTEGER NOT NULL, title TEXT NOT NULL, icon TEXT NOT NULL, x REAL NOT NULL,"
                       " y REAL NOT NULL, floor_code INTEGER NOT NULL, answer INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS hunt_starts (user_id INTEGER NOT NULL, task_id INTEGER NOT NULL,"
                       " started_ms INTEGER NOT NULL, PRIMARY KEY (user_id, task_id))"),
    };
    QSqlQuery query(db);
    for (const QString &sql : tables) {
        if (!query.exec(sql))
            return false;
    }
    return true;
}

// An unreadable file, invalid JSON and a document that is no object all give an empty object,
// which callers see as absent keys.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Has to run inside a transaction, as in loadContent: it empties the tables first and can give up
// halfway through filling them.
bool loadRows(QSqlDatabase &db, const QString &dir)
{
    // Indexed by point id for the targets below. If an id occurs twice, the later point replaces
    // the earlier one.
    QHash<int, QJsonObject> points;
    for (const QJsonValue &value : readJson(dir + QStringLiteral("/points.json")).value(QStringLiteral("points")).toArray())
        points.insert(value.toObject().value(QStringLiteral("id")).toInt(), value.toObject());
    const QJsonObject hunt = readJson(dir + QStringLiteral("/hunt.json"));
    QSqlQuery query(db);
    // Rows that refer to others go first: targets name a task, and tasks name a theme.
    for (const char *table : {"hunt_targets", "hunt_tasks", "hunt_themes"}) {
        if (!query.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
            return false;
    }
    // One counter runs through themes and tasks, keeping the order of the file. With two themes,
    // they get 0 and 1 and the first task gets 2; only the relative order within each table
    // matters.
    int sort = 0;
    for (const QJsonValue &value : hunt.value(QStringLiteral("themes")).toArray()) {
        const QJsonObject theme = value.toObject();
        if (!runQuery(query, QStringLiteral("INSERT INTO hunt_themes (id, title, sort) VALUES (?, ?, ?)"),
                 {theme.value(QStringLiteral("id")).toInt(), theme.value(QStringLiteral("title")).toString(), sort++}))
            return false;
    }
    for (const QJsonValue &value : hunt.value(QStringLiteral("tasks")).toArray()) {
        const QJsonObject task = value.toObject();
        const int taskId = task.value(QStringLiteral("id")).toInt();
        if (!runQuery(query, QStringLiteral("INSERT INTO hunt_tasks (id, tid, title, prompt, title_pic, description, score, sort)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {taskId, task.value(QStringLiteral("tid")).toInt(), task.value(QStringLiteral("title")).toString(),
                  task.value(QStringLiteral("prompt")).toString(), task.value(QStringLiteral("titlePic")).toString(),
                  task.value(QStringLiteral("description")).toString(), task.value(QStringLiteral("score")).toInt(), sort++}))
            return false;
        for (const QJsonValue &t : task.value(QStringLiteral("targets")).toArray()) {
            const QJsonObject target = t.toObject();
            // The hunt file names only the point. Exhibit id, title, position and floor are copied
            // from it, so a moved point reaches the targets at the next start.
            const QJsonObject point = points.value(target.value(QStringLiteral("point")).toInt());
            // A target at an unknown point fails the whole load, and loadContent then brings the
            // former content back.
            if (point.isEmpty())
                return false;
            const int id = target.value(QStringLiteral("id")).toInt();
            // The icon is one of four, chosen by the target's id: id 6 gives 6 % 4 = 2 and so
            // type3_2.svg. The answer flag is stored as 1 or 0, and the check accepts only targets
            // with 1.
            if (!runQuery(query, QStringLiteral("INSERT INTO hunt_targets (id, task_id, exhibit_id, title, icon, x, y, floor_code, answer)"
                                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {id, taskId, point.value(QStringLiteral("relationshipId")).toInt(),
                      QStringLiteral("寻宝点：") + point.value(QStringLiteral("title")).toString(),
                      QStringLiteral("media/points/type3_%1.svg").arg(id % 4),
                      point.value(QStringLiteral("pointX")).toDouble(), point.value(QStringLiteral("pointY")).toDouble(),
                      point.value(QStringLiteral("floorCode")).toInt(), target.value(QStringLiteral("answer")).toBool() ? 1 : 0}))
                return false;
        }
    }
    return true;
}

// The sample content replaces the content tables at every start; starts
// and finds stay.
bool loadContent(QSqlDatabase &db, const QString &dir)
{
    if (!db.transaction())
        return false;
    // The deletions belong to the same transaction, so a failed load leaves the tables as they
    // were before and not empty.
    if (!loadRows(db, dir)) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// Cuts to whole seconds and leaves out leading units that are zero. 59999 ms gives 59秒, 125000 ms
// gives 2分5秒 and 3725000 ms gives 1小时2分5秒. Negative times count as 0.
QString durationText(qint64 ms)
{
    const qint64 s = std::max<qint64>(ms, 0) / 1000;
    if (s < 60)
        return QStringLiteral("%1秒").arg(s);
    if (s < 3600)
        return QStringLiteral("%1分%2秒").arg(s / 60).arg(s % 60);
    return QStringLiteral("%1小时%2分%3秒").arg(s / 3600).arg(s % 3600 / 60).arg(s % 60);
}

// Reads by position, so the query must select the seven columns of kTaskColumns first and in that
// order. The task list follows this too and puts its extra columns from index 7 on.
QJsonObject taskObject(const QSqlQuery &row)
{
    return {{QStringLiteral("id"), row.value(0).toInt()},           {QStringLiteral("tid"), row.value(1).toInt()},
            {QStringLiteral("title"), row.value(2).toString()},     {QStringLiteral("prompt"), row.value(3).toString()},
            {QStringLiteral("titlePic"), row.value(4).toString()},  {QStringLiteral("description"), row.value(5).toString()},
            {QStringLiteral("score"), row.value(6).toInt()}};
}

// The order must match the indexes in taskObject.
const QString kTaskColumns = QStringLiteral("id, tid, title, prompt, title_pic, description, score");

// The find of a task by a user: the best time of each user is kept, and
// every result of the task carries the task's best time of all.
bool recordFind(QSqlDatabase &db, int uid, int taskId, qint64 usedMs)
{
    QSqlQuery query(db);
    // The join also gives the theme's title. A task whose theme does not exist yields no row and
    // counts as a failure.
    if (!runQuery(query, QStringLiteral("SELECT t.tid, h.title, t.title, t.score FROM hunt_tasks t"
                                   " JOIN hunt_themes h ON h.id = t.tid WHERE t.id = ?"), {taskId}) || !query.next())
        return false;
    // The theme's id serves as the game type in the results.
    const int type = query.value(0).toInt();
    const QString typeTitle = query.value(1).toString();
    const QString taskTitle = query.value(2).toString();
    const int score = query.value(3).toInt();
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QSqlQuery write(db);
    // Looks for the user's earlier result of this task; the code below keeps one row per user and
    // task.
    if (!runQuery(write, QStringLiteral("SELECT used_ms FROM game_results WHERE user_id = ? AND task_id = ?"), {uid, taskId}))
        return false;
    if (!write.next()) {
        // Titles and score are copied into the result, so it stays readable after the content is
        // replaced at a later start. champion_ms and over_me get provisional values here, which
        // the two updates at the end correct.
        if (!runQuery(write, QStringLiteral("INSERT INTO game_results (user_id, game_type, type_title, task_id, task_title, used_ms,"
                                       " champion_ms, score, over_me, complete_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                 {uid, type, typeTitle, taskId, taskTitle, usedMs, usedMs, score, now}))
            return false;
    } else if (usedMs < write.value(0).toLongLong()) {
        // Only a strictly shorter time replaces the old one. An equal or slower find leaves both
        // the time and the completion date, and a faster one does not refresh the copied titles or
        // score.
        if (!runQuery(write, QStringLiteral("UPDATE game_results SET used_ms = ?, complete_date = ? WHERE user_id = ? AND task_id = ?"),
                 {usedMs, now, uid, taskId}))
            return false;
    }
    // The best time of all, and for each player how many players are slower.
    return runQuery(write, QStringLiteral("UPDATE game_results SET champion_ms = (SELECT MIN(used_ms) FROM game_results"
                                     " WHERE task_id = ?) WHERE task_id = ?"), {taskId, taskId})
           && runQuery(write, QStringLiteral("UPDATE game_results SET over_me = (SELECT COUNT(*) FROM game_results AS o"
                                        " WHERE o.task_id = game_results.task_id AND o.used_ms > game_results.used_ms)"
                                        " WHERE task_id = ?"), {taskId});
}

// Commits only when the work returns true, and otherwise undoes everything it wrote. The work must
// not begin a transaction of its own on the same connection.
bool transaction(QSqlDatabase &db, const std::function<bool()> &work)
{
    if (!db.transaction())
        return false;
    if (!work()) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// Tells refuseUnknown which table to look in and which message to give.
enum class HuntItem { Theme, Task };

// The refusal when no theme or task has the id (or the lookup cannot run);
// none when it is there.
std::optional<ApiReply> refuseUnknown(QSqlDatabase &db, HuntItem item, int id)
{
    // Lets handlers tell an unknown id from a known one without rows: a theme that has no tasks
    // yet gets an empty list and not a refusal.
    const bool theme = item == HuntItem::Theme;
    QSqlQuery query(db);
    if (!runQuery(query, theme ? QStringLiteral("SELECT 1 FROM hunt_themes WHERE id = ?")
                               : QStringLiteral("SELECT 1 FROM hunt_tasks WHERE id = ?"),
                  {id}))
        return ApiReply::fail(kNoService);
    if (!query.next())
        return ApiReply::fail(theme ? kNoTheme : kNoTask);
    return std::nullopt;
}

} // namespace

void registerXbyxApi(Router &router, ApiContext &context)
{
    // The content is loaded only once the tables are there. A failure is logged and the routes are
    // still added, so the server starts and the requests answer with whatever the tables hold.
    if (!ensureTables(context.db) || !loadContent(context.db, context.sampleDataDir))
        qWarning("treasure hunt: cannot load the hunt: %s", qPrintable(context.db.lastError().text()));

    router.add(QStringLiteral("GET"), kApp + QStringLiteral("games/themes"), [](const ApiRequest &, ApiContext &ctx) {
        QSqlQuery query(ctx.db);
        if (!runQuery(query, QStringLiteral("SELECT id, title FROM hunt_themes ORDER BY sort")))
            return ApiReply::fail(kNoService);
        QJsonArray themes;
        while (query.next())
            themes.append(QJsonObject{{QStringLiteral("id"), query.value(0).toInt()},
                                      {QStringLiteral("title"), query.value(1).toString()}});
        return ApiReply::ok(themes);
    });

    // A theme's tasks; with a user, what that user has done of them.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("games/(\\d{1,9})/taskList"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   // Stays empty for a request without a user, which gets the plain task list.
                   std::optional<int> uid;
                   // The parameter only decides whether a user is needed; the id itself comes from
                   // userOf. A request that names a user but cannot be matched to one is refused
                   // instead of being answered as anonymous.
                   if (!request.var(QStringLiteral("userId")).isEmpty()) {
                       uid = userOf(request, ctx.db);
                       if (!uid)
                           return ApiReply::fail(kNoUser);
                   }
                   const int theme = request.match.captured(1).toInt();
                   if (const auto refused = refuseUnknown(ctx.db, HuntItem::Theme, theme))
                       return *refused;
                   QSqlQuery query(ctx.db);
                   // The left join keeps tasks that the user has not done, with null result
                   // columns. Without a user it joins on -1, which matches nothing as long as no
                   // user has that id. The best time comes from a subquery over all players, so it
                   // also appears for tasks this user has not finished.
                   if (!runQuery(query, QStringLiteral("SELECT t.id, t.tid, t.title, t.prompt, t.title_pic, t.description, t.score,"
                                                  " r.used_ms, r.over_me, r.complete_date,"
                                                  " (SELECT MIN(used_ms) FROM game_results WHERE task_id = t.id)"
                                                  " FROM hunt_tasks t LEFT JOIN game_results r"
                                                  " ON r.task_id = t.id AND r.user_id = ? WHERE t.tid = ? ORDER BY t.sort"),
                            {uid.value_or(-1), theme}))
                       return ApiReply::fail(kNoService);
                   QJsonArray tasks;
                   while (query.next()) {
                       QJsonObject task = taskObject(query);
                       // A null time means that the join found no result. A recorded time of 0 ms
                       // still counts as done.
                       const bool done = !query.value(7).isNull();
                       task.insert(QStringLiteral("status"), done ? 1 : 0);
                       task.insert(QStringLiteral("usedTime"), done ? durationText(query.value(7).toLongLong()) : QString());
                       // Null turns into 0 here and into an empty text for the date below, so
                       // unfinished tasks need no case of their own.
                       task.insert(QStringLiteral("overMe"), query.value(8).toInt());
                       task.insert(QStringLiteral("completeDate"), query.value(9).toString());
                       task.insert(QStringLiteral("champion"),
                                   query.value(10).isNull() ? QString() : durationText(query.value(10).toLongLong()));
                       tasks.append(task);
                   }
                   return ApiReply::ok(tasks);
               });

    router.add(QStringLiteral("GET"), kApp + QStringLiteral("games/(\\d{1,9})"), [](const ApiRequest &request, ApiContext &ctx) {
        QSqlQuery query(ctx.db);
        if (!runQuery(query, QStringLiteral("SELECT ") + kTaskColumns + QStringLiteral(" FROM hunt_tasks WHERE id = ?"),
                 {request.match.captured(1).toInt()}))
            return ApiReply::fail(kNoService);
        if (!query.next())
            return ApiReply::fail(kNoTask);
        return ApiReply::ok(taskObject(query));
    });

    // A user's start of a task; a new start of the same task starts it again.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("games/(\\d{1,9})/start"), [](const ApiRequest &request, ApiContext &ctx) {
        const auto uid = userOf(request, ctx.db);
        if (!uid)
            return ApiReply::fail(kNoUser);
        const int taskId = request.match.captured(1).toInt();
        if (const auto refused = refuseUnknown(ctx.db, HuntItem::Task, taskId))
            return *refused;
        QSqlQuery query(ctx.db);
        // The primary key on user and task allows one start for each pair, so a repeated start
        // overwrites the time. The time is the server's own, and the check compares it with the
        // same clock, so the user's device has no part in the measuring.
        if (!runQuery(query, QStringLiteral("INSERT INTO hunt_starts (user_id, task_id, started_ms) VALUES (?, ?, ?)"
                                       " ON CONFLICT(user_id, task_id) DO UPDATE SET started_ms = excluded.started_ms"),
                 {*uid, taskId, QDateTime::currentMSecsSinceEpoch()}))
            return ApiReply::fail(kNoService);
        return ApiReply::ok();
    });

    // The targets of a theme's tasks, task by task.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("games/(\\d{1,9})/exhibitList"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   const int theme = request.match.captured(1).toInt();
                   if (const auto refused = refuseUnknown(ctx.db, HuntItem::Theme, theme))
                       return *refused;
                   QSqlQuery query(ctx.db);
                   // Tasks come in the order of the hunt file, and the targets of a task by id.
                   // The answer flag is not selected, so the reply does not give away which
                   // targets are correct.
                   if (!runQuery(query, QStringLiteral("SELECT g.id, g.title, g.icon, g.exhibit_id, g.x, g.y, g.task_id, g.floor_code"
                                                  " FROM hunt_targets g JOIN hunt_tasks t ON t.id = g.task_id"
                                                  " WHERE t.tid = ? ORDER BY t.sort, g.id"), {theme}))
                       return ApiReply::fail(kNoService);
                   QJsonArray targets;
                   while (query.next())
                       targets.append(QJsonObject{{QStringLiteral("id"), query.value(0).toInt()},
                                                  {QStringLiteral("title"), query.value(1).toString()},
                                                  {QStringLiteral("icon"), query.value(2).toString()},
                                                  {QStringLiteral("relationshipId"), query.value(3).toInt()},
                                                  {QStringLiteral("x"), query.value(4).toDouble()},
                                                  {QStringLiteral("y"), query.value(5).toDouble()},
                                                  {QStringLiteral("gameTaskId"), query.value(6).toInt()},
                                                  {QStringLiteral("floorCode"), query.value(7).toInt()}});
                   return ApiReply::ok(targets);
               });

    // Whether an exhibit solves a task the user has started: 1 found (the
    // find is recorded with the time since the start), 2 not this one.
    router.add(QStringLiteral("POST"), kApp + QStringLiteral("games/(\\d{1,9})/check"), [](const ApiRequest &request, ApiContext &ctx) {
        const auto uid = userOf(request, ctx.db);
        if (!uid)
            return ApiReply::fail(kNoUser);
        // Anchored, so the whole text has to be one to nine digits: signs, spaces and an empty
        // text are refused. What passes fits an int, so the conversion further down cannot fail.
        static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,9}")));
        const QString exhibitText = request.var(QStringLiteral("exhibitId"));
        if (!digits.match(exhibitText).hasMatch())
            return ApiReply::fail(QStringLiteral("展品编号不正确"));
        const int taskId = request.match.captured(1).toInt();
        if (const auto refused = refuseUnknown(ctx.db, HuntItem::Task, taskId))
            return *refused;
        QSqlQuery query(ctx.db);
        // The start must be there before the exhibit is judged; without it the user gets the code
        // for a task not started, even for a correct exhibit.
        if (!runQuery(query, QStringLiteral("SELECT started_ms FROM hunt_starts WHERE user_id = ? AND task_id = ?"), {*uid, taskId}))
            return ApiReply::fail(kNoService);
        if (!query.next())
            return ApiReply::fail(QStringLiteral("请先开始这个任务"), kNotStarted);
        // Read before the query object is used again, since the next statement discards this row.
        // If the clock was set back since the start, the time counts as 0 and not as negative.
        const qint64 usedMs = std::max<qint64>(0, QDateTime::currentMSecsSinceEpoch() - query.value(0).toLongLong());
        // Several targets of a task may carry the answer flag; any of them solves it. Targets
        // without the flag are treated like exhibits that are not in the hunt.
        if (!runQuery(query, QStringLiteral("SELECT 1 FROM hunt_targets WHERE task_id = ? AND exhibit_id = ? AND answer = 1"),
                 {taskId, exhibitText.toInt()}))
            return ApiReply::fail(kNoService);
        // A wrong exhibit changes nothing in the database, so the time keeps running from the same
        // start and the user can try again.
        if (!query.next())
            return ApiReply::fail(QStringLiteral("不是这件展品，再找找看"), kMissed);
        // The result and the standings are written together or not at all. The start row stays, so
        // a repeated check is measured from the same start, and recordFind keeps the shorter time.
        if (!transaction(ctx.db, [&] { return recordFind(ctx.db, *uid, taskId, usedMs); }))
            return ApiReply::fail(kNoService);
        // Success also goes through fail(), because the reply needs both a message and a code;
        // kFound is what marks it as a find.
        return ApiReply::fail(QStringLiteral("恭喜你，找到了！"), kFound);
    });
}
