/*
 * Subscribes one listener per command table row, each building and running a command when its
 * event arrives.
 */
#include "controll/GlobalController.h"

#include "commands/Command.h"
#include "controll/EventBus.h"

GlobalController::GlobalController(QObject *parent) : QObject(parent)
{
    initialiseCommands();
}

void GlobalController::initialiseCommands()
{
    for (const CommandRow &row : commandTable()) {
        const auto make = row.make;
        EventBus::instance().listen(row.type, this, [this, make](BusEvent &event) {
            Command *command = make();
            // Ownership passes to the controller before the command runs.
            command->setParent(this);
            command->execute(event);
        });
    }
}
