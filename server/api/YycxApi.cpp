/*
 * Loads bookable items and their sessions from a JSON file into SQL tables and answers the HTTP
 * routes that list, book, cancel and map them. Registration creates the tables, refills items and
 * sessions, then adds the handlers, whose shared state is the database reached through the
 * context. A booking starts from a session id, passes the checks of the preorder handler and ends
 * as a row that also holds copies of the item's texts. Seats are not kept as a counter: they are
 * worked out from the booking rows when needed, so deleting a row gives its seats back.
 */
#include "api/Api.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>

namespace {

const QString kApp = QStringLiteral("/museum/app/museum/");
const QString kWeb = QStringLiteral("/museum/web/book/");
const QString kNoUser = QStringLiteral("请先登录！");
const QString kNoService = QStringLiteral("服务器忙，请稍后再试！");
const QString kBadDate = QStringLiteral("日期格式错误");
const QString kNoSession = QStringLiteral("没有找到这个场次");
const QString kFull = QStringLiteral("该场次已满，请选择其他场次");
const QString kTooMany = QStringLiteral("预约人数超过限制");
const QString kStarted = QStringLiteral("该场次已开始，不能预约");
const QString kGroupOnly = QStringLiteral("本场次只接受团队预约");
const QString kNoBooking = QStringLiteral("没有找到这条预约");
// Caps both the page size a caller may ask for and the number of bookings returned to one user.
constexpr int kMaxPage = 300;
// Sessions are kept from yesterday to a week ahead (UTC days).
constexpr int kFirstDay = -1;
constexpr int kLastDay = 7;

// IF NOT EXISTS leaves a table from an earlier run as it is, so editing a column here does not
// change a database that already has that table. Days are stored as ISO text and times are
// expected as HH:mm, which makes text order equal time order; the ORDER BY clauses rely on it.
// AUTOINCREMENT keeps the id of a cancelled booking from being given to a later one.
bool ensureTables(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return runQuery(q, QStringLiteral("CREATE TABLE IF NOT EXISTS yycx_items (id INTEGER PRIMARY KEY, type INTEGER NOT NULL,"
                                 " name TEXT NOT NULL, pic TEXT NOT NULL, play_time TEXT NOT NULL, browse_num INTEGER NOT NULL,"
                                 " introduction TEXT NOT NULL, address TEXT NOT NULL, floor INTEGER NOT NULL, x REAL NOT NULL,"
                                 " y REAL NOT NULL, film_prompt TEXT NOT NULL, activity_prompt TEXT NOT NULL)"))
           && runQuery(q, QStringLiteral("CREATE TABLE IF NOT EXISTS yycx_sessions (id INTEGER PRIMARY KEY, item_id INTEGER NOT NULL,"
                                    " day TEXT NOT NULL, begin TEXT NOT NULL, capacity INTEGER NOT NULL,"
                                    " is_group INTEGER NOT NULL)"))
           && runQuery(q, QStringLiteral("CREATE TABLE IF NOT EXISTS yycx_bookings (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                    " uid INTEGER NOT NULL, session_id INTEGER NOT NULL, item_id INTEGER NOT NULL,"
                                    " type INTEGER NOT NULL, name TEXT NOT NULL, pic TEXT NOT NULL, address TEXT NOT NULL,"
                                    " day TEXT NOT NULL, begin TEXT NOT NULL, num INTEGER NOT NULL, code TEXT NOT NULL,"
                                    " created TEXT NOT NULL)"));
}

// A session's id stays the same across restarts: its item, its day and its slot.
qint64 sessionId(int item, const QDate &day, int slot)
{
    // Item 12 on 2024-01-01 (Julian day 2460311) in slot 3 gives 12000000 + 311 * 100 + 3 =
    // 12031103. The slot must stay below 100 or it would run into the day digits, and the day part
    // repeats after 10000 days. The preorder reads the id back through intVar, which stops at
    // 2147483647; item ids up to 2146 always fit.
    return qint64(item) * 1000000 + (day.toJulianDay() % 10000) * 100 + slot;
}

// The items replace the content tables at every start, with their sessions
// laid out around today (UTC); bookings stay.
bool loadItems(QSqlDatabase &db, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Text that does not parse, or has no "items" array, gives an empty array here. The load then
    // goes on, empties both tables and still returns true.
    const QJsonArray items = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("items")).toArray();
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    // The deletes are in the same transaction as the inserts, so a failed load brings the previous
    // items and sessions back.
    bool ok = runQuery(q, QStringLiteral("DELETE FROM yycx_sessions")) && runQuery(q, QStringLiteral("DELETE FROM yycx_items"));
    // Read once per load, so all items get the same days, and the window moves on only when the
    // load runs again.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    for (const QJsonValue &v : items) {
        const QJsonObject item = v.toObject();
        const int id = item.value(QStringLiteral("id")).toInt();
        QSqlQuery insert(db);
        // Once ok is false the short circuit skips every later insert; the loops just run out and
        // the rollback below follows.
        ok = ok
             && runQuery(insert,
                    QStringLiteral("INSERT INTO yycx_items (id, type, name, pic, play_time, browse_num, introduction, address,"
                                   " floor, x, y, film_prompt, activity_prompt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {id, item.value(QStringLiteral("type")).toInt(), item.value(QStringLiteral("name")).toString(QStringLiteral("")),
                     item.value(QStringLiteral("pic")).toString(QStringLiteral("")), item.value(QStringLiteral("playTime")).toString(QStringLiteral("")),
                     item.value(QStringLiteral("browseNum")).toInt(), item.value(QStringLiteral("introduction")).toString(QStringLiteral("")),
                     item.value(QStringLiteral("address")).toString(QStringLiteral("")), item.value(QStringLiteral("floor")).toInt(),
                     item.value(QStringLiteral("x")).toDouble(), item.value(QStringLiteral("y")).toDouble(),
                     item.value(QStringLiteral("filmPrompt")).toString(QStringLiteral("")),
                     item.value(QStringLiteral("activityPrompt")).toString(QStringLiteral(""))});
        QJsonArray sessions = item.value(QStringLiteral("sessions")).toArray();
        // The hourly value is a minute of the hour: 30 adds 00:30, 01:30 and so on to 23:30. These
        // come after the listed sessions and so take the slots that follow. The added objects hold
        // only a time, so they get the item's capacity and are not group sessions.
        if (item.contains(QStringLiteral("hourly"))) {
            const int minute = item.value(QStringLiteral("hourly")).toInt();
            for (int hour = 0; hour < 24; ++hour)
                sessions.append(QJsonObject{{QStringLiteral("time"), QTime(hour, minute).toString(QStringLiteral("HH:mm"))}});
        }
        const int capacity = item.value(QStringLiteral("capacity")).toInt();
        for (int d = kFirstDay; d <= kLastDay; ++d) {
            const QDate day = today.addDays(d);
            // The slot is the position in the array and becomes part of the session id. Reordering
            // the sessions of an item in the file therefore moves existing bookings to another
            // time when seats are counted. Entries from the hundredth slot on are dropped to keep
            // ids distinct. An item with only hourly sessions gets 24 * 9 = 216 rows.
            for (int slot = 0; slot < sessions.size() && slot < 100; ++slot) {
                const QJsonObject session = sessions.at(slot).toObject();
                QSqlQuery s(db);
                ok = ok
                     && runQuery(s,
                            QStringLiteral("INSERT INTO yycx_sessions (id, item_id, day, begin, capacity, is_group)"
                                           " VALUES (?, ?, ?, ?, ?, ?)"),
                            {sessionId(id, day, slot), id, day.toString(Qt::ISODate),
                             session.value(QStringLiteral("time")).toString(QStringLiteral("")),
                             session.value(QStringLiteral("capacity")).toInt(capacity),
                             session.value(QStringLiteral("group")).toBool() ? 1 : 0});
            }
        }
    }
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// Reads a request variable as a whole number from 0 to 2147483647. Empty, malformed and too large
// text all give nullopt, so callers can't tell these cases apart and choose one reply or a default
// for them.
std::optional<int> intVar(const ApiRequest &request, const QString &name)
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,10}")));
    const QString text = request.var(name);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // The pattern turns away signs and spaces that toLongLong would accept, such as "+5". Ten
    // digits can still exceed an int, so "2147483648" matches the pattern and is stopped by the
    // range test before the cast.
    if (!digits.match(text).hasMatch() || !ok || value > 2147483647)
        return std::nullopt;
    return int(value);
}

