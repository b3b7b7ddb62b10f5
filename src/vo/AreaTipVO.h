#pragma once

#include "vo/BaseVO.h"

// The server's message for one area of a floor.
class AreaTipVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, id, setId, 0)
    ZV_FIELD(QString, title, setTitle)
    ZV_FIELD(QString, contents, setContents)
    ZV_FIELD(QString, createDate, setCreateDate)
    ZV_FIELD(int, type, setType, 0)
public:
    explicit AreaTipVO(QObject *parent = nullptr) : BaseVO(parent) {}

    // An area id that can be asked for: one path segment, neither empty nor
    // a dot segment ("." or ".."), which no encoding keeps in place.
    static bool isAskable(const QString &areaId)
    {
        return !areaId.isEmpty() && areaId != QLatin1String(".") && areaId != QLatin1String("..");
    }
};
