#pragma once

#include "vo/BaseVO.h"

// One treasure-hunt task; also one of the user's game results, whose
// usedTime and champion then hold duration texts.
class GameTaskVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(int, tid, setTid, 0)
    ZV_FIELD(QString, title, setTitle)
    ZV_FIELD(QString, prompt, setPrompt)
    ZV_FIELD(QString, titlePic, setTitlePic)
    ZV_FIELD(QString, description, setDescription)
    ZV_FIELD(int, score, setScore, 0)
    ZV_FIELD(int, status, setStatus, 0)
    ZV_FIELD(QString, usedTime, setUsedTime)
    ZV_FIELD(int, overMe, setOverMe, 0)
    ZV_FIELD(QString, champion, setChampion)
    ZV_FIELD(QString, completeDate, setCompleteDate)
public:
    explicit GameTaskVO(QObject *parent = nullptr) : BaseVO(parent) {}
};
