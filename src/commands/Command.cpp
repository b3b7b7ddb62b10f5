#include "commands/Command.h"

#include <QCoreApplication>

void Command::finish()
{
    if (QCoreApplication::instance() && !QCoreApplication::closingDown())
        deleteLater();
    else
        delete this;
}
