/*
 * Waits until no direct child reply of the shared network client is running and the controller has
 * no Command below it.
 */
#include "support/RequestIdle.h"

#include "commands/Command.h"
#include "commands/Network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace zvtest {

bool waitForRequestsIdle(const QObject *controller, int timeoutMs)
{
    const auto idle = [controller] {
        // Every reply is a child of the client until it is deleted.
        for (const QNetworkReply *reply : zv::network().findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
            if (reply->isRunning())
                return false;
        return !controller || controller->findChildren<Command *>().isEmpty();
    };
    QCoreApplication::processEvents();
    // Plain event processing can leave deferred deletions pending, so they are delivered
    // explicitly; otherwise a finished Command would still be found as a child.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QTest::qWaitFor(idle, timeoutMs);
}

} // namespace zvtest
