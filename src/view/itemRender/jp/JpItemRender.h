#pragma once

#include <QObject>
#include <QQmlEngine>
#include <memory>

class JpListVO;
Q_MOC_INCLUDE("vo/JpListVO.h")

// The tile of one exhibit in the featured view's list: its icon and name,
// 274 x 332 drawn at scale 0.85. A tap opens the exhibit's page.
class JpItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the featured view")
    Q_PROPERTY(JpListVO *vo READ voObject CONSTANT)
    Q_PROPERTY(QString iconSource READ iconSource CONSTANT)

public:
    static constexpr double WIDTH = 274;
    static constexpr double HEIGHT = 332;
    static constexpr double SCALE = 0.85;

    explicit JpItemRender(std::shared_ptr<JpListVO> vo, QObject *parent = nullptr);

    std::shared_ptr<JpListVO> vo() const { return m_vo; }
    JpListVO *voObject() const { return m_vo.get(); }
    QString iconSource() const;

    // curSelJpListVO = the tile's exhibit, stage 2.
    Q_INVOKABLE void tapHandler();

private:
    std::shared_ptr<JpListVO> m_vo;
};
