#include "vo/PointDetail.h"

#include "vo/BaseVO.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"
#include "vo/PointVO.h"
#include "vo/Record.h"
#include "tools/ResourceAddress.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The texts of a list as sent, one per element (not text: empty).
QStringList textsOf(const QJsonArray &list)
{
    QStringList out;
    out.reserve(list.size());
    for (const QJsonValue &item : list)
        out.append(BaseVO::toText(item));
    return out;
}

KanXueDetail readKanXue(const std::shared_ptr<PointVO> &point, const QJsonObject &reply, const QString &base)
{
    KanXueDetail d;
    d.pointVO = point;
    // The study pictures: two pages, and a question page when a third is sent.
    const QJsonArray study = reply.value(QStringLiteral("androidStudyPics")).toArray();
    if (study.size() > 0)
        d.xuePic_1 = BaseVO::toText(study.at(0));
    if (study.size() > 1)
        d.xuePic_2 = BaseVO::toText(study.at(1));
    d.haveQuestion = study.size() >= 3;
    if (d.haveQuestion)
        d.xuePic_3 = BaseVO::toText(study.at(2));

    // The look side: the AR picture, else the video, else the pictures.
    const QString ar = BaseVO::toText(reply.value(QStringLiteral("androidLookVideoAr")));
    const QString video = BaseVO::toText(reply.value(QStringLiteral("lookVideo")));
    const QJsonValue lookPics = reply.value(QStringLiteral("androidLookPics"));
    if (!ar.isEmpty()) {
        d.isVideoXue = true;
        d.isVideoAr = true;
        d.videoArSource = zv::resourceAddress(base, ar);
    } else if (!video.isEmpty()) {
        d.isVideoXue = true;
        QString path = video;
        // The player streams the .flv file of the same name.
        const qsizetype mp4 = path.indexOf(QLatin1String(".mp4"));
        if (mp4 >= 0)
            path.replace(mp4, 4, QStringLiteral(".flv"));
        d.videoSource = zv::resourceAddress(base, path);
        d.videoTitle = BaseVO::toText(reply.value(QStringLiteral("specimenName")));
    } else if (lookPics.isArray() && !lookPics.toArray().isEmpty()) {
        d.picArr = textsOf(lookPics.toArray());
    }
    return d;
}

// The single exhibit the featured view opens on, at its page.
std::shared_ptr<JpListVO> readExhibit(const QJsonObject &reply)
{
    auto exhibit = zv::makeRecord<JpListVO>();
    exhibit->copyValue(reply);
    exhibit->setPicList(JpListVO::pathsOf(exhibit->pics()));
    exhibit->setEid(BaseVO::toInt(reply.value(QStringLiteral("id"))));
    return exhibit;
}

// The featured view's header: the reply's fields, the point's title as name.
std::shared_ptr<JpVO> readHeader(const std::shared_ptr<PointVO> &point, const QJsonObject &reply)
{
    auto header = zv::makeRecord<JpVO>();
    header->setId(BaseVO::toInt(reply.value(QStringLiteral("id"))));
    header->setIntroduce(BaseVO::toText(reply.value(QStringLiteral("introduce"))));
    header->setPic(BaseVO::toText(reply.value(QStringLiteral("pic"))));
    header->setTitle(BaseVO::toText(reply.value(QStringLiteral("title"))));
    header->setName(point->title());
    header->setPoint(point);
    return header;
}

} // namespace

PointDetail PointDetail::fromReply(const std::shared_ptr<PointVO> &point, const QJsonValue &result,
                                   const QString &resourceBaseUrl)
{
    PointDetail detail;
    if (!point)
        return detail;
    detail.pointType = point->type();
    const QJsonObject reply = result.toObject();
    switch (detail.pointType) {
    case 0:
        detail.kanXue = readKanXue(point, reply, resourceBaseUrl);
        break;
    case 1:
        detail.exhibit = readExhibit(reply);
        detail.header = readHeader(point, reply);
        break;
    case 8:
        detail.header = readHeader(point, reply);
        break;
    case 2:
        detail.webLink = QUrl(BaseVO::toText(reply.value(QStringLiteral("url"))), QUrl::StrictMode);
        break;
    case 3:
        detail.huntSummary = BaseVO::toText(reply.value(QStringLiteral("summary")));
        break;
    default:
        break;
    }
    return detail;
}
