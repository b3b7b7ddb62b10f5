/*
 * Deletes a finished command through the event loop, or at once when the application is gone or
 * closing, and ties settled handlers to that deletion.
 */
#include "commands/Command.h"

#include <QCoreApplication>

void Command::finish()
{
    if (QCoreApplication::instance() && !QCoreApplication::closingDown())
        deleteLater();
    else
        delete this;
}

void Command::settleWith(const Handler<> &settled)
{
    if (settled)
        connect(this, &QObject::destroyed, [settled] { settled(); });
}
