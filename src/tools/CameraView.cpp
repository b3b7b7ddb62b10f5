/*
 * Carries a request for a picture from the bus to the platform's photo picker, and the resulting
 * file back to the bus as an AddImageEvent. request() keeps the handler and mediaCompleteHandler()
 * passes it on with the file.
 */
#include "tools/CameraView.h"

#include "controll/EventBus.h"
#include "controll/event/AddImageEvent.h"
#include "controll/event/CameraViewEvent.h"
#include "platform/Platform.h"

#include <QPointer>

CameraView::CameraView(QObject *parent) : QObject(parent)
{
    EventBus &bus = EventBus::instance();
    bus.listen(CameraViewEvent::SELECT_PIC, this, [this](BusEvent &event) { request(event); });
    bus.listen(CameraViewEvent::START_CAMERA, this, [this](BusEvent &event) { request(event); });
}

void CameraView::request(BusEvent &event)
{
    auto *ask = dynamic_cast<CameraViewEvent *>(&event);
    if (!ask)
        return;
    // Stored before the picker is looked up, so it replaces the earlier handler even when there is
    // no picker.
    m_handlerFun = ask->handlerFun;
    Platform *platform = Platform::current();
    PhotoPicker *picker = platform ? platform->photoPicker.get() : nullptr;
    if (!picker)
        return;
    // If the picker answers after this object is gone, the QPointer is null and the file is
    // ignored.
    QPointer<CameraView> self(this);
    auto picked = [self](const QString &file) {
        if (self)
            self->mediaCompleteHandler(file);
    };
    if (event.type == CameraViewEvent::START_CAMERA) {
        // Without a camera nothing happens, and nothing is said.
        if (!picker->hasCamera())
            return;
        picker->takePhoto(picked);
    } else {
        if (!picker->hasLibrary())
            return;
        picker->pickFromLibrary(picked);
    }
}

void CameraView::mediaCompleteHandler(const QString &localFile)
{
    if (localFile.isEmpty())
        return;
    AddImageEvent upload(m_handlerFun, localFile);
    upload.dispatch();
}
