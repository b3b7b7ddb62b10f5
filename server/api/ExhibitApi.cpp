/*
 * Builds exhibit and portrait lists by arithmetic on the id in the path, so the same id gets the
 * same list for as long as the loaded samples stay the same. The samples are read once at
 * registration and shared, read-only, by both handlers. Each handler picks entries by index and
 * derives ids and picture names from the same numbers.
 */
#include "api/Api.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

// The featured groups' exhibit lists and the specimens' portraits, invented
// from exhibits.json: every group shows a few of its exhibits (chosen by the
// group's id), every specimen a few portraits. Pictures are the files of
// media/exhibits/ (make_exhibits.py).
namespace {

const QString kApp = QStringLiteral("/museum/app/museum/");
constexpr int kPictures = 6;

// The two arrays hold different things: exhibits are objects copied into rows, portraits are plain
// strings naming a view.
struct SampleExhibits
{
    QJsonArray exhibits;
    QJsonArray portraits;
};

SampleExhibits loadExhibits(const QString &dir)
{
    QFile file(dir + QStringLiteral("/exhibits.json"));
    // A file that can't be opened gives two empty arrays, and both answers are then empty lists
    // rather than failures.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    return {root.value(QStringLiteral("exhibits")).toArray(), root.value(QStringLiteral("portraits")).toArray()};
}

QString media(const QString &kind, int n)
{
    // Wraps any n into 0 to 5, so callers may pass n + 1 or a large id. The second remainder is
    // for negative n, since C++ keeps the sign: -1 gives -1, then 5.
    return QStringLiteral("media/exhibits/%1_%2.svg").arg(kind).arg(((n % kPictures) + kPictures) % kPictures);
}

QJsonObject exhibitRow(const QJsonObject &sample, int eid, int n)
{
    const QString name = sample.value(QStringLiteral("name")).toString();
    // Starts from a copy, so fields of the sample that are not set below pass through to the
    // client, and those set below replace the sample's own.
    QJsonObject row = sample;
    row.insert(QStringLiteral("eid"), eid);
    row.insert(QStringLiteral("sid"), eid);
    row.insert(QStringLiteral("code"), QStringLiteral("JP-%1").arg(eid));
    row.insert(QStringLiteral("icon"), media(QStringLiteral("exhibit"), n));
    row.insert(QStringLiteral("summary"),
               QStringLiteral("%1是本组精品之一。看看它的形态和细节，想一想它曾经生活在怎样的环境里。").arg(name));
    row.insert(QStringLiteral("pics"), QJsonArray{media(QStringLiteral("exhibit"), n), media(QStringLiteral("exhibit"), n + 1),
                                                  media(QStringLiteral("portrait"), n)});
    return row;
}

} // namespace

void registerExhibitApi(Router &router, ApiContext &context)
{
    auto samples = std::make_shared<const SampleExhibits>(loadExhibits(context.sampleDataDir));

    // A featured group's exhibits: three to eight of the samples, by the group's id.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("exhibits/exhibitGroup/(\\d{1,9})/exhibitList"),
               [samples](const ApiRequest &request, ApiContext &) {
                   const int group = request.match.captured(1).toInt();
                   const qsizetype total = samples->exhibits.size();
                   QJsonArray rows;
                   // Guards the remainder by total below against division by zero.
                   if (total > 0) {
                       // Group 7 gets 3 + 1 = 4 rows. With 5 samples they are numbers 2, 3, 4 and
                       // 0, with ids 700 to 703. If there are fewer samples than rows, samples
                       // repeat under different ids.
                       const int count = 3 + group % 6;
                       for (int i = 0; i < count; ++i) {
                           const int n = (group + i) % static_cast<int>(total);
                           rows.append(exhibitRow(samples->exhibits.at(n).toObject(), group * 100 + i, n));
                       }
                   }
                   return ApiReply::ok(rows);
               });

    // A specimen's portraits.
    router.add(QStringLiteral("GET"), kApp + QStringLiteral("specimens/(\\d{1,9})/portraits"),
               [samples](const ApiRequest &request, ApiContext &) {
                   const int specimen = request.match.captured(1).toInt();
                   QJsonArray rows;
                   // One row for each portrait view. Specimen 4 with three views gets ids 40, 41
                   // and 42 and the icons portrait_4, portrait_5 and portrait_0. More than ten
                   // views would make ids run into those of the next specimen.
                   for (int i = 0; i < samples->portraits.size(); ++i) {
                       const QString view = samples->portraits.at(i).toString();
                       rows.append(QJsonObject{
                           {QStringLiteral("eid"), specimen * 10 + i},
                           {QStringLiteral("sid"), specimen},
                           {QStringLiteral("name"), QStringLiteral("标本写真：%1").arg(view)},
                           {QStringLiteral("icon"), media(QStringLiteral("portrait"), specimen + i)},
                           {QStringLiteral("summary"), QStringLiteral("这件标本的%1照。").arg(view)},
                           {QStringLiteral("image"), QJsonArray{media(QStringLiteral("portrait"), specimen + i),
                                                                media(QStringLiteral("exhibit"), specimen + i)}}});
                   }
                   return ApiReply::ok(rows);
               });
}
