#pragma once

#include "platform/PhotoPicker.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

// One open camera page or library dialog. Its QML page calls complete...()
// with the picture or cancel(); either way the request then goes, and its
// page with it.
class PhotoRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the photo picker")
    Q_PROPERTY(QString captureFile READ captureFile CONSTANT)
    Q_PROPERTY(QUrl picturesFolder READ picturesFolder CONSTANT)
public:
    explicit PhotoRequest(PhotoPicker::Picked picked, QObject *parent = nullptr);

    // Where the camera page saves its still picture.
    QString captureFile() const { return m_captureFile; }
    QUrl picturesFolder() const;
    // The local path of a folder or file address; empty for any other.
    Q_INVOKABLE static QString localPath(const QUrl &url) { return url.isLocalFile() ? url.toLocalFile() : QString(); }
    // The folder that holds a local folder; empty at the root.
    Q_INVOKABLE static QUrl parentFolder(const QUrl &folder);

    Q_INVOKABLE void complete(const QString &localFile);
    Q_INVOKABLE void completeUrl(const QUrl &localFile);
    Q_INVOKABLE void cancel();

private:
    PhotoPicker::Picked m_picked;
    QString m_captureFile;
    bool m_done = false;
};

// The device's camera through Qt Multimedia (a small capture page over the
// stage) and its library through a file dialog drawn on the stage, so that it
// is scaled with it. One request is open at a time: a new one closes the page
// or dialog of the one before. Before a page opens and before a picture goes
// on, the scenes' released memory is collected.
class SystemPhotoPicker : public PhotoPicker
{
public:
    ~SystemPhotoPicker() override;
    bool hasCamera() const override;
    bool hasLibrary() const override { return true; }
    void takePhoto(Picked picked) override;
    void pickFromLibrary(Picked picked) override;

    // The page or dialog open now, if any (tests look at it).
    PhotoRequest *openRequest() const { return m_open; }

    static void collectGarbage();

private:
    void open(const QString &page, Picked picked);
    QPointer<PhotoRequest> m_open;
};
