/*
 * Prepares a reply for display by resolving its picture and avatar addresses and its best-answer
 * mark, then storing the record.
 */
#include "view/itemRender/hdsq/HdsqReplyItemRender.h"

#include "tools/MediaUrl.h"

HdsqReplyItemRender::HdsqReplyItemRender(QObject *parent) : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void HdsqReplyItemRender::setRecord(std::shared_ptr<HdsqGroupContentReplyVO> reply)
{
    QStringList pictures;
    if (reply) {
        for (const QVariant &path : reply->pics()) {
            // The list holds variants, and toString would turn a number into text that then passes
            // for a path, so entries of other types are skipped.
            if (path.typeId() != QMetaType::QString)
                continue;
            if (const QString address = zv::mediaUrl(path.toString()); !address.isEmpty())
                pictures.append(address);
        }
    }
    setPictures(pictures);
    setPortraitUrl(reply ? zv::mediaUrl(reply->portrait()) : QString());
    setBest(reply && reply->isCorrect() > 0);
    setVo(std::move(reply));
}
