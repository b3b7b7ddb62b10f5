#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

// Asks the photo picker for a picture: from the camera ("startCamera") or
// from the device's library ("selectPhotoPic"). The handler receives the
// server path of the uploaded picture and the local file's address.
class CameraViewEvent : public BusEvent
{
public:
    static inline const QString START_CAMERA = QStringLiteral("startCamera");
    static inline const QString SELECT_PIC = QStringLiteral("selectPhotoPic");

    CameraViewEvent(const QString &type, Handler<QString, QString> handler)
        : BusEvent(type), handlerFun(std::move(handler))
    {
    }

    Handler<QString, QString> handlerFun;
};
