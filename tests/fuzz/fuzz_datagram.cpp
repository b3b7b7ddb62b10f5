// Positioning datagrams: any bytes from the network into parseDatagram, and
// an accepted fix into the position record.
#include "FuzzSupport.h"
#include "vo/MyselfMapPointVO.h"

// Aborts when a fix that parseDatagram accepts breaks a bound or changes on its way into a fresh
// record. A rejected input is no failure: it skips the checks and goes straight to the deferred
// deletes.
ZV_FUZZ_START_APPLICATION

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using zvfuzz::check;
    const QByteArray payload = zvfuzz::bytesOf(data, size);
    const std::optional<PositionFix> fix = MyselfMapPointVO::parseDatagram(payload);
    if (fix) {
        // Size is judged on the accepted side only: a longer payload may arrive, but it must come
        // back without a fix.
        check(payload.size() <= MyselfMapPointVO::MAX_DATAGRAM_BYTES, "an over-long datagram was read");
        check(fix->areaMapId >= 1 && fix->areaMapId <= 5, "a fix names a floor other than 1 to 5");
        check(fix->locationX >= 0 && fix->locationX <= MyselfMapPointVO::MAP_UNITS, "X off the map");
        check(fix->locationY >= 0 && fix->locationY <= MyselfMapPointVO::MAP_UNITS, "Y off the map");
        MyselfMapPointVO me;
        me.apply(*fix);
        check(me.locationX() == fix->locationX && me.locationY() == fix->locationY
                  && me.AreaMapId() == fix->areaMapId && me.Mac() == fix->mac && me.IP() == fix->ip,
              "the record does not hold the fix");
    }
    zvfuzz::endInput();
    return 0;
}
