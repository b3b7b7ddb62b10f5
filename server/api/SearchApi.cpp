/*
 * Builds an exhibit catalogue in memory from the sample data and answers keyword, related-exhibit
 * and position requests from it. The catalogue is filled once at registration, and the handlers
 * share it through a captured pointer and only read it. Its order is that of the map points and
 * decides which hits are returned when a limit cuts the list. A separate handler makes a small
 * HTML result page from the query text alone, without the catalogue.
 */
#include "api/Api.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace {

const QString kPrefix = QStringLiteral("/museum/app/museum/");
// Counted in QString's UTF-16 units after decoding and trimming, not in bytes.
constexpr qsizetype kMaxKeyword = 64;
constexpr int kMaxHits = 20;

// One exhibit of the search: a specimen point of the map.
struct Exhibit
{
    // Taken from the point's relationshipId; greater than zero and unique within the catalogue.
    int eid = 0;
    int pointId = 0;
    int floorCode = 0;
    QString name;
    QString latinName;
    QString icon;
    // 1 or 0, derived from eid while loading and not read from the data.
    int haveStory = 0;
    int praise = 0;
};

// Filled by load() and left unchanged afterwards, which the pointers returned by find() rely on.
struct Catalogue
{
    std::vector<Exhibit> exhibits;
    int relatedCount = 7;

    // A linear search whose result points into the vector. It is null for an unknown eid and would
    // dangle if an exhibit were added while it is held.
    const Exhibit *find(int eid) const
    {
        for (const Exhibit &e : exhibits)
            if (e.eid == eid)
                return &e;
        return nullptr;
    }
};

// A file that cannot be opened, invalid JSON and a document that is no object all give an empty
// object, so callers fall back to their defaults.
QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Joins two files: points.json gives the exhibits and their places, search.json the Latin names,
// pictures and settings.
std::shared_ptr<Catalogue> load(const QString &dir)
{
    auto catalogue = std::make_shared<Catalogue>();
    const QJsonObject own = readObject(dir + QStringLiteral("/search.json"));
    const QJsonObject latin = own.value(QStringLiteral("latinNames")).toObject();
    const QJsonArray pictures = own.value(QStringLiteral("pictures")).toArray();
    // At least 1, because it is the divisor below. With the default of 2, eid 4 gets a story and
    // eid 5 does not.
    const int storyEvery = std::max(1, own.value(QStringLiteral("storyEvery")).toInt(2));
    catalogue->relatedCount = own.value(QStringLiteral("relatedCount")).toInt(7);
    const QJsonArray points = readObject(dir + QStringLiteral("/points.json")).value(QStringLiteral("points")).toArray();
    for (const QJsonValue &value : points) {
        const QJsonObject point = value.toObject();
        if (point.value(QStringLiteral("type")).toInt() != 1)
            continue;
        Exhibit e;
        e.eid = point.value(QStringLiteral("relationshipId")).toInt();
        // When several points show the same exhibit, the first one wins and gives its point id and
        // floor. Ids of zero or below are left out.
        if (e.eid <= 0 || catalogue->find(e.eid))
            continue;
        e.pointId = point.value(QStringLiteral("id")).toInt();
        e.floorCode = point.value(QStringLiteral("floorCode")).toInt();
        e.name = point.value(QStringLiteral("title")).toString();
        // Looked up by the exact title; a title without an entry leaves the Latin name empty.
        e.latinName = latin.value(e.name).toString();
        // Pictures are dealt out in turn by position in the catalogue. With 3 pictures, the fifth
        // exhibit has index 4 and gets picture 4 % 3 = 1, the second one. The check also prevents
        // a remainder by zero.
        if (!pictures.isEmpty())
            e.icon = pictures.at(int(catalogue->exhibits.size() % pictures.size())).toString();
        e.haveStory = e.eid % storyEvery == 0 ? 1 : 0;
        e.praise = point.value(QStringLiteral("praise")).toInt();
        catalogue->exhibits.push_back(e);
    }
    return catalogue;
}

// The fields shared by the keyword hits and the related exhibits; the point id and floor are left
// to the position request.
QJsonObject row(const Exhibit &e)
{
    return {{QStringLiteral("eid"), e.eid},           {QStringLiteral("name"), e.name},
            {QStringLiteral("latinName"), e.latinName}, {QStringLiteral("icon"), e.icon},
            {QStringLiteral("haveStory"), e.haveStory}, {QStringLiteral("praise"), e.praise}};
}

