/*
 * Serves visits, saved routes, posts, comments and game results out of the database behind
 * context.db. Registration creates the tables and loads one RoutePlanner, which the handlers that
 * look up map points or stops then share. A handler usually finds the user, checks its input, runs
 * its statements and wraps the rows in JSON, leaving at the first step that fails. Sample rows are
 * made on demand: the handlers for posts, comments and game results call seed before they read,
 * and seed fills a user's tables only once.
 */
#include "api/Api.h"
#include "api/RoutePlanner.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <optional>

// The user centre's lists: visits and the day's tours, saved routes, the
// user's own posts and comments with their deletion, and game results by
// game type. Until posts, comments and games can be made, every user gets a
// few of each at the first look. The wire carries no proof of who sends a
// request but its "userId": a write or delete touches only rows of that user.
namespace {

const QString kApp = QStringLiteral("/museum/app/museum/");
const QString kCommunity = QStringLiteral("/museum/app/");
const QString kWeb = QStringLiteral("/museum/web/cc/");
const QString kNoUser = QStringLiteral("请先登录！");
const QString kNoService = QStringLiteral("服务暂不可用，请稍后再试");
// Each limit is itself still allowed: 100 stops in a route text, 200 saved routes for a user and
// 32 UTF-16 units in a decoded route name pass, and one more is refused.
constexpr int kMaxStops = 100;
constexpr int kMaxRoutes = 200;
constexpr int kMaxRouteName = 32;

// Leaves existing tables and their rows alone, so it can run at every start; it stops at the first
// statement that fails.
bool ensureTables(QSqlDatabase &db)
{
    // Times are text of fixed width with the year first, so comparing them as strings orders them
    // by time. AUTOINCREMENT keeps the id of a deleted row from being handed out again, so an old
    // id held by a client never names a newer post or route. user_seeded stands apart from the
    // data tables because it must outlive the rows it speaks for.
    const QStringList tables = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS visits (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " user_id INTEGER NOT NULL, point_id INTEGER NOT NULL, visited_at TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS saved_routes (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " user_id INTEGER NOT NULL, title TEXT NOT NULL, routs TEXT NOT NULL, create_date TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS user_posts (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " user_id INTEGER NOT NULL, type INTEGER NOT NULL, title TEXT NOT NULL,"
                       " content TEXT NOT NULL, post_date TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS user_comments (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " user_id INTEGER NOT NULL, post_id INTEGER NOT NULL, post_type INTEGER NOT NULL,"
                       " post_title TEXT NOT NULL, content TEXT NOT NULL, create_time TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS game_results (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " user_id INTEGER NOT NULL, game_type INTEGER NOT NULL, type_title TEXT NOT NULL,"
                       " task_id INTEGER NOT NULL, task_title TEXT NOT NULL, used_ms INTEGER NOT NULL,"
                       " champion_ms INTEGER NOT NULL, score INTEGER NOT NULL, over_me INTEGER NOT NULL,"
                       " complete_date TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS user_seeded (user_id INTEGER PRIMARY KEY)"),
    };
    QSqlQuery query(db);
    for (const QString &sql : tables) {
        if (!query.exec(sql))
            return false;
    }
    return true;
}

// Local time in the form the tours query cuts apart: ten characters of day, a space, then the
// time. Another format would break its day filter.
QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool seedRows(QSqlDatabase &db, int uid);

// The sample posts, comments and game results of a user, made once, in one
// transaction.
bool seed(QSqlDatabase &db, int uid)
{
    // The marker row and the sample rows have to land together. If an insert fails, the rollback
    // takes the marker away too, so the next look tries again instead of finding a user marked as
    // seeded with half the samples.
    if (!db.transaction())
        return false;
    if (!seedRows(db, uid)) {
        db.rollback();
        return false;
    }
    return db.commit();
}

bool seedRows(QSqlDatabase &db, int uid)
{
    QSqlQuery query(db);
    // The insert doubles as the test. user_id is the primary key, so the first call adds a row and
    // goes on, while a later one is ignored, affects 0 rows and returns at once. Samples the user
    // has deleted therefore do not come back, even when the lists are empty.
    if (!runQuery(query, QStringLiteral("INSERT OR IGNORE INTO user_seeded (user_id) VALUES (?)"), {uid}))
        return false;
    if (query.numRowsAffected() == 0)
        return true;
    const QString day = QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy-MM-dd"));
    struct Post { int type; const char *title; const char *content; };
    // Types 1, 3 and 4 are the values sectionType gives for interest, specialist and takingphoto,
    // so each sample post can be deleted through exactly one section.
    const Post posts[] = {
        {1, "恐龙化石是怎样形成的？", "今天在恐龙厅看到了完整的骨架，想知道化石形成要多少年。"},
        {3, "请问专家：始祖鸟算鸟还是恐龙？", "看了展板还是不太明白，希望专家解答。"},
        {4, "地球的诞生展厅随手拍", "灯光下的矿石标本特别漂亮。"},
    };
    for (const Post &post : posts) {
        if (!runQuery(query, QStringLiteral("INSERT INTO user_posts (user_id, type, title, content, post_date) VALUES (?, ?, ?, ?, ?)"),
                 {uid, post.type, QString::fromUtf8(post.title), QString::fromUtf8(post.content), day + QStringLiteral(" 10:20:00")}))
            return false;
    }
    struct Comment { int postId; int type; const char *title; const char *content; };
    // Type 2 has no section of its own, so that comment is deleted through activityparty, and the
    // one of type 5 through exhibit.
    const Comment comments[] = {
        {501, 1, "周末一起去看海洋馆", "算我一个！"},
        {502, 2, "亲子夜宿博物馆活动", "孩子非常喜欢，下次还来。"},
        {10001, 5, "地球的诞生", "讲解很清楚，推荐。"},
    };
    for (const Comment &comment : comments) {
        if (!runQuery(query, QStringLiteral("INSERT INTO user_comments (user_id, post_id, post_type, post_title, content, create_time)"
                                       " VALUES (?, ?, ?, ?, ?, ?)"),
                 {uid, comment.postId, comment.type, QString::fromUtf8(comment.title), QString::fromUtf8(comment.content),
                  day + QStringLiteral(" 15:05:00")}))
            return false;
    }
    struct Result { int type; const char *typeTitle; int task; const char *title; qint64 used; qint64 best; int score; int overMe; };
    // Two rows of type 1 and one of type 2, so the statistics show a group of two tasks and a
    // group of one. Read as milliseconds, as the columns are named, 3725000 is 1 hour, 2 minutes
    // and 5 seconds.
    const Result results[] = {
        {1, "恐龙寻宝", 11, "找到霸王龙", 61000, 59999, 80, 3},
        {1, "恐龙寻宝", 12, "寻找三角龙的角", 3725000, 125000, 60, 12},
        {2, "海洋探秘", 21, "认识抹香鲸", 45500, 30000, 100, 1},
    };
    for (const Result &result : results) {
        // A task the user has already found in the hunt keeps its own result.
        if (!runQuery(query, QStringLiteral("INSERT INTO game_results (user_id, game_type, type_title, task_id, task_title, used_ms,"
                                       " champion_ms, score, over_me, complete_date) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"
                                       " WHERE NOT EXISTS (SELECT 1 FROM game_results WHERE user_id = ? AND task_id = ?)"),
                 {uid, result.type, QString::fromUtf8(result.typeTitle), result.task, QString::fromUtf8(result.title),
                  result.used, result.best, result.score, result.overMe, day + QStringLiteral(" 11:00:00"), uid, result.task}))
            return false;
    }
    return true;
}

// A place that can be visited: a map point, or a treasure-hunt target
// (which the hunt's tables hold) as a point of type 3.
QJsonObject visitedPlace(const RoutePlanner &planner, QSqlDatabase &db, int id)
{
    const QJsonObject point = planner.point(id);
    if (!point.isEmpty())
        return point;
    QSqlQuery query(db);
    // A failed query and an unknown id give the same empty object, which the handler that records
    // visits takes as no such place.
    if (!runQuery(query, QStringLiteral("SELECT title, icon FROM hunt_targets WHERE id = ?"), {id}) || !query.next())
        return {};
    return {{QStringLiteral("title"), query.value(0).toString()}, {QStringLiteral("icon"), query.value(1).toString()},
            {QStringLiteral("type"), 3}};
}

// A route text of known stops, "type,id;" each; none when it holds anything else.
std::optional<QList<std::pair<int, int>>> stopsOf(const RoutePlanner &planner, const QString &routs)
{
    // With nine digits at most, the largest number is 999999999 and toInt cannot overflow.
    static const QRegularExpression stop(QStringLiteral("(-?\\d{1,9}),(-?\\d{1,9});"));
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(QStringLiteral("((-?\\d{1,9}),(-?\\d{1,9});)*")));
    // The whole text is checked first because globalMatch would skip over anything that is not a
    // stop: from "x2,15;" it would still take 2,15. With this check "2,15;1,7;" can give two
    // stops, "2,15" without its semicolon is refused, and the empty text passes as an empty list,
    // which a caller that needs a stop has to refuse itself.
    if (!whole.match(routs).hasMatch())
        return std::nullopt;
    QList<std::pair<int, int>> stops;
    auto it = stop.globalMatch(routs);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int type = m.captured(1).toInt();
        const int id = m.captured(2).toInt();
        // One unknown stop, or one too many, rejects the whole text; a route is never cut short.
        if (stops.size() == kMaxStops || !planner.stopPlace(type, id))
            return std::nullopt;
        stops.append({type, id});
    }
    return stops;
}

