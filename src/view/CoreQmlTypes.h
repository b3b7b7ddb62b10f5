#pragma once

// The core's types as QML sees them. The core knows nothing of QML; here the
// UI names the records, so that skins and qmllint know the type of every
// record they read. QML never makes a record: C++ does.

#include "tools/InstanceManager.h"
#include "vo/AreaTipVO.h"
#include "vo/BaseVO.h"
#include "vo/GameTaskVO.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PathPointVO.h"
#include "vo/PointVO.h"
#include "vo/Record.h"
#include "vo/RecordList.h"
#include "vo/RoutsItemVO.h"
#include "vo/RoutsVO.h"
#include "vo/SearchItemVO.h"
#include "vo/UserVO.h"
#include "vo/YycxChangCiVO.h"
#include "vo/YycxVO.h"
#include "vo/hdsq/HdsqGroupVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/hdsq/HdsqZhuanJiaVO.h"
#include "vo/TextList.h"
#include "vo/hdsq/HdsqGroupContentReplyVO.h"
#include "vo/xxd/XxdQiPaoVO.h"
#include "vo/xtgl/XtglBackVO.h"
#include "vo/xtgl/XtglGameTypeVO.h"
#include "vo/xxd/XxdQuestionVO.h"
#include "vo/xxd/XxdAnswerVO.h"
#include "vo/xxd/XxdUsedTimeVO.h"
#include "vo/xxd/XxdRankVO.h"

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Names a core type in QML under its C++ name, without a way to create it.
#define ZV_QML_CORE_TYPE(Type)                                                                                         \
    struct Type##Qml                                                                                                   \
    {                                                                                                                  \
        Q_GADGET                                                                                                       \
        QML_FOREIGN(Type)                                                                                              \
        QML_NAMED_ELEMENT(Type)                                                                                        \
        QML_UNCREATABLE("made in C++")                                                                                 \
    };

// The shared state: the singleton InstanceManager, the one C++ instance.
struct InstanceManagerForeign
{
    Q_GADGET
    QML_FOREIGN(InstanceManager)
    QML_NAMED_ELEMENT(InstanceManager)
    QML_SINGLETON
public:
    static InstanceManager *create(QQmlEngine *, QJSEngine *) { return InstanceManager::self(); }
};

namespace zvqml {

ZV_QML_CORE_TYPE(Record)
ZV_QML_CORE_TYPE(BaseVO)
ZV_QML_CORE_TYPE(RecordList)
ZV_QML_CORE_TYPE(AreaTipVO)
ZV_QML_CORE_TYPE(GameTaskVO)
ZV_QML_CORE_TYPE(JpListVO)
ZV_QML_CORE_TYPE(JpVO)
ZV_QML_CORE_TYPE(MyselfMapPointVO)
ZV_QML_CORE_TYPE(PathPointVO)
ZV_QML_CORE_TYPE(PointVO)
ZV_QML_CORE_TYPE(RoutsItemVO)
ZV_QML_CORE_TYPE(RoutsVO)
ZV_QML_CORE_TYPE(SearchItemVO)
ZV_QML_CORE_TYPE(UserVO)
ZV_QML_CORE_TYPE(YycxChangCiVO)
ZV_QML_CORE_TYPE(YycxVO)
ZV_QML_CORE_TYPE(HdsqGroupVO)
ZV_QML_CORE_TYPE(HdsqGrupContentVO)
ZV_QML_CORE_TYPE(HdsqSubjectVO)
ZV_QML_CORE_TYPE(TextList)
ZV_QML_CORE_TYPE(HdsqGroupContentReplyVO)
ZV_QML_CORE_TYPE(HdsqZhuanJiaVO)
ZV_QML_CORE_TYPE(XxdQiPaoVO)
ZV_QML_CORE_TYPE(XxdQuestionVO)
ZV_QML_CORE_TYPE(XtglBackVO)
ZV_QML_CORE_TYPE(XtglGameTypeVO)
ZV_QML_CORE_TYPE(XxdAnswerVO)
ZV_QML_CORE_TYPE(XxdUsedTimeVO)
ZV_QML_CORE_TYPE(XxdRankVO)

} // namespace zvqml
