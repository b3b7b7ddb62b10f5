/*
 * Fills post entries from a record and publishes a tapped post through the shared IM instance. The
 * base setRecord resolves picture and avatar addresses before storing the record; the two
 * overrides add a title picture's state or ready-made texts around that call. A tap reads the
 * stored record, so it does nothing until setRecord has supplied one.
 */
#include "view/itemRender/hdsq/HdsqPostEntry.h"

#include "controll/Lifetime.h"
#include "tools/InstanceManager.h"
#include "tools/MediaUrl.h"

#include <QQmlEngine>

HdsqPostEntry::HdsqPostEntry(int maxPictures, QObject *parent) : QObject(parent), m_maxPictures(maxPictures)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void HdsqPostEntry::setRecord(std::shared_ptr<HdsqGrupContentVO> record)
{
    QStringList pictures;
    if (record) {
        for (const QString &path : record->pics()) {
            // The limit counts addresses kept, not paths tried: with a limit of 3 and the paths
            // good, unresolved, good, good, the three good ones are shown.
            if (pictures.size() == m_maxPictures)
                break;
            if (const QString address = zv::mediaUrl(path); !address.isEmpty())
                pictures.append(address);
        }
    }
    setPictures(pictures);
    setPortraitUrl(record ? zv::mediaUrl(record->postPortrait()) : QString());
    setVo(std::move(record));
}

void HdsqPostEntry::selectPost(const std::shared_ptr<HdsqGrupContentVO> &post)
{
    IM *im = IM::self();
    im->setCurSelGroupContentVO(nullptr);
    im->setCurSelGroupContentVO(post);
}

void HdsqPostEntry::tap()
{
    if (vo() && !zv::Lifetime::isDropped(this))
        selectPost(vo());
}

void HdpGroupContentItemRender::setRecord(std::shared_ptr<HdsqGrupContentVO> record)
{
    // Must run first, since titlePicShown is read from the pictures it sets.
    HdsqPostEntry::setRecord(std::move(record));
    setTitlePicShown(!pictures().isEmpty());
    setTitlePicHeight(0);
}

void HdpGroupContentItemRender::titlePicLoaded(double cardWidth, double naturalWidth, double naturalHeight)
{
    // Written as !(x > 0) so that NaN is turned away along with zero and negative sizes.
    if (!titlePicShown() || !(naturalWidth > 0) || !(naturalHeight > 0) || !(cardWidth > 0))
        return;
    // A 400 x 300 picture on a card 200 wide gets a height of 150.
    setTitlePicHeight(cardWidth * naturalHeight / naturalWidth);
}

void HdsqZhuanJiaLIstItemRender::setRecord(std::shared_ptr<HdsqGrupContentVO> record)
{
    if (record) {
        setPraiseText(QString::number(record->praiseNum()));
        setTitleText(record->title());
        setContentText(record->postContent());
        setReplyText(QStringLiteral("已有回复 ") + QString::number(record->replyTotal()) + QStringLiteral(" 条"));
        setPosterText(QStringLiteral("发表者 ") + record->postUserName());
        setHotShown(record->isHot() == 1);
        setEssenceShown(record->isEssence() == 1);
    }
    // The texts are read before this call because the move empties record.
    HdsqPostEntry::setRecord(std::move(record));
}
