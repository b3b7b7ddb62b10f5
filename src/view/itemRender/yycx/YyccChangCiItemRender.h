/*
 * Holds one session for the booking chooser, sharing its ownership with C++ callers and giving QML
 * a plain pointer to it.
 */
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <memory>

class YycxChangCiVO;
// The class is only declared above, while the code moc generates for the vo property needs its
// full definition.
Q_MOC_INCLUDE("vo/YycxChangCiVO.h")

// One session in the booking detail's chooser.
class YyccChangCiItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the booking detail")
    Q_PROPERTY(YycxChangCiVO *vo READ voObject CONSTANT)

public:
    YyccChangCiItemRender(std::shared_ptr<YycxChangCiVO> session, QObject *parent)
        : QObject(parent), m_vo(std::move(session))
    {
    }

    std::shared_ptr<YycxChangCiVO> vo() const { return m_vo; }
    YycxChangCiVO *voObject() const { return m_vo.get(); }

private:
    std::shared_ptr<YycxChangCiVO> m_vo;
};
