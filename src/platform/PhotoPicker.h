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

// Photos taken with the camera are the app's own files, saved in its cache
// folder as photo-<uuid>.jpg and removed once done with. A picture from the
// library belongs to the visitor and is never removed.
namespace zv::captures {
// The path for the next shot, in the cache folder (made if missing).
QString newFile();
// Whether the file is one of those shots.
bool isCapture(const QString &file);
// Removes the file when it is a shot; any other file stays.
void release(const QString &file);
// Removes the shots left in the cache folder by an earlier run.
void removeLeftovers();
} // namespace zv::captures
