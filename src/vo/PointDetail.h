#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class JpListVO;
class JpVO;
class PointVO;
Q_MOC_INCLUDE("vo/JpListVO.h")
Q_MOC_INCLUDE("vo/JpVO.h")
Q_MOC_INCLUDE("vo/PointVO.h")

// What the look-and-learn view is given for a point. The picture paths are
// server paths as sent; the AR picture and the video are full addresses
// (resourceBaseUrl + path).
struct KanXueDetail
{
    Q_GADGET
    Q_PROPERTY(PointVO *pointVO READ pointObject)
    Q_PROPERTY(QString xuePic_1 MEMBER xuePic_1)
    Q_PROPERTY(QString xuePic_2 MEMBER xuePic_2)
    Q_PROPERTY(QString xuePic_3 MEMBER xuePic_3)
    Q_PROPERTY(bool haveQuestion MEMBER haveQuestion)
    Q_PROPERTY(bool isVideoXue MEMBER isVideoXue)
    Q_PROPERTY(bool isVideoAr MEMBER isVideoAr)
    Q_PROPERTY(QString videoArSource MEMBER videoArSource)
    Q_PROPERTY(QString videoSource MEMBER videoSource)
    Q_PROPERTY(QString videoTitle MEMBER videoTitle)
    Q_PROPERTY(QStringList picArr MEMBER picArr)

public:
    std::shared_ptr<PointVO> pointVO;
    QString xuePic_1;
    QString xuePic_2;
    QString xuePic_3;
    bool haveQuestion = false;
    bool isVideoXue = false;
    bool isVideoAr = false;
    QString videoArSource;
    QString videoSource;
    QString videoTitle;
    // The look pictures' paths, one page each.
    QStringList picArr;

    PointVO *pointObject() const { return pointVO.get(); }
    bool operator==(const KanXueDetail &) const = default;
};

// A point's detail reply, read once into what the map opens for the point's
// type: 0 the look-and-learn detail, 1 the single exhibit and its header,
// 8 the featured group's header, 2 the web link, 3 the hunt target's text.
// Only the part of the type is filled.
struct PointDetail
{
    Q_GADGET
    Q_PROPERTY(int pointType MEMBER pointType)
    Q_PROPERTY(KanXueDetail kanXue MEMBER kanXue)
    Q_PROPERTY(JpListVO *exhibit READ exhibitObject)
    Q_PROPERTY(JpVO *header READ headerObject)
    Q_PROPERTY(QUrl webLink MEMBER webLink)
    Q_PROPERTY(QString huntSummary MEMBER huntSummary)

public:
    // The point's type when the reply was read; -1 when nothing was read.
    int pointType = -1;
    KanXueDetail kanXue;
    std::shared_ptr<JpListVO> exhibit;
    std::shared_ptr<JpVO> header;
    QUrl webLink;
    QString huntSummary;

    JpListVO *exhibitObject() const { return exhibit.get(); }
    JpVO *headerObject() const { return header.get(); }

    // Reads the reply's result for the point as its type says.
    static PointDetail fromReply(const std::shared_ptr<PointVO> &point, const QJsonValue &result,
                                 const QString &resourceBaseUrl);
};
