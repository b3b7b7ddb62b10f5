#pragma once

#include "vo/Record.h"

#include <QByteArray>
#include <QString>
#include <optional>

// One position datagram, read: seven comma-separated fields. X and Y are
// already in map units (the absolute value divided by 3.125, fraction cut off).
struct PositionFix
{
    QString mac;
    int locationX = 0;
    int locationY = 0;
    int isln = 0;
    int areaMapId = 0;
    QString areaId;
    QString ip;
};

// The visitor's position: one instance, held in mySelfPos and overwritten
// field by field by each datagram. (0, 0) means no datagram yet.
class MyselfMapPointVO : public Record
{
    Q_OBJECT
    ZV_FIELD(QString, Mac, setMac)
    ZV_FIELD(int, locationX, setLocationX, 0)
    ZV_FIELD(int, locationY, setLocationY, 0)
    ZV_FIELD(int, isln, setIsln, 0)
    ZV_FIELD(int, AreaMapId, setAreaMapId, 2)
    ZV_FIELD(QString, AreaId, setAreaId)
    ZV_FIELD(QString, IP, setIP)
public:
    explicit MyselfMapPointVO(QObject *parent = nullptr) : Record(parent) {}

    // Positioning units per map unit.
    static constexpr double UNITS_PER_MAP_UNIT = 3.125;
    // Longest datagram that is read at all.
    static constexpr int MAX_DATAGRAM_BYTES = 512;
    // A floor covers this many map units on each axis.
    static constexpr double MAP_UNITS = 4096;

    // Reads a datagram. A missing field leaves 0 or none. Gives nothing for a
    // datagram that must be ignored whole: longer than MAX_DATAGRAM_BYTES, a
    // floor other than 1 to 5, or an X or Y that is not a finite number
    // within the map.
    static std::optional<PositionFix> parseDatagram(const QByteArray &payload);

    void apply(const PositionFix &fix);
};
