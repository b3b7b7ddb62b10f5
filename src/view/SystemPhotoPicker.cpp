/*
 * Opens a camera or library page as a PhotoRequest shown through SkinHost on the "alerts" layer.
 * The page ends the request by completing or cancelling it, which removes the page and schedules
 * the request's deletion. The callback runs at most once, and only for a non-empty local file. The
 * picker's guarded pointer clears itself when the request is gone.
 */
#include "view/SystemPhotoPicker.h"

#include "view/SkinHost.h"

#include <QCameraDevice>
#include <QDir>
#include <QMediaDevices>
#include <QStandardPaths>

PhotoRequest::PhotoRequest(PhotoPicker::Picked picked, QObject *parent)
    : QObject(parent), m_picked(std::move(picked))
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    m_captureFile = zv::captures::newFile();
}

QUrl PhotoRequest::picturesFolder() const
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QUrl::fromLocalFile(QDir(pictures).exists() ? pictures : QDir::homePath());
}

QUrl PhotoRequest::parentFolder(const QUrl &folder)
{
    // Going up from /a/b gives /a; an address that is not a local file gives an empty one.
    if (!folder.isLocalFile())
        return {};
    QDir dir(folder.toLocalFile());
    if (!dir.cdUp())
        return {};
    return QUrl::fromLocalFile(dir.absolutePath());
}

void PhotoRequest::complete(const QString &localFile)
{
    if (m_done)
        return;
    m_done = true;
    // The callback is moved to a local and the page dismissed before it is called, so it may open
    // a new request; that request's cancel of this one then stops at m_done.
    auto picked = std::move(m_picked);
    m_picked = nullptr;
    SkinHost::instance().dismiss(this);
    deleteLater();
    if (picked && !localFile.isEmpty()) {
        SystemPhotoPicker::collectGarbage();
        picked(localFile);
    }
}

void PhotoRequest::completeUrl(const QUrl &localFile)
{
    // Only a local file can be uploaded.
    complete(localFile.isLocalFile() ? localFile.toLocalFile() : QString());
}

void PhotoRequest::cancel()
{
    if (m_done)
        return;
    m_done = true;
    m_picked = nullptr;
    SkinHost::instance().dismiss(this);
    deleteLater();
}

SystemPhotoPicker::~SystemPhotoPicker()
{
    // Deleting the request drops its callback uncalled, and its destroyed signal makes SkinHost
    // remove the page.
    delete m_open.data();
}

bool SystemPhotoPicker::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void SystemPhotoPicker::takePhoto(Picked picked)
{
    // Without a camera nothing opens and the callback is not called.
    if (!hasCamera())
        return;
    collectGarbage();
    open(QStringLiteral("PhotoCameraPage"), std::move(picked));
}

void SystemPhotoPicker::pickFromLibrary(Picked picked)
{
    collectGarbage();
    open(QStringLiteral("PhotoLibraryPage"), std::move(picked));
}

void SystemPhotoPicker::collectGarbage()
{
    // Photos are large: give what the scenes released back first.
    if (QQmlEngine *engine = SkinHost::instance().engine())
        engine->collectGarbage();
}

void SystemPhotoPicker::open(const QString &page, Picked picked)
{
    // Comes before the checks below, so the earlier request is cancelled even if no new page can
    // be shown.
    if (m_open)
        m_open->cancel();
    SkinHost &host = SkinHost::instance();
    QQuickItem *layer = host.layer(QStringLiteral("alerts"));
    if (!host.engine() || !layer)
        return;
    auto *request = new PhotoRequest(std::move(picked));
    // No page means nothing could ever end the request, so it is deleted here.
    if (!host.present(request, layer, page)) {
        delete request;
        return;
    }
    m_open = request;
}
