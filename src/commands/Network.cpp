#include "commands/Network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace zv {

namespace {

QNetworkAccessManager *g_manager = nullptr;

// Runs first in the application object's destructor, while the application
// still exists: replies in flight are aborted and the manager goes with its
// HTTP thread, so no late socket event is delivered to a dead application.
void destroyNetwork()
{
    QNetworkAccessManager *manager = g_manager;
    g_manager = nullptr;
    if (!manager)
        return;
    const auto replies = manager->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies)
        reply->abort();
    delete manager;
}

} // namespace

QNetworkAccessManager &network()
{
    if (!g_manager) {
        g_manager = new QNetworkAccessManager;
        // Replies never come from a proxy or a cache: the app talks to its
        // own servers only.
        g_manager->setProxy(QNetworkProxy::NoProxy);
        qAddPostRoutine(destroyNetwork);
    }
    return *g_manager;
}

void limitReplySize(QNetworkReply *reply, qint64 maxBytes)
{
    // The decoded body waits in the reply until it is read: bytesAvailable
    // is what it would cost.
    const auto check = [reply, maxBytes] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if ((length.isValid() && length.toLongLong() > maxBytes) || reply->bytesAvailable() > maxBytes)
            reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, check);
}

} // namespace zv
