#pragma once

#include "vo/BaseVO.h"

#include <QVariantList>

// A film, an activity, one of the user's bookings or a session bubble of the
// map. aType tells which: 0 film, 1 activity, 2 a booking; the request that
// made the record sets it. id is the film's or activity's id, a booking's
// own id in the user's bookings.
class YycxVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, name, setName)
    ZV_FIELD(QString, titlePic, setTitlePic)
    ZV_FIELD(QString, playTime, setPlayTime)
    ZV_FIELD(int, browseNum, setBrowseNum, 0)
    ZV_FIELD(QString, introduction, setIntroduction)
    ZV_FIELD(QVariantList, personTypes, setPersonTypes)
    ZV_FIELD(int, aType, setAType, 0)
    ZV_FIELD(QString, bookDate, setBookDate)
    ZV_FIELD(QString, beginTime, setBeginTime)
    ZV_FIELD(int, check, setCheck, 0)
    ZV_FIELD(QString, bookCode, setBookCode)
    ZV_FIELD(QString, address, setAddress)
    ZV_FIELD(int, bookNum, setBookNum, 0)
    ZV_FIELD(int, scheduleid, setScheduleid, 0)
    ZV_FIELD(double, x, setX, 0)
    ZV_FIELD(double, y, setY, 0)
    ZV_FIELD(QString, filmPrompt, setFilmPrompt)
    ZV_FIELD(QString, activityPrompt, setActivityPrompt)
public:
    explicit YycxVO(QObject *parent = nullptr) : BaseVO(parent) {}

    static constexpr int FILM = 0;
    static constexpr int ACTIVITY = 1;
    static constexpr int BOOKING = 2;
};