// year-month-day, padded or not.
QDate dayOf(const QString &text)
{
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(QStringLiteral("(\\d{4})-(\\d{1,2})-(\\d{1,2})")));
    const QRegularExpressionMatch m = shape.match(text);
    // The pattern checks only the shape: "2024-2-30" matches, but QDate makes it an invalid date,
    // the same result as for unmatched text. Callers must test isValid(). "2024-3-5" is accepted
    // and turns into "2024-03-05" when formatted for the query, which is how the tables hold it.
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}

// Joins the stored day and time into one moment for comparison with the UTC clock. If begin can't
// be read as HH:mm, QDateTime falls back to midnight, so such a session counts as starting at
// 00:00.
QDateTime startOf(const QString &day, const QString &begin)
{
    return QDateTime(QDate::fromString(day, Qt::ISODate), QTime::fromString(begin, QStringLiteral("HH:mm")),
                     QTimeZone::utc());
}

// Subtracts the booked persons, not the number of bookings: capacity 30 with bookings for 3 and 2
// leaves 25. A failed query returns 0, so the session looks full rather than free. The floor at 0
// matters when a reload lowers the capacity below what is already booked.
int seatsLeft(QSqlDatabase &db, qint64 session, int capacity)
{
    QSqlQuery q(db);
    if (!runQuery(q, QStringLiteral("SELECT COALESCE(SUM(num), 0) FROM yycx_bookings WHERE session_id = ?"), {session}) || !q.next())
        return 0;
    return std::max(0, capacity - q.value(0).toInt());
}

