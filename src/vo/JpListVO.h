#pragma once

#include "vo/BaseVO.h"

#include <QStringList>
#include <QVariantList>

// One collection exhibit, or one portrait of a specimen, copied from a reply
// object by copyValue. pics (exhibits) and image (portraits) are the server
// paths as sent; picList is the list of pictures the page shows.
class JpListVO : public BaseVO
{
    Q_OBJECT
    ZV_FIELD(int, eid, setEid, 0)
    ZV_FIELD(QString, name, setName)
    ZV_FIELD(QString, icon, setIcon)
    ZV_FIELD(QString, summary, setSummary)
    ZV_FIELD(QString, age, setAge)
    ZV_FIELD(QString, gathering, setGathering)
    ZV_FIELD(QString, code, setCode)
    ZV_FIELD(int, sid, setSid, 0)
    ZV_FIELD(QString, latinName, setLatinName)
    ZV_FIELD(QString, englishName, setEnglishName)
    ZV_FIELD(QString, taxonomic, setTaxonomic)
    ZV_FIELD(QVariantList, pics, setPics)
    ZV_FIELD(QVariantList, image, setImage)
    ZV_FIELD(QStringList, picList, setPicList)
public:
    explicit JpListVO(QObject *parent = nullptr) : BaseVO(parent) {}

    // The texts of a list of paths as sent (anything that is not text is left out).
    static QStringList pathsOf(const QVariantList &paths)
    {
        QStringList out;
        out.reserve(paths.size());
        for (const QVariant &path : paths) {
            if (path.typeId() == QMetaType::QString)
                out.append(path.toString());
        }
        return out;
    }
};
