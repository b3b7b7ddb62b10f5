#pragma once

#include "commands/Command.h"
#include "controll/event/AddImageEvent.h"
#include "controll/Handler.h"

#include <QPointer>

class QNetworkReply;

// Uploads one picture as a multipart form (field "imgfile") to the app
// server. The reply is plain text: the stored picture's path relative to
// resourceBaseUrl. On success the handler receives that path and the local
// file's address; an HTTP error, a network failure or an empty reply shows
// the failure text instead, and a camera shot that failed is removed. An
// uploaded shot stays for the requester's preview until the next start.
class AddImageCommand : public CommandFor<AddImageEvent>
{
    Q_OBJECT
public:
    void execute(AddImageEvent &event) override;

    static inline const QString UPLOAD_PATH = QStringLiteral("/museum/api/museum/addCommunityImage/path");
    static inline const QString LOADING_TEXT = QStringLiteral("图片添加中，请稍等...");
    static inline const QString FAILED_TEXT = QStringLiteral("上传失败，请重试...");

private:
    void uploadImageCompleteHandler();
    void fail();

    QString m_file;
    Handler<QString, QString> m_handlerFun;
    QPointer<QNetworkReply> m_reply;
};
