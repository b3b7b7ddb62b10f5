/*
 * Serves question sheets and records how users answer them. At start the content is replaced from
 * study.json, while study_answers keeps one row per user and question, with the sheet, score and
 * time in it. The submit handler is the only writer of those rows; sheet scores, the list of times
 * and the rankings are read or summed from them at each request, so there is no stored total to
 * keep in step. The handlers share just the database and treat user id 0 as nobody.
 */
#include "api/Api.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

namespace {

const QString kPrefix = QStringLiteral("/museum/app/");
// Points for a right answer; a wrong one gets 0. Three right answers out of five give a sheet the
// score 30.
constexpr int kRightScore = 10;
// The longest time a question may be said to have taken, and the longest ranking.
constexpr int kMaxUsedTime = 24 * 3600;
// Bound as the LIMIT of the ranking query, so users below that place are simply left out.
constexpr int kMaxRankRows = 50;
// A repeated answer keeps the first one; the app counts the code as success.
constexpr int kAlreadyAnswered = -2;

bool exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    return query.exec(sql);
}

// The && chain stops at the first table that cannot be made. The key of study_answers allows a
// user one answer per question, and that of study_finished one finishing time per sheet. Content
// ids come from the file and stored answers refer to them, so a question given a new id there
// loses its answers.
bool ensureTables(QSqlDatabase &db)
{
    return exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS study_sheets (id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                                   " icon TEXT NOT NULL, knowledge TEXT NOT NULL, bgpic TEXT NOT NULL)"))
           && exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS study_questions (id INTEGER PRIMARY KEY,"
                                      " sheet_id INTEGER NOT NULL, sort INTEGER NOT NULL, type INTEGER NOT NULL,"
                                      " question TEXT NOT NULL, realanswer TEXT NOT NULL, knowledge TEXT NOT NULL)"))
           && exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS study_options (id INTEGER PRIMARY KEY,"
                                      " question_id INTEGER NOT NULL, number TEXT NOT NULL, name TEXT NOT NULL)"))
           && exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS study_answers (uid INTEGER NOT NULL,"
                                      " question_id INTEGER NOT NULL, sheet_id INTEGER NOT NULL, answer TEXT NOT NULL,"
                                      " used_time INTEGER NOT NULL, score INTEGER NOT NULL, answered_at INTEGER NOT NULL,"
                                      " PRIMARY KEY (uid, question_id))"))
           && exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS study_finished (uid INTEGER NOT NULL,"
                                      " sheet_id INTEGER NOT NULL, finished_at INTEGER NOT NULL,"
                                      " PRIMARY KEY (uid, sheet_id))"));
}

// The sample sheets replace the content tables at every start; answers stay.
bool loadSheets(QSqlDatabase &db, const QString &path)
{
    QFile file(path);
    // The file is opened before anything is deleted, so without it the sheets of the previous
    // start stay in the tables.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonArray sheets = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("sheets")).toArray();
    // From here on the change is one transaction: either the new content replaces the old
    // completely, or the rollback brings the old back.
    if (!db.transaction())
        return false;
    bool ok = exec(db, QStringLiteral("DELETE FROM study_options")) && exec(db, QStringLiteral("DELETE FROM study_questions"))
              && exec(db, QStringLiteral("DELETE FROM study_sheets"));
    for (const QJsonValue &s : sheets) {
        const QJsonObject sheet = s.toObject();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO study_sheets (id, name, icon, knowledge, bgpic) VALUES (?, ?, ?, ?, ?)"));
        // The keys must stand in the order of the columns above, since binding goes by position. A
        // sheet without an icon binds NULL there, which the NOT NULL column refuses, and the whole
        // load is undone.
        for (const char *key : {"id", "name", "icon", "knowledge", "bgpic"})
            q.addBindValue(sheet.value(QLatin1String(key)).toVariant());
        // Once ok is false, the && skips every further insert and the loops just run out before
        // the rollback.
        ok = ok && q.exec();
        for (const QJsonValue &qv : sheet.value(QStringLiteral("questions")).toArray()) {
            const QJsonObject question = qv.toObject();
            QSqlQuery qq(db);
            qq.prepare(QStringLiteral("INSERT INTO study_questions (id, sheet_id, sort, type, question, realanswer, knowledge)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?)"));
            // The id is the primary key, so it must be unique in the whole file and not just in
            // its sheet; a repeated one makes the load fail. The same goes for the ids of options.
            qq.addBindValue(question.value(QStringLiteral("id")).toInt());
            qq.addBindValue(sheet.value(QStringLiteral("id")).toInt());
            for (const char *key : {"sort", "type", "question", "realanswer", "knowledge"})
                qq.addBindValue(question.value(QLatin1String(key)).toVariant());
            ok = ok && qq.exec();
            for (const QJsonValue &ov : question.value(QStringLiteral("answers")).toArray()) {
                const QJsonObject option = ov.toObject();
                QSqlQuery qo(db);
                qo.prepare(QStringLiteral("INSERT INTO study_options (id, question_id, number, name) VALUES (?, ?, ?, ?)"));
                qo.addBindValue(option.value(QStringLiteral("id")).toInt());
                // The link to the question comes from the nesting in the file, not from a field of
                // the option.
                qo.addBindValue(question.value(QStringLiteral("id")).toInt());
                qo.addBindValue(option.value(QStringLiteral("number")).toString());
                qo.addBindValue(option.value(QStringLiteral("name")).toString());
                ok = ok && qo.exec();
            }
        }
    }
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// A failed query counts as no sheet, so callers answer both with kNoSheet.
bool sheetExists(QSqlDatabase &db, int sheet)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM study_sheets WHERE id = ?"));
    q.addBindValue(sheet);
    return q.exec() && q.next();
}

