#pragma once

#include "platform/PhotoPicker.h"

// The device's camera through Qt Multimedia and its library through a file
// dialog.
class SystemPhotoPicker : public PhotoPicker
{
public:
    bool hasCamera() const override;
    bool hasLibrary() const override { return true; }
    void takePhoto(Picked picked) override;
    void pickFromLibrary(Picked picked) override;
};
