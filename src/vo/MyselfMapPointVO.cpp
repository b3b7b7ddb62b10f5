/*
 * Reads position datagrams and copies the result into the visitor's record. parseDatagram works on
 * a PositionFix of its own and changes no record, so a rejected datagram leaves the last position
 * in place; apply then copies a fix over, field by field.
 */
#include "vo/MyselfMapPointVO.h"

#include <QList>
#include <cmath>

namespace {

// A coordinate in positioning units -> map units, or nothing when the field
// is missing, not a finite number, or off the map.
std::optional<int> readCoordinate(const QList<QString> &fields, int index)
{
    if (index >= fields.size())
        return std::nullopt;
    bool ok = false;
    const double raw = fields.at(index).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(raw))
        return std::nullopt;
    // The sign goes before the range check: -312.5 becomes 100, and 12800 gives 4096, the largest
    // value accepted.
    const double mapUnits = std::abs(raw) / MyselfMapPointVO::UNITS_PER_MAP_UNIT;
    if (mapUnits > MyselfMapPointVO::MAP_UNITS)
        return std::nullopt;
    return static_cast<int>(std::trunc(mapUnits));
}

int readInteger(const QList<QString> &fields, int index)
{
    if (index >= fields.size())
        return 0;
    bool ok = false;
    const int value = fields.at(index).trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString readText(const QList<QString> &fields, int index)
{
    return index < fields.size() ? fields.at(index) : QString();
}

} // namespace

std::optional<PositionFix> MyselfMapPointVO::parseDatagram(const QByteArray &payload)
{
    if (payload.size() > MAX_DATAGRAM_BYTES)
        return std::nullopt;
    // The positioning system sends single-byte characters.
    const QList<QString> fields = QString::fromLatin1(payload).split(QLatin1Char(','));
    PositionFix fix;
    fix.areaMapId = readInteger(fields, 4);
    // A missing or unreadable floor was read as 0, so it is rejected here too.
    if (fix.areaMapId < 1 || fix.areaMapId > 5)
        return std::nullopt;
    const std::optional<int> x = readCoordinate(fields, 1);
    const std::optional<int> y = readCoordinate(fields, 2);
    if (!x || !y)
        return std::nullopt;
    fix.mac = readText(fields, 0);
    fix.locationX = *x;
    fix.locationY = *y;
    fix.isln = readInteger(fields, 3);
    fix.areaId = readText(fields, 5);
    fix.ip = readText(fields, 6);
    return fix;
}

void MyselfMapPointVO::apply(const PositionFix &fix)
{
    setMac(fix.mac);
    setLocationX(fix.locationX);
    setLocationY(fix.locationY);
    setIsln(fix.isln);
    setAreaMapId(fix.areaMapId);
    setAreaId(fix.areaId);
    setIP(fix.ip);
}
