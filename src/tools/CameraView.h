#pragma once

#include <QObject>

// The photo picker: takes a photo with the camera or picks one from the
// library when a screen asks for one on the bus.
class CameraView : public QObject
{
    Q_OBJECT
public:
    explicit CameraView(QObject *parent = nullptr);
};
