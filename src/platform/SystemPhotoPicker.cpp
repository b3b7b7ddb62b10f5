/*
 * Tells whether a camera is present by asking Qt Multimedia for its video inputs at each call.
 */
#include "platform/SystemPhotoPicker.h"

#include <QCameraDevice>
#include <QMediaDevices>

bool SystemPhotoPicker::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void SystemPhotoPicker::takePhoto(Picked picked)
{
    Q_UNUSED(picked);
}

void SystemPhotoPicker::pickFromLibrary(Picked picked)
{
    Q_UNUSED(picked);
}
