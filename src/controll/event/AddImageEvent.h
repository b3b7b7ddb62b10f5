#pragma once

#include "controll/BusEvent.h"
#include "controll/Handler.h"

// Uploads one picture (a local file) and hands the server path and the
// local file's address to the handler.
class AddImageEvent : public BusEvent
{
public:
    static inline const QString ADD_IMAGE_EVENT = QStringLiteral("addImgEvent");

    explicit AddImageEvent(Handler<QString, QString> handler, QString localFile = QString())
        : BusEvent(ADD_IMAGE_EVENT), handlerFun(std::move(handler)), file(std::move(localFile))
    {
    }

    Handler<QString, QString> handlerFun;
    QString file;
};
