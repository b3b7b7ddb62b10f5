#pragma once

#include "tools/ObservableField.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/hdsq/HdsqZhuanJiaVO.h"

#include <QObject>
#include <QQmlEngine>
#include <functional>

// The rows of the community's small menus: each shows one name, lights up
// while the pointer is over it, and runs the action its menu gave it when
// it is pressed.

// A subject of the expert section's filter menu sz_menu.
class HdsqSubjectMenuItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the community panel")
    ZV_RECORD(HdsqSubjectVO, vo, setVo)
    ZV_FIELD(bool, highlighted, setHighlighted, false)
    Q_PROPERTY(QString label READ label CONSTANT)
public:
    using Action = std::function<void(const std::shared_ptr<HdsqSubjectVO> &)>;
    HdsqSubjectMenuItemRender(std::shared_ptr<HdsqSubjectVO> subject, Action action, QObject *parent)
        : QObject(parent), m_action(std::move(action))
    {
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
        setVo(std::move(subject));
    }
    QString label() const { return vo() ? vo()->value() : QString(); }
    Q_INVOKABLE void press() { if (vo() && m_action) m_action(vo()); }
    Q_INVOKABLE void pointerOver(bool over) { setHighlighted(over); }

private:
    Action m_action;
};

// A subject of the form's subject chooser xk_menu.
class HdsqPostSubjectMenuItemRender : public HdsqSubjectMenuItemRender
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the community panel")
public:
    using HdsqSubjectMenuItemRender::HdsqSubjectMenuItemRender;
};

// An expert of the form's expert chooser zj_menu.
class HdsqPostZhuanJiaMenuItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the community panel")
    ZV_RECORD(HdsqZhuanJiaVO, vo, setVo)
    ZV_FIELD(bool, highlighted, setHighlighted, false)
    Q_PROPERTY(QString label READ label CONSTANT)
public:
    using Action = std::function<void(const std::shared_ptr<HdsqZhuanJiaVO> &)>;
    HdsqPostZhuanJiaMenuItemRender(std::shared_ptr<HdsqZhuanJiaVO> expert, Action action, QObject *parent)
        : QObject(parent), m_action(std::move(action))
    {
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
        setVo(std::move(expert));
    }
    QString label() const { return vo() ? vo()->name() : QString(); }
    Q_INVOKABLE void press() { if (vo() && m_action) m_action(vo()); }
    Q_INVOKABLE void pointerOver(bool over) { setHighlighted(over); }

private:
    Action m_action;
};