// For routes whose first capture is an id of at most nine digits, which fits an int.
int pathId(const ApiRequest &request)
{
    return request.match.captured(1).toInt();
}

QByteArray escapeHtml(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

// The collection search: exhibit suggestions by keyword, an exhibit's
// related exhibits and its place on the map (the exhibit itself, with its
// specimen id, is the points' answer). Ids in paths are checked as integers
// of at most 9 digits.
void registerSearchApi(Router &router, ApiContext &context)
{
    const auto catalogue = load(context.sampleDataDir);

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("exhibits/searchKeyword"),
               [catalogue](const ApiRequest &request, ApiContext &) {
                   // A free text, URI-encoded inside the form encoding.
                   const QString key = QUrl::fromPercentEncoding(request.var(QStringLiteral("key")).toUtf8()).trimmed();
                   QJsonArray rows;
                   // An empty keyword is contained in every name and would match the whole
                   // catalogue, so it gets an empty list. An overlong one is answered the same way
                   // and not as an error.
                   if (key.isEmpty() || key.size() > kMaxKeyword)
                       return ApiReply::ok(rows);
                   for (const Exhibit &e : catalogue->exhibits) {
                       if (!e.name.contains(key, Qt::CaseInsensitive) && !e.latinName.contains(key, Qt::CaseInsensitive))
                           continue;
                       rows.append(row(e));
                       // Stops at the limit in catalogue order; hits are not ranked.
                       if (rows.size() >= kMaxHits)
                           break;
                   }
                   return ApiReply::ok(rows);
               });

    // The exhibits of the same floor, nearest in the list first; relation 1
    // for those of the same hall (the next few), 2 for the others.
    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("exhibits/(\\d{1,9})/relationExhibits"),
               [catalogue](const ApiRequest &request, ApiContext &) {
                   const Exhibit *asked = catalogue->find(pathId(request));
                   if (!asked)
                       return ApiReply::fail(QStringLiteral("没有找到这件藏品"));
                   QJsonArray rows;
                   for (const Exhibit &e : catalogue->exhibits) {
                       if (e.eid == asked->eid || e.floorCode != asked->floorCode)
                           continue;
                       QJsonObject related = row(e);
                       // The size is read before the row is added, so the first three rows get 1.
                       // With seven rows the values are 1, 1, 1, 2, 2, 2, 2.
                       related.insert(QStringLiteral("relation"), rows.size() < 3 ? 1 : 2);
                       rows.append(related);
                       if (rows.size() >= catalogue->relatedCount)
                           break;
                   }
                   return ApiReply::ok(rows);
               });

    router.add(QStringLiteral("GET"), kPrefix + QStringLiteral("exhibits/(\\d{1,9})/position"),
               [catalogue](const ApiRequest &request, ApiContext &) {
                   const Exhibit *e = catalogue->find(pathId(request));
                   if (!e)
                       return ApiReply::fail(QStringLiteral("没有找到这件藏品的位置"));
                   // The id in this answer is that of the map point, not the eid from the path.
                   return ApiReply::ok(QJsonObject{{QStringLiteral("id"), e->pointId},
                                                   {QStringLiteral("floorCode"), e->floorCode}});
               });
}

// The search engine's result page on the web host: "/s?wd=<query>", the
// query shown as text.
void registerSearchPageApi(Router &router, ApiContext &)
{
    router.add(QStringLiteral("GET"), QStringLiteral("/s"), [](const ApiRequest &request, ApiContext &) {
        // Cut before escaping, so that the cut cannot split an entity such as &amp;amp; in the
        // middle.
        const QString query = request.var(QStringLiteral("wd")).left(200);
        // The query must be escaped before it enters the markup, where it would otherwise be read
        // as tags. The title, heading and list share this one escaped copy.
        const QByteArray shown = escapeHtml(query);
        const QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                "<meta name=\"viewport\" content=\"width=device-width\">"
                                "<title>" + shown + "</title></head><body style=\"font-family:sans-serif\">"
                                "<h1 id=\"query\">" + shown + "</h1>"
                                "<p>" + escapeHtml(QStringLiteral("关于“%1”的搜索结果").arg(query)) + "</p>"
                                "<ul><li>" + shown + " - " + escapeHtml(QStringLiteral("自然博物馆藏品介绍")) + "</li>"
                                "<li>" + shown + " - " + escapeHtml(QStringLiteral("百科词条")) + "</li></ul>"
                                "</body></html>";
        return ApiReply::text(page, "text/html; charset=utf-8");
    });
}
