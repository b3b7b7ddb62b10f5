#include "commands/Network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>

namespace zv {

QNetworkAccessManager &network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Replies never come from a proxy or a cache: the app talks to its
        // own servers only.
        manager->setProxy(QNetworkProxy::NoProxy);
    }
    return *manager;
}

} // namespace zv
