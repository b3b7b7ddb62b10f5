#pragma once

#include "commands/ServiceCommand.h"

#include <QJsonObject>
#include <optional>
#include <vector>

// Base of the treasure-hunt requests, under the default prefix.
class XbyxCommand : public ServiceCommand
{
    Q_OBJECT
public:
    // Outside lists are cut at these lengths.
    static constexpr qsizetype MAX_THEMES = 100;
    static constexpr qsizetype MAX_TASKS = 500;
    static constexpr qsizetype MAX_TARGETS = 1000;

    // An identifier that may go into a request path: a whole JSON number
    // within int, or the decimal text of one. Anything else gives none.
    static std::optional<int> idOf(const QJsonValue &value);
    // The objects of an array whose keys all hold identifiers, at most max.
    static std::vector<QJsonObject> withIds(const QJsonValue &list, std::initializer_list<const char *> keys,
                                            qsizetype max);
};
