/*
 * Prepares the community's SQLite tables and registers the routes that read and write them. Setup
 * order matters: tables and columns first, then the one-time sample load, then the routes. A post
 * list handler turns its path into a WHERE fragment with bound values and hands it to listPosts,
 * which adds title search, paging and JSON. A write handler identifies the user before it
 * validates input or changes a row. The integer type stored with a post (1 to 4 for the sections
 * posted to here) decides which lists and reply routes reach it, while 5 marks a comment on an
 * exhibit instead of a post.
 */
#include "api/Api.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QVariant>

// The community's lists: interest groups, the posts of each section and
// their searches, expert subjects and experts. Posts live in the user
// centre's user_posts table, widened by the community's columns, so that a
// user's own posts are the same rows in both places. The sample content
// (server/sample-data/community.json) is loaded once into an empty store;
// its posters have no account (user_id 0), so nobody can delete them.
namespace {

// Both prefixes are joined with regular expression fragments to form route patterns, so whatever
// is added to them is read as a pattern and its capture groups are numbered from 1.
const QString kCommunity = QStringLiteral("/museum/app/community/");
const QString kApp = QStringLiteral("/museum/app/");
const QString kNoService = QStringLiteral("服务暂不可用，请稍后再试");
// A larger pagesize is lowered to this by pageOf rather than refused, so a client that asks for
// 1000 rows gets at most 500 and has to page on.
constexpr int kMaxPageSize = 500;

// The columns a post needs beyond the user centre's own.
bool widenPosts(QSqlDatabase &db)
{
    // Safe to repeat at each start: tables are created only if absent, and a column is added only
    // when the table lacks it. It stops at the first statement that fails and returns false,
    // leaving the earlier steps in place for the next run to skip.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS user_posts (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                   " user_id INTEGER NOT NULL, type INTEGER NOT NULL, title TEXT NOT NULL,"
                                   " content TEXT NOT NULL, post_date TEXT NOT NULL)")))
        return false;
    // Each entry is a full column definition whose first word is the column name, which the loop
    // below relies on. SQLite refuses to add a NOT NULL column without a non-null default, so such
    // an entry needs one. The two poster columns stay nullable on purpose of the name lookup: NULL
    // there makes listPosts fall back to the account's own nickname and portrait.
    const QStringList columns = {
        QStringLiteral("group_id INTEGER NOT NULL DEFAULT 0"),   QStringLiteral("subject_key INTEGER NOT NULL DEFAULT -1"),
        QStringLiteral("source_type INTEGER NOT NULL DEFAULT 4"), QStringLiteral("is_hot INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("is_essence INTEGER NOT NULL DEFAULT 0"), QStringLiteral("praise_num INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("browse_num INTEGER NOT NULL DEFAULT 0"), QStringLiteral("reply_total INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("pics TEXT NOT NULL DEFAULT ''"),         QStringLiteral("poster_name TEXT"),
        QStringLiteral("poster_portrait TEXT"),
    };
    // Read after the CREATE above, so it describes the real table whether that statement made it
    // or found it. SQLite has no IF NOT EXISTS for ADD COLUMN, and adding a column twice is an
    // error, hence the comparison by name.
    const QSqlRecord present = db.record(QStringLiteral("user_posts"));
    for (const QString &column : columns) {
        if (present.indexOf(column.section(QLatin1Char(' '), 0, 0)) >= 0)
            continue;
        // For "group_id INTEGER NOT NULL DEFAULT 0" the check above looks for "group_id", and this
        // statement appends the whole definition. Existing rows take the default at once, so older
        // posts read as group 0 with subject -1.
        if (!query.exec(QStringLiteral("ALTER TABLE user_posts ADD COLUMN ") + column))
            return false;
    }
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS user_comments (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                   " user_id INTEGER NOT NULL, post_id INTEGER NOT NULL, post_type INTEGER NOT NULL,"
                                   " post_title TEXT NOT NULL, content TEXT NOT NULL, create_time TEXT NOT NULL)")))
        return false;
    // A reply is one of its writer's comments; an exhibit comment (post type
    // 5) names the exhibit's kind.
    const QStringList commentColumns = {QStringLiteral("pics TEXT NOT NULL DEFAULT ''"),
                                        QStringLiteral("is_correct INTEGER NOT NULL DEFAULT 0"),
                                        QStringLiteral("entity_type INTEGER NOT NULL DEFAULT 0")};
    // The same steps as for user_posts: the table has to exist before its columns are read, and
    // only the missing ones are added.
    const QSqlRecord commentsPresent = db.record(QStringLiteral("user_comments"));
    for (const QString &column : commentColumns) {
        if (commentsPresent.indexOf(column.section(QLatin1Char(' '), 0, 0)) >= 0)
            continue;
        if (!query.exec(QStringLiteral("ALTER TABLE user_comments ADD COLUMN ") + column))
            return false;
    }
    // The sample loader inserts into the first three of these tables by position, without naming
    // columns, so their column order has to stay in step with the value lists in loadRows. The
    // last table holds one marker row for each completed load.
    const QStringList tables = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS community_groups (id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                       " title_pic TEXT NOT NULL, introduce TEXT NOT NULL, vote INTEGER NOT NULL,"
                       " create_time TEXT NOT NULL, creator TEXT NOT NULL, portrait TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS community_subjects (key INTEGER PRIMARY KEY, value TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS community_experts (id INTEGER PRIMARY KEY,"
                       " subject_key INTEGER NOT NULL, name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS community_seeded (what TEXT PRIMARY KEY)"),
    };
    for (const QString &sql : tables) {
        if (!query.exec(sql))
            return false;
    }
    return true;
}