QString bookingCode()
{
    // The upper bound is exclusive, so the code has exactly eight digits and no leading zero.
    // Cancelling goes by the booking's row id, so nothing here needs the code to be unique.
    return QString::number(QRandomGenerator::system()->bounded(10000000, 100000000));
}

} // namespace

// Booking: films and activities with their sessions for the coming week,
// seats taken by preorders, each user's bookings and their cancel, and the
// sessions of a floor that start within the next hour for the map. Dates and
// times of sessions and bookings are sent as UTC; the map's start times are
// the server's local time of day.
void registerYycxApi(Router &router, ApiContext &context)
{
    // The tables must exist before loadItems deletes from them, and the short circuit skips the
    // load if they could not be made. A failure is only logged; the routes are added either way.
    if (!ensureTables(context.db) || !loadItems(context.db, context.sampleDataDir + QStringLiteral("/booking.json")))
        qWarning("booking: %s", qPrintable(context.db.lastError().text()));

    // A day's films (type 0) or activities (type 1): those with sessions that day.
    router.add(QStringLiteral("GET"), kWeb + QStringLiteral("films/findFilmList"), [](const ApiRequest &request, ApiContext &ctx) {
        const auto type = intVar(request, QStringLiteral("type"));
        const QDate day = dayOf(request.var(QStringLiteral("date")));
        if (!type || *type > 1)
            return ApiReply::fail(QStringLiteral("类型错误"));
        if (!day.isValid())
            return ApiReply::fail(kBadDate);
        // A missing or unreadable page becomes 1, and so does 0. The reply carries this corrected
        // number, not the one that was sent.
        const int page = std::max(1, intVar(request, QStringLiteral("currentpage")).value_or(1));
        const int size = std::clamp(intVar(request, QStringLiteral("pagesize")).value_or(kMaxPage), 1, kMaxPage);
        QSqlQuery q(ctx.db);
        // EXISTS gives one row per item however many sessions it has that day; a join would repeat
        // the item and upset the paging. Page 3 with size 20 skips 40 rows. The offset is computed
        // in 64 bits because a large page number times the size overflows an int.
        if (!runQuery(q,
                 QStringLiteral("SELECT i.id, i.name, i.pic, i.play_time, i.browse_num, i.introduction, i.address,"
                                " i.film_prompt, i.activity_prompt FROM yycx_items i WHERE i.type = ? AND EXISTS"
                                " (SELECT 1 FROM yycx_sessions s WHERE s.item_id = i.id AND s.day = ?)"
                                " ORDER BY i.id LIMIT ? OFFSET ?"),
                 {*type, day.toString(Qt::ISODate), size, qint64(page - 1) * size}))
            return ApiReply::fail(kNoService);
        QJsonArray data;
        while (q.next()) {
            QJsonObject row{{"id", q.value(0).toInt()}, {"title", q.value(1).toString()}, {"icon", q.value(2).toString()},
                            {"playTime", q.value(3).toString()}, {"browseNum", q.value(4).toInt()},
                            {"contents", q.value(5).toString()}, {"address", q.value(6).toString()},
                            {"personTypes", QJsonArray{}}};
            if (!q.value(7).toString().isEmpty())
                row.insert(QStringLiteral("filmPrompt"), q.value(7).toString());
            if (!q.value(8).toString().isEmpty())
                row.insert(QStringLiteral("activityPrompt"), q.value(8).toString());
            data.append(row);
        }
        return ApiReply::ok(QJsonObject{{"data", data}, {"currentpage", page}});
    });

    // A film's or activity's sessions on a day, with the seats left.
    router.add(QStringLiteral("GET"), kWeb + QStringLiteral("findFilmPoByDate"), [](const ApiRequest &request, ApiContext &ctx) {
        const auto id = intVar(request, QStringLiteral("id"));
        const auto type = intVar(request, QStringLiteral("type"));
        const QDate day = dayOf(request.var(QStringLiteral("date")));
        if (!id || !type)
            return ApiReply::fail(kNoSession);
        if (!day.isValid())
            return ApiReply::fail(kBadDate);
        QSqlQuery q(ctx.db);
        // The item must match both id and type. A wrong pair, or a day without sessions, is not an
        // error and gives an empty list.
        if (!runQuery(q,
                 QStringLiteral("SELECT s.id, s.begin, i.address, s.capacity, s.is_group, i.id FROM yycx_sessions s"
                                " JOIN yycx_items i ON i.id = s.item_id WHERE i.id = ? AND i.type = ? AND s.day = ?"
                                " ORDER BY s.begin"),
                 {*id, *type, day.toString(Qt::ISODate)}))
            return ApiReply::fail(kNoService);
        QJsonArray sessions;
        while (q.next()) {
            const qint64 session = q.value(0).toLongLong();
            // The seat count runs a query of its own for each session, on a separate QSqlQuery, so
            // the outer result can still be stepped through. It is a snapshot; the preorder counts
            // again.
            QJsonObject row{{"id", session}, {"beginTime", q.value(1).toString()}, {"addressName", q.value(2).toString()},
                            {"bookNum", seatsLeft(ctx.db, session, q.value(3).toInt())}, {"bookCode", ""},
                            {"cId", q.value(5).toInt()}, {"pointType", *type}};
            // Sessions open to everyone leave the flag out.
            if (q.value(4).toInt() == 1)
                row.insert(QStringLiteral("isGroup"), 0);
            sessions.append(row);
        }
        return ApiReply::ok(sessions);
    });

    // A preorder: a session that has not begun, for individuals, with the
    // seats, for at most 3 persons (films) or 2 (activities).
    router.add(QStringLiteral("POST"), kApp + QStringLiteral("book/preorder"), [](const ApiRequest &request, ApiContext &ctx) {
        const auto uid = existingUser(ctx.db, request.var(QStringLiteral("userId")));
        if (!uid)
            return ApiReply::fail(kNoUser);
        const auto session = intVar(request, QStringLiteral("scheduleId"));
        const auto type = intVar(request, QStringLiteral("type"));
        const auto num = intVar(request, QStringLiteral("num"));
        // Stricter than dayOf: month and day must be padded, so "2024-3-5" is refused here
        // although the listings take it.
        const QDate day = QDate::fromString(request.var(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
        if (!session || !type)
            return ApiReply::fail(kNoSession);
        if (!day.isValid())
            return ApiReply::fail(kBadDate);
        QSqlQuery q(ctx.db);
        if (!runQuery(q,
                 QStringLiteral("SELECT s.day, s.begin, s.capacity, s.is_group, i.id, i.type, i.name, i.pic, i.address"
                                " FROM yycx_sessions s JOIN yycx_items i ON i.id = s.item_id WHERE s.id = ?"),
                 {*session}))
            return ApiReply::fail(kNoService);
        // The session id alone finds the row; type and date must then agree with it. A mismatch
        // gets the same reply as an unknown id.
        if (!q.next() || q.value(5).toInt() != *type || q.value(0).toString() != day.toString(Qt::ISODate))
            return ApiReply::fail(kNoSession);
        const QString begin = q.value(1).toString();
        // A session that starts at this very moment already counts as started.
        if (startOf(q.value(0).toString(), begin) <= QDateTime::currentDateTimeUtc())
            return ApiReply::fail(kStarted);
        if (q.value(3).toInt() == 1)
            return ApiReply::fail(kGroupOnly);
        // The check on the number comes after the session is known to be bookable, so a started or
        // group session is reported first. A missing number and 0 get the same reply as one above
        // the limit.
        const int limit = *type == 0 ? 3 : 2;
        if (!num || *num < 1 || *num > limit)
            return ApiReply::fail(kTooMany);
        const QString code = bookingCode();
        // The seats are counted and taken in one transaction.
        if (!ctx.db.transaction())
            return ApiReply::fail(kNoService);
        // With capacity 30 and 28 persons booked, 2 seats are left and a request for 3 is rolled
        // back. The whole party is booked or nobody is. If the count itself fails, seatsLeft gives
        // 0 and the reply is also that the session is full.
        if (seatsLeft(ctx.db, *session, q.value(2).toInt()) < *num) {
            ctx.db.rollback();
            return ApiReply::fail(kFull);
        }
        QSqlQuery insert(ctx.db);
        // Name, picture, address, day and time are copied into the booking because the item and
        // session rows are replaced at each load. The booking list can then be read without them.
        // A failed insert and a failed commit both end in the rollback below.
        if (!runQuery(insert,
                 QStringLiteral("INSERT INTO yycx_bookings (uid, session_id, item_id, type, name, pic, address, day, begin,"
                                " num, code, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {*uid, *session, q.value(4).toInt(), *type, q.value(6).toString(), q.value(7).toString(),
                  q.value(8).toString(), q.value(0).toString(), begin, *num, code,
                  QDateTime::currentDateTimeUtc().toString(Qt::ISODate)})
            || !ctx.db.commit()) {
            ctx.db.rollback();
            return ApiReply::fail(kNoService);
        }
        return ApiReply::ok(code);
    });

    // A user's bookings, the next first.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("book/([0-9]{1,9})/bookList"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   const auto uid = existingUser(ctx.db, request.match.captured(1));
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   QSqlQuery q(ctx.db);
                   // Both day and time sort downwards, so the booking with the latest date leads
                   // the list, and a higher id wins a tie. Beyond kMaxPage rows, the earliest
                   // dates are the ones left out.
                   if (!runQuery(q,
                            QStringLiteral("SELECT id, name, pic, day, begin, code, address, num, session_id FROM yycx_bookings"
                                           " WHERE uid = ? ORDER BY day DESC, begin DESC, id DESC LIMIT ?"),
                            {*uid, kMaxPage}))
                       return ApiReply::fail(kNoService);
                   QJsonArray rows;
                   while (q.next())
                       rows.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()},
                                               {"titlePic", q.value(2).toString()}, {"bookDate", q.value(3).toString()},
                                               {"beginTime", q.value(4).toString()}, {"bookCode", q.value(5).toString()},
                                               {"address", q.value(6).toString()}, {"bookNum", q.value(7).toInt()},
                                               {"scheduleid", q.value(8).toLongLong()}, {"check", 0}});
                   return ApiReply::ok(rows);
               });

    // Cancels a booking of the sender's own.
    router.add(QStringLiteral("POST"), kApp + QStringLiteral("book/([0-9]{1,9})/cancel"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   const auto uid = existingUser(ctx.db, request.var(QStringLiteral("userId")));
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   QSqlQuery q(ctx.db);
                   // The booking id comes from the path, where nine digits at most always fit an
                   // int, and the user from the request variables. With uid in the condition,
                   // lookup and ownership test are one statement. The start time plays no part, so
                   // past bookings can be deleted too.
                   if (!runQuery(q, QStringLiteral("DELETE FROM yycx_bookings WHERE id = ? AND uid = ?"),
                            {request.match.captured(1).toInt(), *uid}))
                       return ApiReply::fail(kNoService);
                   // No deleted row means that the id is unknown or belongs to another user; both
                   // get the same reply.
                   if (q.numRowsAffected() != 1)
                       return ApiReply::fail(kNoBooking);
                   return ApiReply::ok();
               });

    // A floor's sessions that start within the next hour, at their items' places.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("book/([0-9]{1,9})/mapDisplay"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   const int floor = request.match.captured(1).toInt();
                   const QDateTime now = QDateTime::currentDateTimeUtc();
                   QSqlQuery q(ctx.db);
                   // Tomorrow is needed because the next hour can cross midnight UTC. At 23:40 a
                   // session at 00:20 is stored under the next day and would be missed if only
                   // today were read.
                   if (!runQuery(q,
                            QStringLiteral("SELECT s.id, s.day, s.begin, i.id, i.type, i.name, i.x, i.y FROM yycx_sessions s"
                                           " JOIN yycx_items i ON i.id = s.item_id WHERE i.floor = ? AND s.day IN (?, ?)"
                                           " ORDER BY s.day, s.begin"),
                            {floor, now.date().toString(Qt::ISODate), now.date().addDays(1).toString(Qt::ISODate)}))
                       return ApiReply::fail(kNoService);
                   QJsonArray rows;
                   while (q.next()) {
                       const QDateTime start = startOf(q.value(1).toString(), q.value(2).toString());
                       // Both ends are included: a session starting now or exactly 3600 seconds
                       // from now is kept. The comparison is in UTC, and only the text sent below
                       // is turned into local time.
                       if (start < now || start > now.addSecs(3600))
                           continue;
                       rows.append(QJsonObject{{"id", q.value(0).toLongLong()}, {"cId", q.value(3).toInt()},
                                               {"type", q.value(4).toInt()}, {"name", q.value(5).toString()},
                                               {"beginTime", start.toLocalTime().toString(QStringLiteral("HH:mm"))},
                                               {"x", q.value(6).toDouble()}, {"y", q.value(7).toDouble()}});
                   }
                   return ApiReply::ok(rows);
               });

    // A fixed list with a single entry; neither the request nor the database affects it.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("book/persontypes"), [](const ApiRequest &, ApiContext &) {
        return ApiReply::ok(QJsonArray{QJsonObject{{"id", 1}, {"name", "教育活动"}}});
    });
}