QJsonObject stopObject(const RoutePlanner &planner, int type, int id, int sequence)
{
    // The type decides where the id is looked up, since facilities and map points are found
    // separately.
    const QJsonObject place = type == planner.facilityType() ? planner.facility(id) : planner.point(id);
    return {{QStringLiteral("name"), place.value(QStringLiteral("title"))},
            {QStringLiteral("titlePic"), place.value(QStringLiteral("icon")).toString()},
            {QStringLiteral("sequence"), sequence},
            {QStringLiteral("entityId"), id},
            {QStringLiteral("entityType"), type}};
}

// The app decodes a route title as a URI; reserved characters stay.
QString uriEncoded(const QString &text)
{
    // The percent sign is not among the kept characters, so it is escaped as well, and the result
    // is plain ASCII that fromLatin1 carries without loss. For example, "A 1/2" becomes "A%201/2".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'();/?:@&=+$,#")));
}

QString kindOfPoint(int type)
{
    // Type 3 also covers the hunt targets that visitedPlace builds; a number without a case gets
    // the default label.
    switch (type) {
    case 0: return QStringLiteral("看一看学一学");
    case 1: return QStringLiteral("标本");
    case 2: return QStringLiteral("网上展厅");
    case 3: return QStringLiteral("寻宝");
    case 8: return QStringLiteral("精品典藏");
    default: return QStringLiteral("展项");
    }
}

