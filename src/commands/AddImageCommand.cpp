/*
 * Uploads one picture file and passes the stored path to the requester's handler. execute opens
 * the file, builds the form and posts it; uploadImageCompleteHandler runs once the reply has
 * finished and either calls the handler or goes to fail. Success and failure both clear the
 * loading text and end in finish.
 */
#include "commands/AddImageCommand.h"

#include "commands/Network.h"
#include "controll/event/AddImageEvent.h"
#include "platform/PhotoPicker.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace {

// A file name that cannot break out of its quoted header parameter.
QByteArray headerSafeName(const QString &name)
{
    QByteArray out = name.toUtf8();
    // A quote would end the parameter and a line break would start a new header line: a"b.jpg is
    // sent as a%22b.jpg.
    out.replace('\\', "%5C");
    out.replace('"', "%22");
    out.replace('\r', "%0D");
    out.replace('\n', "%0A");
    return out;
}

} // namespace

void AddImageCommand::execute(AddImageEvent &event)
{
    m_handlerFun = event.handlerFun;
    m_file = event.file;
    IM::self()->setLoading(LOADING_TEXT);

    auto file = std::make_unique<QFile>(m_file);
    if (m_file.isEmpty() || !file->open(QIODevice::ReadOnly)) {
        fail();
        return;
    }
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart picture;
    picture.setHeader(QNetworkRequest::ContentDispositionHeader,
                      QByteArrayLiteral("form-data; name=\"imgfile\"; filename=\"")
                          + headerSafeName(QFileInfo(m_file).fileName()) + '"');
    static const QMimeDatabase mimes;
    picture.setHeader(QNetworkRequest::ContentTypeHeader, mimes.mimeTypeForFile(m_file).name().toLatin1());
    // setBodyDevice does not take ownership, and the file must stay open until the upload ends.
    // The form therefore owns the file and, after the post, the reply owns the form, so deleting
    // the reply frees all three.
    file->setParent(form);
    picture.setBodyDevice(file.release());
    form->append(picture);

    QNetworkRequest request(QUrl(IM::self()->APP_SERVER_URL() + UPLOAD_PATH));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = zv::network().post(request, form);
    form->setParent(reply);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &AddImageCommand::uploadImageCompleteHandler);
}

void AddImageCommand::uploadImageCompleteHandler()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Detached and cleared first, so one reply is handled only once. deleteLater waits for the
    // event loop, which keeps the reply readable below.
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    m_reply = nullptr;
    // An HTTP error status is as much a failure as a lost connection.
    const bool reached = reply->error() == QNetworkReply::NoError;
    // An error leaves the path empty, so it shares the failure branch with an empty answer.
    const QString path = reached ? QString::fromUtf8(reply->readAll()) : QString();
    if (path.isEmpty()) {
        fail();
        return;
    }
    IM::self()->setLoading(QString());
    const QString localUrl = QUrl::fromLocalFile(m_file).toString();
    m_file.clear();
    m_handlerFun(path, localUrl);
    finish();
}

void AddImageCommand::fail()
{
    IM::self()->setLoading(QString());
    // Nothing shows a shot that was not uploaded: it goes at once.
    zv::captures::release(m_file);
    m_file.clear();
    AlertQueue::show(FAILED_TEXT);
    finish();
}
