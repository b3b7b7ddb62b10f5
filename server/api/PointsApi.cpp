#include "api/Api.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <memory>

// The details of the sample points (points.json) by their type, and their
// praise. Look-and-learn stations and web links answer under pointinfos, the
// specimens' and hunt targets' exhibits under exhibits, the featured groups
// under the api prefix. Praise counts start from points.json and are kept in
// the database.
namespace {

const QString kApp = QStringLiteral("/museum/app/museum/");
const QString kApi = QStringLiteral("/museum/api/museum/");

struct SamplePoints
{
    QHash<int, QJsonObject> byId;
    // Specimens and hunt targets by the exhibit behind them, featured
    // groups by their group.
    QHash<int, QJsonObject> exhibits;
    QHash<int, QJsonObject> groups;
};

SamplePoints loadPoints(const QString &dir)
{
    SamplePoints out;
    QFile file(dir + QStringLiteral("/points.json"));
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QJsonArray points = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("points")).toArray();
    for (const QJsonValue &value : points) {
        const QJsonObject point = value.toObject();
        const int id = point.value(QStringLiteral("id")).toInt();
        const int type = point.value(QStringLiteral("type")).toInt();
        const int relation = point.value(QStringLiteral("relationshipId")).toInt();
        out.byId.insert(id, point);
        // The specimen is the exhibit's own page; a hunt target only names it.
        if (type == 1 || (type == 3 && !out.exhibits.contains(relation)))
            out.exhibits.insert(relation, point);
        else if (type == 8)
            out.groups.insert(relation, point);
    }
    return out;
}

QString picture(int type, int n)
{
    return QStringLiteral("media/points/type%1_%2.svg").arg(type).arg(((n % 4) + 4) % 4);
}

QString title(const QJsonObject &point)
{
    return point.value(QStringLiteral("title")).toString();
}

// The name shown without the kind of station in front of it.
QString subject(const QJsonObject &point)
{
    const QString text = title(point);
    const qsizetype colon = text.indexOf(QStringLiteral("："));
    return colon >= 0 ? text.mid(colon + 1) : text;
}

// A look-and-learn page: two study pictures, and a question page on every
// third station; the look side is an AR picture on some stations and a set
// of pictures on the others.
QJsonObject lookAndLearn(const QJsonObject &point)
{
    const int id = point.value(QStringLiteral("id")).toInt();
    const auto exhibitPicture = [](const QString &kind, int n) {
        return QStringLiteral("media/exhibits/%1_%2.svg").arg(kind).arg(n % 6);
    };
    QJsonArray study{exhibitPicture(QStringLiteral("study"), id), exhibitPicture(QStringLiteral("study"), id + 1)};
    // The third study picture is the long one of the study information.
    if (id % 3 == 0)
        study.append(QStringLiteral("media/exhibits/long_0.svg"));
    QJsonObject detail{{QStringLiteral("id"), id},
                       {QStringLiteral("specimenName"), subject(point)},
                       {QStringLiteral("androidStudyPics"), study},
                       {QStringLiteral("lookVideo"), QString()}};
    if (id % 4 == 1) {
        detail.insert(QStringLiteral("androidLookVideoAr"), exhibitPicture(QStringLiteral("look"), id + 3));
    } else if (id % 4 == 2) {
        // Played as the .flv file of the same name.
        detail.insert(QStringLiteral("androidLookVideoAr"), QString());
        detail.insert(QStringLiteral("lookVideo"), QStringLiteral("media/exhibits/video_1.mp4"));
    } else {
        detail.insert(QStringLiteral("androidLookVideoAr"), QString());
        detail.insert(QStringLiteral("androidLookPics"),
                      QJsonArray{exhibitPicture(QStringLiteral("look"), id), QStringLiteral("media/exhibits/look_anim.gif"),
                                 exhibitPicture(QStringLiteral("look"), id + 1)});
    }
    return detail;
}

// The page of one exhibit, keyed by the exhibit's id.
QJsonObject exhibit(int exhibitId, const QJsonObject &point)
{
    const int pointId = point.value(QStringLiteral("id")).toInt();
    const QString name = subject(point);
    const bool target = point.value(QStringLiteral("type")).toInt() == 3;
    const QString summary = target
        ? QStringLiteral("寻宝线索：在本层展厅里找到“%1”，站到它跟前，再点“我找到了”。").arg(name)
        : QStringLiteral("%1是本馆的馆藏之一。走近展柜，看看它的形态、颜色和细节，想一想它生活在什么样的环境里。").arg(name);
    return {{QStringLiteral("id"), exhibitId},
            {QStringLiteral("name"), name},
            {QStringLiteral("title"), name},
            {QStringLiteral("icon"), point.value(QStringLiteral("icon"))},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("age"), QStringLiteral("现代")},
            {QStringLiteral("gathering"), QStringLiteral("馆藏标本")},
            {QStringLiteral("code"), QStringLiteral("ZR-%1").arg(exhibitId)},
            {QStringLiteral("sid"), pointId},
            {QStringLiteral("latinName"), QString()},
            {QStringLiteral("englishName"), QString()},
            {QStringLiteral("taxonomic"), QString()},
            {QStringLiteral("pics"), QJsonArray{point.value(QStringLiteral("icon")), picture(1, exhibitId + 1)}}};
}

