// The event type -> command table. Each feature adds its rows here, in the
// order of the table; a type is registered once.
#include "controll/GlobalController.h"

#include "commands/GetSystemsCommand.h"

namespace {

template <typename C>
CommandRow row(const QString &type)
{
    return {type, [] { return static_cast<Command *>(new C); }};
}

} // namespace

const std::vector<CommandRow> &GlobalController::commandTable()
{
    static const std::vector<CommandRow> table = {
        row<GetSystemsCommand>(GET_SYSTEMS),
    };
    return table;
}
