#pragma once

#include "tools/ObservableField.h"
#include "view/Carousel.h"
#include "vo/xxd/XxdQiPaoVO.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QRectF>
#include <QSizeF>


// A sheet's bubble on the ring. A tap on its open area opens the sheet when
// the bubble is the ring's selected one (or takes the login detour); any
// other tap only lets the ring select it.
class XxdQiPaoItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the study-sheet panel")
    ZV_RECORD(XxdQiPaoVO, qvo, setQvo)
    Q_PROPERTY(Carousel *ring READ ring CONSTANT)
public:
    XxdQiPaoItemRender(Carousel *ring, QObject *parent);

    static constexpr QSizeF SIZE{623, 1146};
    // The open area, in the bubble's own coordinates.
    static constexpr QRectF OPEN_AREA{111.5, 820, 400, 180};

    Carousel *ring() const { return m_ring; }
    // The tap on the open area, as the ring passes it on.
    void tapped(bool inOpenArea);
    // What a tap on the open area does, for a screen reader's press.
    Q_INVOKABLE void pressOpenArea();

private:
    QPointer<Carousel> m_ring;
};