QJsonObject group(int groupId, const QJsonObject &point)
{
    const QString name = subject(point);
    return {{QStringLiteral("id"), groupId},
            {QStringLiteral("title"), name},
            {QStringLiteral("introduce"),
             QStringLiteral("精品典藏“%1”汇集了本馆的代表性藏品，逐件讲述它们的来历与故事。").arg(name)},
            {QStringLiteral("pic"), point.value(QStringLiteral("icon"))}};
}

bool ensureTable(QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS point_praise ("
                                     " point_id INTEGER PRIMARY KEY,"
                                     " praise INTEGER NOT NULL)"));
}

} // namespace

void registerPointsApi(Router &router, ApiContext &context)
{
    auto points = std::make_shared<const SamplePoints>(loadPoints(context.sampleDataDir));
    if (!ensureTable(context.db))
        qWarning("sample server: cannot create the praise table");

    // Look-and-learn stations (0), specimens (1) and web links (2).
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("pointinfos/(-?\\d{1,9})/(\\d{1,9})"),
               [points](const ApiRequest &request, ApiContext &) {
                   const int type = request.match.captured(1).toInt();
                   const QJsonObject point = points->byId.value(request.match.captured(2).toInt());
                   if (point.isEmpty() || point.value(QStringLiteral("type")).toInt() != type)
                       return ApiReply::fail(QStringLiteral("没有找到这个点位的信息"));
                   switch (type) {
                   case 0:
                       return ApiReply::ok(lookAndLearn(point));
                   case 1: {
                       const int exhibitId = point.value(QStringLiteral("relationshipId")).toInt();
                       return ApiReply::ok(exhibit(exhibitId, point));
                   }
                   case 2:
                       // The online exhibitions are pages of the museum's web host.
                       return ApiReply::ok(QJsonObject{{QStringLiteral("id"), point.value(QStringLiteral("id"))},
                                                       {QStringLiteral("url"), QStringLiteral("http://127.0.0.1:8090/")}});
                   default:
                       return ApiReply::fail(QStringLiteral("没有找到这个点位的信息"));
                   }
               });

    // An exhibit: a specimen's page, a hunt target's clue.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("exhibits/(\\d{1,9})"),
               [points](const ApiRequest &request, ApiContext &) {
                   const int exhibitId = request.match.captured(1).toInt();
                   const auto found = points->exhibits.constFind(exhibitId);
                   if (found == points->exhibits.constEnd())
                       return ApiReply::fail(QStringLiteral("没有找到这件展品"));
                   return ApiReply::ok(exhibit(exhibitId, *found));
               });

    // A featured group's header.
    router.add(QStringLiteral("GET"), kApi + QStringLiteral("exhibits/exhibitGroup/(\\d{1,9})"),
               [points](const ApiRequest &request, ApiContext &) {
                   const int groupId = request.match.captured(1).toInt();
                   const auto found = points->groups.constFind(groupId);
                   if (found == points->groups.constEnd())
                       return ApiReply::fail(QStringLiteral("没有找到这个精品典藏"));
                   return ApiReply::ok(group(groupId, *found));
               });

    // The collection search's specimen page, by the specimen's id (its point).
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("specimens/(\\d{1,9})"),
               [points](const ApiRequest &request, ApiContext &) {
                   const QJsonObject point = points->byId.value(request.match.captured(1).toInt());
                   if (point.isEmpty() || point.value(QStringLiteral("type")).toInt() != 1)
                       return ApiReply::fail(QStringLiteral("没有找到这件标本"));
                   return ApiReply::ok(lookAndLearn(point));
               });

    // One more praise for a point; the answer is the new count.
    router.add(QStringLiteral("POST"), kApp + QStringLiteral("pointinfos/(\\d{1,9})/praise"),
               [points](const ApiRequest &request, ApiContext &context) {
                   const int pointId = request.match.captured(1).toInt();
                   const auto found = points->byId.constFind(pointId);
                   if (found == points->byId.constEnd())
                       return ApiReply::fail(QStringLiteral("没有找到这个点位"));
                   const int start = found->value(QStringLiteral("praise")).toInt();
                   QSqlQuery add(context.db);
                   add.prepare(QStringLiteral("INSERT INTO point_praise (point_id, praise) VALUES (?, ?)"
                                              " ON CONFLICT(point_id) DO UPDATE SET praise = praise + 1"));
                   add.addBindValue(pointId);
                   add.addBindValue(start + 1);
                   if (!add.exec())
                       return ApiReply::fail(QStringLiteral("点赞失败，请稍后再试"));
                   QSqlQuery read(context.db);
                   read.prepare(QStringLiteral("SELECT praise FROM point_praise WHERE point_id = ?"));
                   read.addBindValue(pointId);
                   if (!read.exec() || !read.next())
                       return ApiReply::fail(QStringLiteral("点赞失败，请稍后再试"));
                   return ApiReply::ok(read.value(0).toInt());
               });
}