// Gives the name shown in the ranking, with the account standing in when the nickname is empty.
QString shownName(const QString &nickname, const QString &account)
{
    // Nicknames are stored as the app sends them, URI-encoded.
    const QString name = QUrl::fromPercentEncoding(nickname.toUtf8());
    return name.isEmpty() ? account : name;
}

const QString kNoUser = QStringLiteral("请先登录！");
const QString kNoSheet = QStringLiteral("学习单不存在！");
const QString kServerError = QStringLiteral("服务器忙，请稍后再试！");

} // namespace

// Study sheets: the sheets with their questions and options (sample
// content, loaded into the database at start), each user's answers with
// their times and scores, finished sheets, and the rankings computed from
// the answers: per sheet, or over every sheet.
void registerXxdApi(Router &router, ApiContext &context)
{
    // loadSheets needs the tables and is not tried without them. Either failure is only logged,
    // and the routes are added anyway.
    if (!ensureTables(context.db) || !loadSheets(context.db, context.sampleDataDir + QStringLiteral("/study.json")))
        qWarning("study sheets: %s", qPrintable(context.db.lastError().text()));

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("study"), [](const ApiRequest &request, ApiContext &ctx) {
        // The list needs no login. Without a user the id is 0, which no stored answer carries
        // because submit refuses it, so every sum comes out as 0.
        const int uid = userOf(request, ctx.db).value_or(0);
        QSqlQuery q(ctx.db);
        // The user condition stands in ON and not in WHERE, where it would drop every sheet the
        // user has not begun. For such a sheet SUM gives NULL and COALESCE makes it 0. One answer
        // with 10 points and time 12 and another with 0 points and time 30 give score 10 and
        // userTime 42.
        q.prepare(QStringLiteral(
            "SELECT s.id, s.name, s.icon, s.knowledge, s.bgpic,"
            " COALESCE(SUM(a.score), 0), COALESCE(SUM(a.used_time), 0)"
            " FROM study_sheets s LEFT JOIN study_answers a ON a.sheet_id = s.id AND a.uid = ?"
            " GROUP BY s.id ORDER BY s.id"));
        q.addBindValue(uid);
        if (!q.exec())
            return ApiReply::fail(kServerError);
        QJsonArray data;
        while (q.next())
            data.append(QJsonObject{{"id", q.value(0).toInt()}, {"name", q.value(1).toString()},
                                    {"icon", q.value(2).toString()}, {"knowledge", q.value(3).toString()},
                                    {"bgpic", q.value(4).toString()}, {"score", q.value(5).toInt()},
                                    {"userTime", q.value(6).toInt()}});
        return ApiReply::ok(QJsonObject{{"data", data}});
    });

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("study/([0-9]{1,9})/questions"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   const int uid = userOf(request, ctx.db).value_or(0);
                   const int sheet = request.match.captured(1).toInt();
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   if (!sheetExists(ctx.db, sheet))
                       return ApiReply::fail(kNoSheet);
                   QSqlQuery q(ctx.db);
                   // The key of study_answers allows one match at most, so the join never repeats
                   // a question; unanswered ones stay in with a NULL answer. The id settles the
                   // order where sort is equal.
                   q.prepare(QStringLiteral(
                       "SELECT q.id, q.type, q.sort, q.question, q.realanswer, q.knowledge, a.answer"
                       " FROM study_questions q LEFT JOIN study_answers a ON a.question_id = q.id AND a.uid = ?"
                       " WHERE q.sheet_id = ? ORDER BY q.sort, q.id"));
                   q.addBindValue(uid);
                   q.addBindValue(sheet);
                   if (!q.exec())
                       return ApiReply::fail(kServerError);
                   QJsonArray questions;
                   while (q.next()) {
                       // A second query object is needed: running this on q would throw away the
                       // questions not yet read.
                       QSqlQuery o(ctx.db);
                       o.prepare(QStringLiteral("SELECT id, name, number FROM study_options WHERE question_id = ? ORDER BY id"));
                       o.addBindValue(q.value(0).toInt());
                       QJsonArray answers;
                       if (o.exec())
                           while (o.next())
                               answers.append(QJsonObject{{"id", o.value(0).toInt()}, {"name", o.value(1).toString()},
                                                          {"number", o.value(2).toString()}});
                       // The answer column is NOT NULL, so NULL can only mean that the join found
                       // no row. isFinished below speaks of this one question and has nothing to
                       // do with study_finished.
                       const bool answered = !q.value(6).isNull();
                       questions.append(QJsonObject{{"id", q.value(0).toInt()}, {"type", q.value(1).toInt()},
                                                    {"sort", q.value(2).toInt()}, {"question", q.value(3).toString()},
                                                    {"realanswer", q.value(4).toString()},
                                                    {"knowledge", q.value(5).toString()},
                                                    {"myAnswer", answered ? q.value(6).toString() : QString()},
                                                    {"isFinished", answered ? 1 : 0}, {"answers", answers}});
                   }
                   return ApiReply::ok(QJsonObject{{"questions", questions}});
               });

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("study/([0-9]{1,9})/usedTimeList"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   const int uid = userOf(request, ctx.db).value_or(0);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   QSqlQuery q(ctx.db);
                   // The inner join leaves out answers whose question is no longer in the loaded
                   // content. A sheet that does not exist is no error here and gives an empty
                   // array.
                   q.prepare(QStringLiteral(
                       "SELECT a.question_id, q.sort, a.used_time, a.score FROM study_answers a"
                       " JOIN study_questions q ON q.id = a.question_id WHERE a.uid = ? AND a.sheet_id = ?"
                       " ORDER BY q.sort"));
                   q.addBindValue(uid);
                   q.addBindValue(request.match.captured(1).toInt());
                   if (!q.exec())
                       return ApiReply::fail(kServerError);
                   QJsonArray rows;
                   while (q.next())
                       rows.append(QJsonObject{{"id", q.value(0).toInt()}, {"sort", q.value(1).toInt()},
                                               {"usedTime", q.value(2).toInt()}, {"score", q.value(3).toInt()}});
                   return ApiReply::ok(rows);
               });

    router.add(QStringLiteral("POST"), kPrefix + QStringLiteral("study/questions/([0-9]{1,9})/submit"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   const int uid = userOf(request, ctx.db).value_or(0);
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   const int question = request.match.captured(1).toInt();
                   const QString answer = request.var(QStringLiteral("answer"));
                   bool timeOk = false;
                   const int usedTime = request.var(QStringLiteral("usedTime")).toInt(&timeOk);
                   // toInt fails on empty text and on fractions. Both ends of the range are
                   // allowed, so 0 and 86400 pass and 86401 does not; the bound limits what one
                   // answer can add to the summed times.
                   if (!timeOk || usedTime < 0 || usedTime > kMaxUsedTime)
                       return ApiReply::fail(QStringLiteral("用时不正确！"));
                   QSqlQuery q(ctx.db);
                   q.prepare(QStringLiteral("SELECT sheet_id, realanswer FROM study_questions WHERE id = ?"));
                   q.addBindValue(question);
                   if (!q.exec() || !q.next())
                       return ApiReply::fail(QStringLiteral("题目不存在！"));
                   // The sheet is taken from the question and not from the request, so an answer
                   // cannot be counted for another sheet.
                   const int sheet = q.value(0).toInt();
                   const QString real = q.value(1).toString();
                   QSqlQuery o(ctx.db);
                   // Only the number of one of this question's options is accepted. A wrong but
                   // existing option passes and is stored; the refusal below is for a text that is
                   // no option at all.
                   o.prepare(QStringLiteral("SELECT 1 FROM study_options WHERE question_id = ? AND number = ?"));
                   o.addBindValue(question);
                   o.addBindValue(answer);
                   if (!o.exec() || !o.next())
                       return ApiReply::fail(QStringLiteral("答案不正确！"));
                   QSqlQuery w(ctx.db);
                   // The primary key finds a repeated answer within the insert itself, so no
                   // separate lookup is needed and nothing can slip in between.
                   w.prepare(QStringLiteral(
                       "INSERT OR IGNORE INTO study_answers (uid, question_id, sheet_id, answer, used_time, score, answered_at)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)"));
                   w.addBindValue(uid);
                   w.addBindValue(question);
                   w.addBindValue(sheet);
                   w.addBindValue(answer);
                   w.addBindValue(usedTime);
                   // Compared as exact text: if realanswer is "B", then "B" scores 10 and "A"
                   // scores 0.
                   w.addBindValue(answer == real ? kRightScore : 0);
                   // Whole seconds since the epoch; the ranking breaks ties by the latest of them.
                   w.addBindValue(QDateTime::currentSecsSinceEpoch());
                   if (!w.exec())
                       return ApiReply::fail(kServerError);
                   // No affected row means the key was already taken. After a wrong first answer
                   // with 0 points, a later right one changes neither the score nor the time.
                   if (w.numRowsAffected() == 0)
                       return ApiReply::fail(QStringLiteral("已答过此题"), kAlreadyAnswered);
                   return ApiReply::ok();
               });

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("study/([0-9]{1,9})/finished"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   const int uid = userOf(request, ctx.db).value_or(0);
                   const int sheet = request.match.captured(1).toInt();
                   if (!uid)
                       return ApiReply::fail(kNoUser);
                   if (!sheetExists(ctx.db, sheet))
                       return ApiReply::fail(kNoSheet);
                   QSqlQuery w(ctx.db);
                   // Replacing keeps a single row per user and sheet, so finishing again renews
                   // the time instead of failing on the key.
                   w.prepare(QStringLiteral("INSERT OR REPLACE INTO study_finished (uid, sheet_id, finished_at) VALUES (?, ?, ?)"));
                   w.addBindValue(uid);
                   w.addBindValue(sheet);
                   w.addBindValue(QDateTime::currentSecsSinceEpoch());
                   return w.exec() ? ApiReply::ok() : ApiReply::fail(kServerError);
               });

    // With id: that sheet's ranking; without: the ranking over every sheet.
    // Higher scores first, then less time, then the earlier last answer.
    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("study/rankingList"),
               [](const ApiRequest &request, ApiContext &ctx) {
                   // Nine digits fit an int, so the conversions of idText below cannot overflow.
                   static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
                   const QString idText = request.var(QStringLiteral("id"));
                   const bool perSheet = !idText.isEmpty();
                   if (perSheet && !digits.match(idText).hasMatch())
                       return ApiReply::fail(kNoSheet);
                   QSqlQuery q(ctx.db);
                   // The text is joined from fixed pieces, and request values come in only as
                   // bindings. The inner join ranks only users who have an answer and a row in
                   // users, a table that is read but not created here. With 30 points in time 95,
                   // 30 in 80 and 20 in 10, the second user leads, then the first, then the third.
                   q.prepare(QStringLiteral(
                                 "SELECT u.uid, u.nickname, u.account, SUM(a.score) AS total, SUM(a.used_time) AS time,"
                                 " MAX(a.answered_at) AS last FROM study_answers a JOIN users u ON u.uid = a.uid")
                             + (perSheet ? QStringLiteral(" WHERE a.sheet_id = ?") : QString())
                             + QStringLiteral(" GROUP BY u.uid ORDER BY total DESC, time ASC, last ASC LIMIT ?"));
                   // Binding goes by position, so the sheet id has to come before the limit, and
                   // only when the WHERE was added.
                   if (perSheet)
                       q.addBindValue(idText.toInt());
                   q.addBindValue(kMaxRankRows);
                   if (!q.exec())
                       return ApiReply::fail(kServerError);
                   QJsonArray data;
                   // The overall ranking belongs to no sheet, so its rows carry id 0. date is the
                   // time of the latest answer counted for that user, in seconds.
                   while (q.next())
                       data.append(QJsonObject{{"id", perSheet ? idText.toInt() : 0}, {"uid", q.value(0).toInt()},
                                               {"userName", shownName(q.value(1).toString(), q.value(2).toString())},
                                               {"score", q.value(3).toInt()}, {"usedTime", q.value(4).toInt()},
                                               {"date", q.value(5).toInt()}});
                   return ApiReply::ok(QJsonObject{{"data", data}});
               });
}
