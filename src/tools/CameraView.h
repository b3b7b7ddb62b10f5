#pragma once

#include "controll/Handler.h"

#include <QObject>
#include <QString>

class BusEvent;

// The photo picker: takes a photo with the camera ("startCamera") or picks
// one from the library ("selectPhotoPic") when a screen asks for one on the
// bus, then has it uploaded with the latest requester's handler.
class CameraView : public QObject
{
    Q_OBJECT
public:
    explicit CameraView(QObject *parent = nullptr);

    // A picture arrived from the camera or the library.
    void mediaCompleteHandler(const QString &localFile);

private:
    void request(BusEvent &event);

    // The handler of the latest request; a newer request replaces it.
    Handler<QString, QString> m_handlerFun;
};
