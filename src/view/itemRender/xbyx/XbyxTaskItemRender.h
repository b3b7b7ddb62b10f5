#pragma once

#include "vo/GameTaskVO.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>

// One task card of the hunt panel; a press opens the task's detail.
class XbyxTaskItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the hunt panel")
    Q_PROPERTY(GameTaskVO *taskVo READ taskVoObject CONSTANT)
public:
    XbyxTaskItemRender(std::shared_ptr<GameTaskVO> taskVo, QObject *parent);

    const std::shared_ptr<GameTaskVO> &taskVo() const { return m_taskVo; }
    GameTaskVO *taskVoObject() const { return m_taskVo.get(); }
    Q_INVOKABLE void press();

private:
    std::shared_ptr<GameTaskVO> m_taskVo;
};
