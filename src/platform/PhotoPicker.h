#pragma once

#include <QString>
#include <functional>

// The camera and the photo library of the device. Each request ends in
// exactly one of: picked(local file path) or nothing at all (cancelled).
class PhotoPicker
{
public:
    using Picked = std::function<void(const QString &localFile)>;
    virtual ~PhotoPicker() = default;
    virtual bool hasCamera() const = 0;
    virtual bool hasLibrary() const = 0;
    virtual void takePhoto(Picked picked) = 0;
    virtual void pickFromLibrary(Picked picked) = 0;
};