// The post type a delete path's section names; 0 for the activity party.
int sectionType(const QString &section)
{
    // The names must agree with those in the delete route's pattern. It lets through only five, so
    // activityparty is the one that reaches the final return.
    if (section == QLatin1String("interest"))
        return 1;
    if (section == QLatin1String("specialist"))
        return 3;
    if (section == QLatin1String("takingphoto"))
        return 4;
    if (section == QLatin1String("exhibit"))
        return 5;
    return 0;
}

// Section 0 takes what the others leave: a row of type 2 belongs to it, a row of type 1 does not.
// A new section with its own type must be added both here and in sectionType, or its rows would
// still pass as activity party ones.
bool typeInSection(int type, int section)
{
    return section == 0 ? (type != 1 && type != 3 && type != 4 && type != 5) : type == section;
}

} // namespace

void registerXtglApi(Router &router, ApiContext &context)
{
    // A failure is only logged. The routes are added all the same, and a statement on a missing
    // table then ends in a failure reply.
    if (!ensureTables(context.db))
        qWarning("sample server: cannot create the user centre's tables");
    // The handlers outlive this function, so each one that needs the planner holds a shared
    // pointer to it. They use it only through const references.
    auto planner = std::make_shared<RoutePlanner>();
    planner->load(context.sampleDataDir);

    // A visit to a map point.
    router.add(QStringLiteral("POST"), kApp + QStringLiteral("accounts/tours"),
               [planner](const ApiRequest &request, ApiContext &context) {
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   bool ok = false;
                   // Without ok, a missing or malformed number would turn into 0 and be looked up
                   // as a place.
                   const int pointId = request.var(QStringLiteral("infoId")).toInt(&ok);
                   if (!ok || visitedPlace(*planner, context.db, pointId).isEmpty())
                       return ApiReply::fail(QStringLiteral("没有找到这个点位"));
                   QSqlQuery query(context.db);
                   // Each visit adds its own row, even to the same point on the same day; the
                   // tours list does the merging.
                   if (!runQuery(query, QStringLiteral("INSERT INTO visits (user_id, point_id, visited_at) VALUES (?, ?, ?)"),
                            {*uid, pointId, nowText()}))
                       return ApiReply::fail(kNoService);
                   return ApiReply::ok();
               });

    // The day's tours: each point visited that day once, the latest visit first.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("accounts/tours"),
               [planner](const ApiRequest &request, ApiContext &context) {
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   const QDate date = QDate::fromString(request.var(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
                   if (!date.isValid())
                       return ApiReply::fail(QStringLiteral("日期格式错误"));
                   QSqlQuery query(context.db);
                   // Grouping folds repeated visits into one row with the latest time: visits to a
                   // point at 09:10:00 and 14:30:00 give a single tour at 14:30:00. Points last
                   // visited in the same second are ordered by id, so the order is stable.
                   if (!runQuery(query, QStringLiteral("SELECT point_id, MAX(visited_at) AS last FROM visits"
                                                  " WHERE user_id = ? AND substr(visited_at, 1, 10) = ?"
                                                  " GROUP BY point_id ORDER BY last DESC, point_id"),
                            {*uid, date.toString(QStringLiteral("yyyy-MM-dd"))}))
                       return ApiReply::fail(kNoService);
                   QJsonArray tours;
                   while (query.next()) {
                       const int pointId = query.value(0).toInt();
                       const QJsonObject point = visitedPlace(*planner, context.db, pointId);
                       // mid(11) drops the ten characters of the day and the space, leaving the
                       // time. visitedPlace uses a query object of its own, so its lookup does not
                       // disturb the rows being read here.
                       tours.append(QJsonObject{{QStringLiteral("id"), pointId},
                                                {QStringLiteral("name"), point.value(QStringLiteral("title"))},
                                                {QStringLiteral("time"), query.value(1).toString().mid(11)},
                                                {QStringLiteral("titlePic"), point.value(QStringLiteral("icon"))},
                                                {QStringLiteral("type"), kindOfPoint(point.value(QStringLiteral("type")).toInt())}});
                   }
                   return ApiReply::ok(tours);
               });

    // Saving a built route: its stops must be stops the routes know.
    router.add(QStringLiteral("POST"), kApp + QStringLiteral("routes/customroute"),
               [planner](const ApiRequest &request, ApiContext &context) {
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   // The parsed stops serve only as a check; what is stored below is the text as
                   // sent, to be parsed again for each listing.
                   const auto stops = stopsOf(*planner, request.var(QStringLiteral("routs")));
                   if (!stops || stops->isEmpty())
                       return ApiReply::fail(QStringLiteral("路线的站点有误"));
                   // Decoded before it is measured, so the limit does not count escapes: a common
                   // Chinese character takes nine characters as %XX but one here. Trimming makes a
                   // name of spaces count as empty.
                   const QString name = QUrl::fromPercentEncoding(request.var(QStringLiteral("routeName")).toUtf8()).trimmed();
                   if (name.isEmpty() || name.size() > kMaxRouteName)
                       return ApiReply::fail(QStringLiteral("路线名称有误"));
                   QSqlQuery count(context.db);
                   // COUNT returns one row even for a user without routes, so a failed next means
                   // an error, not zero.
                   if (!runQuery(count, QStringLiteral("SELECT COUNT(*) FROM saved_routes WHERE user_id = ?"), {*uid}) || !count.next())
                       return ApiReply::fail(kNoService);
                   if (count.value(0).toInt() >= kMaxRoutes)
                       return ApiReply::fail(QStringLiteral("保存的路线太多了，请先删除一些"));
                   QSqlQuery query(context.db);
                   if (!runQuery(query, QStringLiteral("INSERT INTO saved_routes (user_id, title, routs, create_date) VALUES (?, ?, ?, ?)"),
                            {*uid, name, request.var(QStringLiteral("routs")), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}))
                       return ApiReply::fail(kNoService);
                   return ApiReply::ok(query.lastInsertId().toInt());
               });

    // A user's saved routes, oldest first.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("routes/customroute/userlist/(\\d{1,9})"),
               [planner](const ApiRequest &request, ApiContext &context) {
                   QSqlQuery query(context.db);
                   // The user comes from the path here, and an id without routes gives an empty
                   // array.
                   if (!runQuery(query, QStringLiteral("SELECT id, title, routs, create_date FROM saved_routes WHERE user_id = ? ORDER BY id"),
                            {request.match.captured(1).toInt()}))
                       return ApiReply::fail(kNoService);
                   QJsonArray routes;
                   while (query.next()) {
                       QJsonArray list;
                       int sequence = 0;
                       // The stored text is checked against the current planner. If one of its
                       // stops is no longer known, stopsOf returns nothing and the route is still
                       // listed, with an empty list. Otherwise the stops are numbered from 1 in
                       // the order of the text.
                       for (const auto &[type, id] : stopsOf(*planner, query.value(2).toString()).value_or(QList<std::pair<int, int>>{}))
                           list.append(stopObject(*planner, type, id, ++sequence));
                       // The title was stored decoded, so it has to be encoded again on the way
                       // out.
                       routes.append(QJsonObject{{QStringLiteral("id"), query.value(0).toInt()},
                                                 {QStringLiteral("title"), uriEncoded(query.value(1).toString())},
                                                 {QStringLiteral("createDate"), query.value(3).toString()},
                                                 {QStringLiteral("list"), list}});
                   }
                   return ApiReply::ok(routes);
               });

    // Deleting a saved route: only the sender's own.
    router.add(QStringLiteral("POST"), kApp + QStringLiteral("routes/customroute/(\\d{1,9})"),
               [](const ApiRequest &request, ApiContext &context) {
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   QSqlQuery query(context.db);
                   // With the user in the condition, another user's route is left alone and looks
                   // the same as one that does not exist: no row is affected.
                   if (!runQuery(query, QStringLiteral("DELETE FROM saved_routes WHERE id = ? AND user_id = ?"),
                            {request.match.captured(1).toInt(), *uid}))
                       return ApiReply::fail(kNoService);
                   if (query.numRowsAffected() == 0)
                       return ApiReply::fail(QStringLiteral("没有找到这条路线"));
                   return ApiReply::ok();
               });

    // The user's posts and comments.
    router.add(QStringLiteral("GET"), kCommunity + QStringLiteral("community/(posts|replys)"),
               [](const ApiRequest &request, ApiContext &context) {
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   // Must come before the select, or the first look would show an empty list. One
                   // call seeds posts, comments and game results together, whichever is opened
                   // first.
                   if (!seed(context.db, *uid))
                       return ApiReply::fail(kNoService);
                   const bool posts = request.match.captured(1) == QLatin1String("posts");
                   QSqlQuery query(context.db);
                   const bool ok = posts
                       ? runQuery(query, QStringLiteral("SELECT id, type, title, content, post_date FROM user_posts"
                                                   " WHERE user_id = ? ORDER BY id DESC"), {*uid})
                       : runQuery(query, QStringLiteral("SELECT id, post_id, post_type, post_title, content, create_time"
                                                   " FROM user_comments WHERE user_id = ? ORDER BY id DESC"), {*uid});
                   if (!ok)
                       return ApiReply::fail(kNoService);
                   QJsonArray data;
                   while (query.next()) {
                       if (posts) {
                           data.append(QJsonObject{{QStringLiteral("id"), query.value(0).toInt()},
                                                   {QStringLiteral("type"), query.value(1).toInt()},
                                                   {QStringLiteral("title"), query.value(2).toString()},
                                                   {QStringLiteral("postContent"), query.value(3).toString()},
                                                   {QStringLiteral("postDate"), query.value(4).toString()},
                                                   {QStringLiteral("postUserId"), *uid}});
                       } else {
                           // replyId is the comment's own id and the one the delete route expects;
                           // id is that of the post it was written under.
                           data.append(QJsonObject{{QStringLiteral("replyId"), query.value(0).toInt()},
                                                   {QStringLiteral("id"), query.value(1).toInt()},
                                                   {QStringLiteral("type"), query.value(2).toInt()},
                                                   {QStringLiteral("title"), query.value(3).toString()},
                                                   {QStringLiteral("content"), query.value(4).toString()},
                                                   {QStringLiteral("createTime"), query.value(5).toString()}});
                       }
                   }
                   return ApiReply::ok(QJsonObject{{QStringLiteral("data"), data}});
               });

    // Deleting one of the user's posts or comments, in its section: only the sender's own.
    router.add(QStringLiteral("GET"), kWeb + QStringLiteral("(interest|specialist|takingphoto|activityparty|exhibit)(Post|Reply)/(\\d{1,9})/delete"),
               [](const ApiRequest &request, ApiContext &context) {
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   const int section = sectionType(request.match.captured(1));
                   const bool post = request.match.captured(2) == QLatin1String("Post");
                   // Comments can be deleted in the exhibit section but posts cannot, so
                   // exhibitPost is answered like an unknown path.
                   if (post && section == 5)
                       return ApiReply::notFound();
                   const int id = request.match.captured(3).toInt();
                   // The row is read before it is deleted because the section must fit as well.
                   // Deleting a post of type 1 through specialistPost finds the row, sees 1
                   // against section 3 and answers that there is no such post.
                   QSqlQuery find(context.db);
                   const bool found = post
                       ? runQuery(find, QStringLiteral("SELECT type FROM user_posts WHERE id = ? AND user_id = ?"), {id, *uid})
                       : runQuery(find, QStringLiteral("SELECT post_type FROM user_comments WHERE id = ? AND user_id = ?"), {id, *uid});
                   if (!found)
                       return ApiReply::fail(kNoService);
                   if (!find.next() || !typeInSection(find.value(0).toInt(), section))
                       return ApiReply::fail(post ? QStringLiteral("没有找到这篇帖子") : QStringLiteral("没有找到这条评论"));
                   QSqlQuery remove(context.db);
                   const bool removed = post
                       ? runQuery(remove, QStringLiteral("DELETE FROM user_posts WHERE id = ? AND user_id = ?"), {id, *uid})
                       : runQuery(remove, QStringLiteral("DELETE FROM user_comments WHERE id = ? AND user_id = ?"), {id, *uid});
                   return removed ? ApiReply::ok() : ApiReply::fail(kNoService);
               });

    // The user's game results by game type, in the order of the types.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("games/statistical"),
               [](const ApiRequest &request, ApiContext &context) {
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   if (!seed(context.db, *uid))
                       return ApiReply::fail(kNoService);
                   QSqlQuery query(context.db);
                   // The grouping below only compares a row with the one before it, so rows of one
                   // type must come together; ORDER BY game_type guarantees that.
                   if (!runQuery(query, QStringLiteral("SELECT game_type, type_title, task_id, task_title, used_ms, champion_ms,"
                                                  " score, over_me, complete_date FROM game_results WHERE user_id = ?"
                                                  " ORDER BY game_type, id"), {*uid}))
                       return ApiReply::fail(kNoService);
                   QJsonArray types;
                   QJsonObject current;
                   QJsonArray tasks;
                   // Finishes the group being built and clears tasks for the next one. Before the
                   // first group is opened it does nothing.
                   auto close = [&] {
                       if (current.isEmpty())
                           return;
                       current.insert(QStringLiteral("gameTasks"), tasks);
                       types.append(current);
                       tasks = QJsonArray();
                   };
                   while (query.next()) {
                       const int type = query.value(0).toInt();
                       // An empty current has no id, so toInt gives -1 and the first row opens a
                       // group. For types 1, 1, 2 the second row joins the first, and the third
                       // closes type 1 with two tasks and opens type 2. The title is that of the
                       // group's first row.
                       if (current.value(QStringLiteral("id")).toInt(-1) != type) {
                           close();
                           current = {{QStringLiteral("id"), type}, {QStringLiteral("title"), query.value(1).toString()}};
                       }
                       tasks.append(QJsonObject{{QStringLiteral("id"), query.value(2).toInt()},
                                                {QStringLiteral("tid"), type},
                                                {QStringLiteral("title"), query.value(3).toString()},
                                                {QStringLiteral("usedTime"), query.value(4).toLongLong()},
                                                {QStringLiteral("champion"), query.value(5).toLongLong()},
                                                {QStringLiteral("score"), query.value(6).toInt()},
                                                {QStringLiteral("overMe"), query.value(7).toInt()},
                                                {QStringLiteral("status"), 1},
                                                {QStringLiteral("completeDate"), query.value(8).toString()}});
                   }
                   // No later row closes the last group, so it is done here. Without rows this
                   // adds nothing and the reply is an empty array.
                   close();
                   return ApiReply::ok(types);
               });
}