bool loadRows(QSqlDatabase &db, const QJsonObject &data)
{
    // Runs inside the transaction that loadSample opens and leaves commit or rollback to it. Any
    // false return must lead to a rollback, because by then the marker row and some of the content
    // may already be written.
    QSqlQuery query(db);
    if (!runQuery(query, QStringLiteral("INSERT OR IGNORE INTO community_seeded (what) VALUES ('sample')")))
        return false;
    // The marker's primary key makes the insert a no-op once the sample is in, so zero affected
    // rows means there is nothing left to do. This also keeps sample rows that were deleted later
    // from coming back at the next start.
    if (query.numRowsAffected() == 0)
        return true;
    for (const QJsonValue &row : data.value(QStringLiteral("groups")).toArray()) {
        const QJsonObject g = row.toObject();
        // Eight values for the eight columns of community_groups, in the order in which the table
        // declares them. OR IGNORE keeps a row that already has the same id.
        if (!runQuery(query, QStringLiteral("INSERT OR IGNORE INTO community_groups VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {g.value("id").toInt(), g.value("name").toString(), g.value("titlePic").toString(),
                  g.value("introduce").toString(), g.value("vote").toInt(), g.value("createTime").toString(),
                  g.value("creator").toString(), g.value("portrait").toString()}))
            return false;
    }
    for (const QJsonValue &row : data.value(QStringLiteral("subjects")).toArray()) {
        const QJsonObject s = row.toObject();
        if (!runQuery(query, QStringLiteral("INSERT OR IGNORE INTO community_subjects VALUES (?, ?)"),
                 {s.value("key").toInt(), s.value("value").toString()}))
            return false;
    }
    for (const QJsonValue &row : data.value(QStringLiteral("experts")).toArray()) {
        const QJsonObject e = row.toObject();
        if (!runQuery(query, QStringLiteral("INSERT OR IGNORE INTO community_experts VALUES (?, ?, ?)"),
                 {e.value("id").toInt(), e.value("subject").toInt(), e.value("name").toString()}))
            return false;
    }
    for (const QJsonValue &row : data.value(QStringLiteral("posts")).toArray()) {
        const QJsonObject p = row.toObject();
        // Pictures are kept as compact JSON text in one column, the same form that picsText writes
        // for new posts, so postRow can parse either. A missing or non-array "pics" becomes an
        // empty array.
        const QString pics = QString::fromUtf8(QJsonDocument(p.value("pics").toArray()).toJson(QJsonDocument::Compact));
        // The ids come from the sample file, and OR IGNORE leaves an existing post with the same
        // id untouched. Because the column is AUTOINCREMENT, posts added afterwards get ids above
        // the largest one used so far. The literal 0 is the user id and the literal 4 the
        // source_type.
        if (!runQuery(query,
                 QStringLiteral("INSERT OR IGNORE INTO user_posts (id, user_id, type, title, content, post_date, group_id,"
                                " subject_key, source_type, is_hot, is_essence, praise_num, browse_num, reply_total, pics,"
                                " poster_name, poster_portrait) VALUES (?, 0, ?, ?, ?, ?, ?, ?, 4, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {p.value("id").toInt(), p.value("type").toInt(), p.value("title").toString(),
                  p.value("postContent").toString(), p.value("postDate").toString(), p.value("group").toInt(),
                  p.value("subject").toInt(-1), p.value("hot").toInt(), p.value("essence").toInt(),
                  p.value("praise").toInt(), p.value("browse").toInt(), p.value("replies").toInt(), pics,
                  p.value("poster").toString(), p.value("portrait").toString()}))
            return false;
    }
    return true;
}

