/*
 * Resolves a featured tile's icon address and, on a tap, hands its exhibit to the shared IM
 * instance.
 */
#include "view/itemRender/jp/JpItemRender.h"

#include "tools/InstanceManager.h"
#include "tools/ResourceAddress.h"
#include "vo/JpListVO.h"

JpItemRender::JpItemRender(std::shared_ptr<JpListVO> vo, QObject *parent) : QObject(parent), m_vo(std::move(vo))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

QString JpItemRender::iconSource() const
{
    return m_vo ? zv::resourceAddress(m_vo->icon()) : QString();
}

void JpItemRender::tapHandler()
{
    if (!m_vo)
        return;
    IM *im = IM::self();
    // The exhibit is set before the stage, so whatever reacts to stage 2 already finds it.
    im->setCurSelJpListVO(m_vo);
    im->setCurJpSelIndex(2);
}
