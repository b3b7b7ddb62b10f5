/*
 * Decides which values of a reply count as identifiers and filters lists by that test, so that
 * subclasses can put the ids into paths.
 */
#include "commands/xbyx/XbyxCommand.h"

#include "commands/xxd/XxdCommand.h"

#include <QRegularExpression>
#include <climits>
#include <cmath>

std::optional<int> XbyxCommand::idOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The range test has to come before the cast, since converting an out-of-range double to
        // int is undefined. 7.0 passes; 7.5 and 2147483648 do not.
        if (!std::isfinite(d) || d != std::trunc(d) || d < INT_MIN || d > INT_MAX)
            return std::nullopt;
        return static_cast<int>(d);
    }
    if (value.isString()) {
        static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]{1,10}")));
        const QString text = value.toString();
        // Stricter than toInt, which would also take "+12" or " 12 ".
        if (!digits.match(text).hasMatch())
            return std::nullopt;
        bool ok = false;
        const int id = text.toInt(&ok);
        // Ten digits can still exceed int: "9999999999" matches the pattern but fails the
        // conversion.
        return ok ? std::optional<int>(id) : std::nullopt;
    }
    return std::nullopt;
}

std::vector<QJsonObject> XbyxCommand::withIds(const QJsonValue &list, std::initializer_list<const char *> keys,
                                              qsizetype max)
{
    std::vector<QJsonObject> rows;
    for (QJsonObject &row : XxdCommand::objectsOf(list, max)) {
        const bool valid = std::all_of(keys.begin(), keys.end(), [&row](const char *key) {
            return idOf(row.value(QLatin1String(key))).has_value();
        });
        if (valid)
            rows.push_back(std::move(row));
    }
    return rows;
}