bool loadSample(QSqlDatabase &db, const QString &file)
{
    // Reads the file before opening the transaction, so an unreadable file fails without touching
    // the database. The file is opened and parsed at every start, even when the marker in loadRows
    // then skips the inserts.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject data = QJsonDocument::fromJson(in.readAll()).object();
    if (!db.transaction())
        return false;
    // Marker and content are committed together. After a failure the rollback removes the marker
    // too, so the next start tries the whole load again instead of taking a partial one for
    // complete.
    if (!loadRows(db, data)) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// Page size and page from the request, kept in bounds.
std::pair<int, int> pageOf(const ApiRequest &request, int fallbackSize)
{
    // Returns the size and the row offset, in the order of the LIMIT and OFFSET placeholders. With
    // pagesize 20 and currentpage 3 the result is {20, 40}. A pagesize of 0 becomes 1, and a page
    // below 1 becomes the first page with offset 0.
    const int size = std::clamp(request.intVar(QStringLiteral("pagesize"), fallbackSize), 1, kMaxPageSize);
    const int page = std::max(request.intVar(QStringLiteral("currentpage"), 1), 1);
    return {size, (page - 1) * size};
}

// A LIKE pattern that finds the text anywhere, with its wildcards taken
// literally.
QString containing(const QString &text)
{
    // The backslash has to be doubled first; done later, it would also double the backslashes put
    // in front of the wildcards. For example, 50%_a becomes %50\%\_a%. The pattern works only with
    // ESCAPE '\' in the query, since SQLite has no default escape character for LIKE.
    QString escaped = text;
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    escaped.replace(QLatin1String("%"), QLatin1String("\\%"));
    escaped.replace(QLatin1String("_"), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QJsonObject postRow(const QSqlQuery &q)
{
    // Reads the columns by position, so the indexes 0 to 13 must follow the SELECT list in
    // listPosts exactly. The stored picture text is parsed back into an array, and text that is
    // not a JSON array yields an empty one instead of an error.
    return {{QStringLiteral("id"), q.value(0).toInt()},
            {QStringLiteral("type"), q.value(1).toInt()},
            {QStringLiteral("title"), q.value(2).toString()},
            {QStringLiteral("postContent"), q.value(3).toString()},
            {QStringLiteral("postDate"), q.value(4).toString()},
            {QStringLiteral("isHot"), q.value(5).toInt()},
            {QStringLiteral("isEssence"), q.value(6).toInt()},
            {QStringLiteral("praiseNum"), q.value(7).toInt()},
            {QStringLiteral("browseNum"), q.value(8).toInt()},
            {QStringLiteral("replyTotal"), q.value(9).toInt()},
            {QStringLiteral("pics"), QJsonDocument::fromJson(q.value(10).toString().toUtf8()).array()},
            {QStringLiteral("postUserId"), q.value(11).toInt()},
            {QStringLiteral("postUserName"), q.value(12).toString()},
            {QStringLiteral("postPortrait"), q.value(13).toString()}};
}

// The posts that a filter picks, newest first, one page of them. The title
// matches the stored text as typed and as the app's publish sends it
// (URI-encoded once).
ApiReply listPosts(const ApiRequest &request, ApiContext &context, QString where, QVariantList values)
{
    // The fragment in where is pasted into the SQL as it stands, so callers pass fixed text only
    // and put request data into values. Values are bound in placeholder order: first those of the
    // filter, then the two title patterns, then size and offset.
    const QString title = request.var(QStringLiteral("title")).trimmed();
    if (!title.isEmpty()) {
        where += QStringLiteral(" AND (p.title LIKE ? ESCAPE '\\' OR p.title LIKE ? ESCAPE '\\')");
        // The listed characters are the ones that JavaScript's encodeURIComponent leaves alone and
        // Qt would otherwise encode, so both encodings agree. A search for 馆 looks for the
        // character itself and for %E9%A6%86, whose percent signs are escaped by containing so
        // that they match literally.
        values << containing(title) << containing(QString::fromLatin1(QUrl::toPercentEncoding(title, "!~*'()")));
    }
    const auto [size, offset] = pageOf(request, 200);
    values << size << offset;
    QSqlQuery query(context.db);
    // The left join keeps posts whose user_id has no account, such as the sample's 0. A name
    // stored with the post wins; otherwise the nickname, then the account, then an empty text is
    // used. Sorting by id rather than by date gives a stable order for paging, even among posts of
    // the same second.
    const QString sql = QStringLiteral(
        "SELECT p.id, p.type, p.title, p.content, p.post_date, p.is_hot, p.is_essence, p.praise_num, p.browse_num,"
        " p.reply_total, p.pics, p.user_id, COALESCE(p.poster_name, u.nickname, u.account, ''),"
        " COALESCE(p.poster_portrait, u.portrait, '') FROM user_posts p LEFT JOIN users u ON u.uid = p.user_id"
        " WHERE ") + where + QStringLiteral(" ORDER BY p.id DESC LIMIT ? OFFSET ?");
    // The parts of the statement carry their own spaces and parentheses. A fragment with a
    // top-level OR would need parentheses of its own, because the title test is attached to it
    // with AND.
    if (!runQuery(query, sql, values))
        return ApiReply::fail(kNoService);
    QJsonArray data;
    while (query.next())
        data.append(postRow(query));
    return ApiReply::ok(QJsonObject{{QStringLiteral("data"), data}});
}

ApiReply listGroups(const ApiRequest &request, ApiContext &context)
{
    // The three totals are computed from the posts at each request, so they follow new posts,
    // replies and praise without counters to maintain. SUM over no rows is NULL, which COALESCE
    // turns into 0: a group without posts reports 0, 0 and 0. Only type 1 posts count.
    const auto [size, offset] = pageOf(request, 150);
    QSqlQuery query(context.db);
    if (!runQuery(query,
             QStringLiteral("SELECT g.id, g.name, g.title_pic, g.introduce, g.vote, g.create_time, g.creator, g.portrait,"
                            " (SELECT COUNT(*) FROM user_posts p WHERE p.type = 1 AND p.group_id = g.id),"
                            " (SELECT COALESCE(SUM(p.reply_total), 0) FROM user_posts p WHERE p.type = 1 AND p.group_id = g.id),"
                            " (SELECT COALESCE(SUM(p.praise_num), 0) FROM user_posts p WHERE p.type = 1 AND p.group_id = g.id)"
                            " FROM community_groups g ORDER BY g.id LIMIT ? OFFSET ?"),
             {size, offset}))
        return ApiReply::fail(kNoService);
    QJsonArray data;
    while (query.next()) {
        data.append(QJsonObject{{QStringLiteral("id"), query.value(0).toInt()},
                                {QStringLiteral("name"), query.value(1).toString()},
                                {QStringLiteral("titlePic"), query.value(2).toString()},
                                {QStringLiteral("introduce"), query.value(3).toString()},
                                {QStringLiteral("vote"), query.value(4).toInt()},
                                {QStringLiteral("createTime"), query.value(5).toString()},
                                {QStringLiteral("creator"), query.value(6).toString()},
                                {QStringLiteral("portrait"), query.value(7).toString()},
                                {QStringLiteral("totalPostNum"), query.value(8).toInt()},
                                {QStringLiteral("replyTotal"), query.value(9).toInt()},
                                {QStringLiteral("praiseNum"), query.value(10).toInt()}});
    }
    return ApiReply::ok(QJsonObject{{QStringLiteral("data"), data}});
}

// An integer variable of at most 9 digits, or the fallback.
int intOr(const ApiRequest &request, const QString &name, int fallback)
{
    // The limit of nine digits keeps the value within a 32-bit int, at most 999999999, so toInt
    // cannot overflow. Empty text, "12a", "+5" and "1234567890" all give the fallback. A caller
    // that uses -1 as fallback cannot tell a sent -1 from a missing value.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("-?\\d{1,9}")));
    const QString text = request.var(name);
    return digits.match(text).hasMatch() ? text.toInt() : fallback;
}


// --- Writes: posts, replies, exhibit comments and praise -------------------------

const QString kNoUser = QStringLiteral("请先登录！");
// textOf compares these limits with the text in the form it arrives in. While it is
// percent-encoded, a Chinese character such as 馆 takes nine units, so a title of 200 holds 22 of
// them.
constexpr int kMaxTitle = 200;
constexpr int kMaxText = 4000;
constexpr int kMaxPics = 9;

// "pics": the upload's paths joined with ",", or nothing; none when it holds
// anything else.
std::optional<QJsonArray> picsOf(const ApiRequest &request)
{
    // The match covers the whole path: 32 lowercase hex digits and one of four extensions directly
    // under upload/. This rules out other folders, parent paths and outside addresses, so only
    // names of that shape reach the stored list.
    static const QRegularExpression upload(
        QRegularExpression::anchoredPattern(QStringLiteral("upload/[0-9a-f]{32}\\.(?:jpg|png|gif|bmp)")));
    const QString text = request.var(QStringLiteral("pics"));
    QJsonArray pics;
    // No pictures is a valid answer and gives an empty array, which differs from nullopt. Callers
    // therefore test the optional itself and not the number of pictures.
    if (text.isEmpty())
        return pics;
    // Empty parts are kept by split, so a trailing or doubled comma produces an empty path that
    // fails the match. One bad path rejects the whole list, and so does a tenth one.
    const QStringList paths = text.split(QLatin1Char(','));
    if (paths.size() > kMaxPics)
        return std::nullopt;
    for (const QString &path : paths) {
        if (!upload.match(path).hasMatch())
            return std::nullopt;
        pics.append(path);
    }
    return pics;
}

QString picsText(const QJsonArray &pics)
{
    // The stored form that postRow and commentRows parse; with no pictures it is the text [].
    return QString::fromUtf8(QJsonDocument(pics).toJson(QJsonDocument::Compact));
}

QString nowText()
{
    // Local server time with fixed-width fields, so comparing two of these texts also compares the
    // times they stand for.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A text as the wire carries it (still URI-encoded once), within its limit.
std::optional<QString> textOf(const ApiRequest &request, const QString &name, int limit)
{
    // Trimming serves only the blank test; the returned text keeps its outer spaces. Blank and
    // over-long texts both give nullopt. Length is counted in UTF-16 units, and a text of exactly
    // the limit passes.
    const QString text = request.var(name);
    if (text.trimmed().isEmpty() || text.size() > limit)
        return std::nullopt;
    return text;
}

// A new post of a type, in a group or under an expert's subject.
ApiReply newPost(const ApiRequest &request, ApiContext &context, int type, int group)
{
    // Checks run from cheap to costly: the user, then the fields, then the lookups, and the single
    // INSERT comes last, so a refused request leaves no trace in the posts. Group 0 means that the
    // post belongs to no group.
    const auto uid = userOf(request, context.db);
    if (!uid)
        return ApiReply::fail(kNoUser);
    const auto title = textOf(request, QStringLiteral("title"), kMaxTitle);
    const auto content = textOf(request, QStringLiteral("postContent"), kMaxText);
    const auto pics = picsOf(request);
    if (!title)
        return ApiReply::fail(QStringLiteral("标题不能为空！"));
    if (!content)
        return ApiReply::fail(QStringLiteral("内容不能为空！"));
    if (!pics)
        return ApiReply::fail(QStringLiteral("图片不正确"));
    QSqlQuery query(context.db);
    // The lookup runs only for a positive group. A failed query and an absent group give the same
    // answer, as either way the group could not be confirmed.
    if (group > 0 && (!runQuery(query, QStringLiteral("SELECT 1 FROM community_groups WHERE id = ?"), {group}) || !query.next()))
        return ApiReply::fail(QStringLiteral("没有找到这个兴趣小组"));
    int subject = -1;
    // "specialists" carries an expert's id, but the post keeps only that expert's subject. If
    // expert 7 has subject_key 2, the post is stored with subject 2 and is found by subjectkey=2.
    // Without an expert it stays at -1; a value that is not a number is looked up as id 0.
    if (type == 3 && !request.var(QStringLiteral("specialists")).isEmpty()) {
        if (!runQuery(query, QStringLiteral("SELECT subject_key FROM community_experts WHERE id = ?"),
                 {intOr(request, QStringLiteral("specialists"), 0)})
            || !query.next())
            return ApiReply::fail(QStringLiteral("没有找到这位专家"));
        subject = query.value(0).toInt();
    }
    // The poster columns are left out and stay NULL, so the lists show the user's current nickname
    // and portrait instead of a copy from the time of posting. The counters start from their
    // defaults of 0.
    if (!runQuery(query,
             QStringLiteral("INSERT INTO user_posts (user_id, type, title, content, post_date, group_id, subject_key,"
                            " source_type, pics) VALUES (?, ?, ?, ?, ?, ?, ?, 4, ?)"),
             {*uid, type, *title, *content, nowText(), group, subject, picsText(*pics)}))
        return ApiReply::fail(kNoService);
    return ApiReply::ok();
}

// A reply to a post of a type: one of the replier's comments.
ApiReply newReply(const ApiRequest &request, ApiContext &context, int postId, int type)
{
    // Stores the reply as a row in user_comments and raises the post's counter. The post must
    // belong to the section named by type; an id from another section is answered as not found.
    const auto uid = userOf(request, context.db);
    if (!uid)
        return ApiReply::fail(kNoUser);
    const auto content = textOf(request, QStringLiteral("replyContent"), kMaxText);
    const auto pics = picsOf(request);
    if (!content)
        return ApiReply::fail(QStringLiteral("内容不能为空！"));
    if (!pics)
        return ApiReply::fail(QStringLiteral("图片不正确"));
    QSqlQuery query(context.db);
    // Section 2 takes in each type that has no section of its own, just as the activityparty list
    // does, and the two conditions must stay alike or a listed post could not be answered. The
    // fragment for section 2 has one placeholder less, which is why the value list changes with
    // it.
    const QString typeTest = type == 2 ? QStringLiteral("type NOT IN (1, 3, 4, 5)") : QStringLiteral("type = ?");
    const QVariantList find = type == 2 ? QVariantList{postId} : QVariantList{postId, type};
    if (!runQuery(query, QStringLiteral("SELECT title, type FROM user_posts WHERE id = ? AND ") + typeTest, find)
        || !query.next())
        return ApiReply::fail(QStringLiteral("没有找到这个帖子"));
    // Both values are taken out now because the same query object is used again below, which
    // discards this result. The post's real type is stored with the comment, not the section's: a
    // post of type 6 answered through section 2 gives post_type 6.
    const QString title = query.value(0).toString();
    const int postType = query.value(1).toInt();
    // The comment and the counter change together. Otherwise a failure between them would leave
    // reply_total out of step with the replies, and that total is shown with the post and summed
    // for its group. The addition is done in SQL, so it works on the current value and not on one
    // read earlier.
    if (!context.db.transaction())
        return ApiReply::fail(kNoService);
    const bool ok = runQuery(query,
                        QStringLiteral("INSERT INTO user_comments (user_id, post_id, post_type, post_title, content,"
                                       " create_time, pics) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {*uid, postId, postType, title, *content, nowText(), picsText(*pics)})
                    && runQuery(query, QStringLiteral("UPDATE user_posts SET reply_total = reply_total + 1 WHERE id = ?"), {postId});
    // A commit that fails is rolled back as well, so that the connection is not left inside a
    // transaction for later requests.
    if (!ok || !context.db.commit()) {
        context.db.rollback();
        return ApiReply::fail(kNoService);
    }
    return ApiReply::ok();
}

QJsonArray commentRows(QSqlQuery &query)
{
    // Consumes the remaining rows of a query that begins with kCommentColumns; the indexes 0 to 7
    // follow that list. Replies and exhibit comments share it and so have the same JSON fields.
    QJsonArray data;
    while (query.next()) {
        data.append(QJsonObject{{QStringLiteral("id"), query.value(0).toInt()},
                                {QStringLiteral("replyContent"), query.value(1).toString()},
                                {QStringLiteral("replyDate"), query.value(2).toString()},
                                {QStringLiteral("userId"), query.value(3).toInt()},
                                {QStringLiteral("userName"), query.value(4).toString()},
                                {QStringLiteral("portrait"), query.value(5).toString()},
                                {QStringLiteral("pics"), QJsonDocument::fromJson(query.value(6).toString().toUtf8()).array()},
                                {QStringLiteral("isCorrect"), query.value(7).toInt()}});
    }
    return data;
}

// The start of a statement, to which callers add WHERE, ORDER BY and LIMIT; the space at the end
// is needed for that. The left join keeps comments whose writer is no longer found and gives them
// an empty name and portrait.
const QString kCommentColumns = QStringLiteral(
    "SELECT c.id, c.content, c.create_time, c.user_id, COALESCE(u.nickname, u.account, ''), COALESCE(u.portrait, ''),"
    " c.pics, c.is_correct FROM user_comments c LEFT JOIN users u ON u.uid = c.user_id ");

ApiReply listReplies(const ApiRequest &request, ApiContext &context, int postId)
{
    const auto [size, offset] = pageOf(request, 300);
    QSqlQuery query(context.db);
    // Exhibit comments keep the exhibit's id in post_id, and it may equal a post's id, so type 5
    // has to be left out here. Replies marked correct come first, the others from oldest to
    // newest. An unknown post gives an empty list, not a failure.
    if (!runQuery(query, kCommentColumns + QStringLiteral("WHERE c.post_id = ? AND c.post_type <> 5"
                                                     " ORDER BY c.is_correct DESC, c.id LIMIT ? OFFSET ?"),
             {postId, size, offset}))
        return ApiReply::fail(kNoService);
    return ApiReply::ok(QJsonObject{{QStringLiteral("data"), commentRows(query)}});
}

} // namespace

// --- Group membership -----------------------------------------------------------------

// Who belongs to which interest group. The check answers code 1 for a
// member and -4 for anyone else; an unknown user or group is code -1.
// Joining and leaving are accepted only for an existing user and group, and
// each leaves the membership as asked, whatever it was before.
namespace {

bool groupExists(QSqlDatabase &db, int group)
{
    // False means either that the group is absent or that the query failed; callers answer both as
    // an unknown group.
    QSqlQuery query(db);
    return runQuery(query, QStringLiteral("SELECT 1 FROM community_groups WHERE id = ?"), {group}) && query.next();
}

void registerGroupMembership(Router &router, ApiContext &context)
{
    // The primary key over both columns allows one row for each user in a group, and joining
    // relies on it. If the table cannot be created, a warning is logged and the routes are still
    // added, so their membership queries then answer with a failure.
    QSqlQuery create(context.db);
    if (!create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS group_members (group_id INTEGER NOT NULL,"
                                    " user_id INTEGER NOT NULL, join_time TEXT NOT NULL,"
                                    " PRIMARY KEY (group_id, user_id))")))
        qWarning("the group members' table could not be set up");

    // The group id is capture 1 in both routes below; the word join or exit is capture 2 in the
    // second.
    const QString group = kCommunity + QStringLiteral("interestgroup/(\\d{1,9})/");
    router.add(QStringLiteral("GET"), group + QStringLiteral("post/check"),
               [](const ApiRequest &request, ApiContext &context) {
                   // The handler's own context parameter hides the outer one, and the lambda
                   // captures nothing, so each call works with the context it is given.
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser, -1);
                   const int id = request.match.captured(1).toInt();
                   if (!groupExists(context.db, id))
                       return ApiReply::fail(QStringLiteral("没有找到这个兴趣小组"), -1);
                   QSqlQuery query(context.db);
                   if (!runQuery(query, QStringLiteral("SELECT 1 FROM group_members WHERE group_id = ? AND user_id = ?"),
                            {id, *uid}))
                       return ApiReply::fail(kNoService, -1);
                   if (!query.next())
                       return ApiReply::fail(QStringLiteral("还没有加入这个兴趣小组"), -4);
                   return ApiReply::ok();
               });
    router.add(QStringLiteral("POST"), group + QStringLiteral("(join|exit)"),
               [](const ApiRequest &request, ApiContext &context) {
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   const int id = request.match.captured(1).toInt();
                   if (!groupExists(context.db, id))
                       return ApiReply::fail(QStringLiteral("没有找到这个兴趣小组"));
                   const bool join = request.match.captured(2) == QLatin1String("join");
                   // Only joining looks at "type", which must be 0; a missing or malformed value
                   // becomes -1 and is refused. Leaving ignores it.
                   if (join && intOr(request, QStringLiteral("type"), -1) != 0)
                       return ApiReply::fail(QStringLiteral("类型不正确"));
                   QSqlQuery query(context.db);
                   // Joining twice keeps the first row and its join_time, since OR IGNORE skips
                   // the duplicate key. Leaving without being a member deletes nothing and still
                   // succeeds. The result therefore depends on whether the statement ran, not on
                   // how many rows it changed.
                   const bool ok = join
                       ? runQuery(query, QStringLiteral("INSERT OR IGNORE INTO group_members (group_id, user_id, join_time)"
                                                        " VALUES (?, ?, ?)"),
                                  {id, *uid, nowText()})
                       : runQuery(query, QStringLiteral("DELETE FROM group_members WHERE group_id = ? AND user_id = ?"),
                                  {id, *uid});
                   return ok ? ApiReply::ok() : ApiReply::fail(kNoService);
               });
}

} // namespace

void registerHdsqApi(Router &router, ApiContext &context)
{
    // The order matters: the sample's INSERTs name columns and tables that widenPosts creates, and
    // || skips the load when that step fails. Either failure is only logged, and the routes are
    // registered all the same.
    if (!widenPosts(context.db) || !loadSample(context.db, context.sampleDataDir + QStringLiteral("/community.json")))
        qWarning("the community's tables or sample content could not be set up");

    // One capture group of up to nine digits, which toInt can always hold. Handlers read it as
    // captured(1), so no other group may be put before it in a path.
    const QString id = QStringLiteral("(\\d{1,9})");
    // The 2 is a fixed part of this path and not a group id; listGroups does not read it and pages
    // through all groups.
    router.add(QStringLiteral("GET"), kCommunity + QStringLiteral("interestgroup/2"), listGroups);
    router.add(QStringLiteral("GET"), kCommunity + QStringLiteral("interestgroup/posts"),
               [](const ApiRequest &request, ApiContext &context) {
                   return listPosts(request, context, QStringLiteral("p.type = 1"), {});
               });
    router.add(QStringLiteral("GET"), kCommunity + QStringLiteral("interestgroup/") + id + QStringLiteral("/posts"),
               [](const ApiRequest &request, ApiContext &context) {
                   return listPosts(request, context, QStringLiteral("p.type = 1 AND p.group_id = ?"),
                                    {request.match.captured(1).toInt()});
               });
    router.add(QStringLiteral("GET"), kCommunity + QStringLiteral("activityparty/posts"),
               [](const ApiRequest &request, ApiContext &context) {
                   // A catch-all for the types without a section of their own, so it also shows
                   // posts of types other than the 2 that newPost stores here. Keep it equal to
                   // the section 2 test in newReply.
                   return listPosts(request, context, QStringLiteral("p.type NOT IN (1, 3, 4, 5)"), {});
               });
    router.add(QStringLiteral("GET"), kCommunity + QStringLiteral("specialist/posts"),
               [](const ApiRequest &request, ApiContext &context) {
                   // A missing or malformed key falls back to -1, which means no filter rather
                   // than a search for posts stored with subject -1.
                   const int subject = intOr(request, QStringLiteral("subjectkey"), -1);
                   if (subject == -1)
                       return listPosts(request, context, QStringLiteral("p.type = 3"), {});
                   return listPosts(request, context, QStringLiteral("p.type = 3 AND p.subject_key = ?"), {subject});
               });
    router.add(QStringLiteral("GET"), kCommunity + QStringLiteral("complain/posts"),
               [](const ApiRequest &request, ApiContext &context) {
                   // Without a valid sourcetype the whole section is listed. Posts from newPost
                   // and from the sample carry source_type 4, so sourcetype=4 includes them.
                   const int source = intOr(request, QStringLiteral("sourcetype"), -1);
                   if (source == -1)
                       return listPosts(request, context, QStringLiteral("p.type = 4"), {});
                   return listPosts(request, context, QStringLiteral("p.type = 4 AND p.source_type = ?"), {source});
               });
    router.add(QStringLiteral("GET"), kCommunity + QStringLiteral("specialist/subjects"),
               [](const ApiRequest &, ApiContext &context) {
                   QSqlQuery query(context.db);
                   if (!runQuery(query, QStringLiteral("SELECT key, value FROM community_subjects ORDER BY key")))
                       return ApiReply::fail(kNoService);
                   QJsonArray subjects;
                   while (query.next())
                       subjects.append(QJsonObject{{QStringLiteral("key"), query.value(0).toInt()},
                                                   {QStringLiteral("value"), query.value(1).toString()}});
                   // Here the array itself is the reply's content, whereas the other lists wrap
                   // theirs in an object with a "data" member.
                   return ApiReply::ok(subjects);
               });
    // Key -1 (no subject chosen) gives every expert.
    router.add(QStringLiteral("GET"), kCommunity + QStringLiteral("(-?\\d{1,9})/specialist"),
               [](const ApiRequest &request, ApiContext &context) {
                   // The path pattern allows a minus sign so that -1 can be sent. Other negative
                   // keys are searched like any key and give an empty list when no expert has
                   // them.
                   const int subject = request.match.captured(1).toInt();
                   QSqlQuery query(context.db);
                   const bool ok = subject == -1
                       ? runQuery(query, QStringLiteral("SELECT id, name FROM community_experts ORDER BY id"))
                       : runQuery(query, QStringLiteral("SELECT id, name FROM community_experts WHERE subject_key = ? ORDER BY id"),
                             {subject});
                   if (!ok)
                       return ApiReply::fail(kNoService);
                   QJsonArray experts;
                   while (query.next())
                       experts.append(QJsonObject{{QStringLiteral("id"), query.value(0).toInt()},
                                                  {QStringLiteral("name"), query.value(1).toString()}});
                   return ApiReply::ok(QJsonObject{{QStringLiteral("data"), experts}});
               });
    // Posts of each section.
    router.add(QStringLiteral("POST"), kCommunity + QStringLiteral("interestgroup/") + id + QStringLiteral("/post"),
               [](const ApiRequest &request, ApiContext &context) {
                   // The group comes from the path and is checked by newPost; the other three
                   // sections pass 0 and skip that check.
                   return newPost(request, context, 1, request.match.captured(1).toInt());
               });
    router.add(QStringLiteral("POST"), kCommunity + QStringLiteral("activityparty/post"),
               [](const ApiRequest &request, ApiContext &context) { return newPost(request, context, 2, 0); });
    router.add(QStringLiteral("POST"), kCommunity + QStringLiteral("specialist/post"),
               [](const ApiRequest &request, ApiContext &context) { return newPost(request, context, 3, 0); });
    router.add(QStringLiteral("POST"), kApp + QStringLiteral("complain/takingphoto/post"),
               [](const ApiRequest &request, ApiContext &context) { return newPost(request, context, 4, 0); });

    // Replies and their lists, by the post's section.
    const std::pair<QString, int> sections[] = {{kCommunity + QStringLiteral("interestgroup/"), 1},
                                                {kCommunity + QStringLiteral("activityparty/"), 2},
                                                {kCommunity + QStringLiteral("specialist/"), 3},
                                                {kApp + QStringLiteral("complain/takingphoto/"), 4}};
    // The handlers outlive this loop, so type is copied into each of them. The init-capture is
    // needed because a structured binding cannot be captured directly before C++20. Only replying
    // uses the type: the reply list goes by post id alone, whichever section's path it was asked
    // through.
    for (const auto &[base, type] : sections) {
        router.add(QStringLiteral("POST"), base + id + QStringLiteral("/reply"),
                   [type = type](const ApiRequest &request, ApiContext &context) {
                       return newReply(request, context, request.match.captured(1).toInt(), type);
                   });
        router.add(QStringLiteral("GET"), base + id + QStringLiteral("/replys"),
                   [](const ApiRequest &request, ApiContext &context) {
                       return listReplies(request, context, request.match.captured(1).toInt());
                   });
    }

    // An exhibit's comments, by its kind.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("sharing/exhibit/") + id + QStringLiteral("/comment"),
               [](const ApiRequest &request, ApiContext &context) {
                   const auto [size, offset] = pageOf(request, 300);
                   QSqlQuery query(context.db);
                   // The kind is part of the key, since exhibits of different kinds may share an
                   // id. Without a valid "type" the comments of kind 0 are listed.
                   if (!runQuery(query, kCommentColumns + QStringLiteral("WHERE c.post_id = ? AND c.post_type = 5 AND"
                                                                    " c.entity_type = ? ORDER BY c.id LIMIT ? OFFSET ?"),
                            {request.match.captured(1).toInt(), intOr(request, QStringLiteral("type"), 0), size, offset}))
                       return ApiReply::fail(kNoService);
                   return ApiReply::ok(QJsonObject{{QStringLiteral("data"), commentRows(query)}});
               });
    router.add(QStringLiteral("POST"), kApp + QStringLiteral("sharing/exhibit/") + id + QStringLiteral("/comment"),
               [](const ApiRequest &request, ApiContext &context) {
                   const auto uid = userOf(request, context.db);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   const auto content = textOf(request, QStringLiteral("content"), kMaxText);
                   const auto pics = picsOf(request);
                   // Unlike in the list above, the fallback is -1, so a comment sent without a
                   // kind is refused below instead of being filed under kind 0.
                   const int kind = intOr(request, QStringLiteral("type"), -1);
                   if (!content)
                       return ApiReply::fail(QStringLiteral("内容不能为空！"));
                   if (!pics)
                       return ApiReply::fail(QStringLiteral("图片不正确"));
                   if (kind != 0 && kind != 1 && kind != 22)
                       return ApiReply::fail(QStringLiteral("展品类型不正确"));
                   QSqlQuery query(context.db);
                   // The literal 5 keeps these rows out of the reply lists. No post is involved,
                   // so the title is left empty and no reply_total changes; a single INSERT needs
                   // no transaction.
                   if (!runQuery(query,
                            QStringLiteral("INSERT INTO user_comments (user_id, post_id, post_type, post_title, content,"
                                           " create_time, pics, entity_type) VALUES (?, ?, 5, '', ?, ?, ?, ?)"),
                            {*uid, request.match.captured(1).toInt(), *content, nowText(), picsText(*pics), kind}))
                       return ApiReply::fail(kNoService);
                   return ApiReply::ok();
               });

    // Praise, as often as the visitor likes.
    router.add(QStringLiteral("POST"), kCommunity + QStringLiteral("praise"),
               [](const ApiRequest &request, ApiContext &context) {
                   // The user is only required to be logged in. Who gave the praise is not stored,
                   // so a repeated request counts again.
                   if (!userOf(request, context.db))
                       return ApiReply::fail(kNoUser);
                   QSqlQuery query(context.db);
                   if (!runQuery(query, QStringLiteral("UPDATE user_posts SET praise_num = praise_num + 1 WHERE id = ?"),
                            {intOr(request, QStringLiteral("postId"), 0)}))
                       return ApiReply::fail(kNoService);
                   // The UPDATE also serves as the existence test: zero affected rows means that
                   // no post has this id. A missing or malformed postId is looked up as 0.
                   if (query.numRowsAffected() == 0)
                       return ApiReply::fail(QStringLiteral("没有找到这个帖子"));
                   return ApiReply::ok();
               });

    // Comes after widenPosts, which creates the community_groups table that the membership
    // handlers look groups up in.
    registerGroupMembership(router, context);
}
