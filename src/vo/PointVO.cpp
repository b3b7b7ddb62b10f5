#include "vo/PointVO.h"

#include <QCborMap>
#include <QCborValue>
#include <QHash>
#include <array>

namespace {

// The conversions of copyValue. A reply's usual type is read in place; any
// other goes through BaseVO's conversion.
int intOf(QJsonValueConstRef value)
{
    if (value.type() == QJsonValue::Double)
        return BaseVO::wrapToInt32(value.toDouble());
    return BaseVO::toInt(value);
}

double realOf(QJsonValueConstRef value)
{
    if (value.type() == QJsonValue::Double)
        return value.toDouble();
    return BaseVO::toReal(value);
}

QString textOf(QJsonValueConstRef value)
{
    if (value.type() == QJsonValue::String)
        return value.toString();
    return BaseVO::toText(value);
}

// The fields by name, in the order of a reply object's sorted keys.
enum class Field { FloorCode, GameTaskId, Icon, Id, PointX, PointY, PositionType, Praise, RelationshipId, Title,
                   Type, Visit, None };
constexpr int FIELDS = int(Field::None);
constexpr const char *NAMES[FIELDS] = {"floorCode", "gameTaskId",     "icon",  "id",   "pointX", "pointY",
                                       "positionType", "praise", "relationshipId", "title", "type", "visit"};

Field fieldNamed(const QString &key)
{
    static const QHash<QString, Field> byName = [] {
        QHash<QString, Field> made;
        for (int i = 0; i < FIELDS; ++i)
            made.insert(QString::fromLatin1(NAMES[i]), Field(i));
        return made;
    }();
    return byName.value(key, Field::None);
}

// The names as CBOR texts: a reply object's key compares with one in place,
// where reading the key as a QString would make a new text for every key.
const QCborValue &nameOf(Field field)
{
    static const std::array<QCborValue, FIELDS> names = [] {
        std::array<QCborValue, FIELDS> made;
        for (int i = 0; i < FIELDS; ++i)
            made[size_t(i)] = QCborValue(QLatin1StringView(NAMES[i]));
        return made;
    }();
    return names[size_t(field)];
}

} // namespace

std::shared_ptr<PointVO> PointVO::fromReply(const QJsonObject &source)
{
    auto point = zv::makeRecord<PointVO>();
    PointVO &p = *point;
    // The same object seen as a CBOR map, walked beside it, for its keys.
    const QCborMap keys = QCborMap::fromJsonObject(source);
    const bool sameWalk = keys.size() == source.size();
    auto keyAt = keys.constBegin();
    int next = 0;
    for (auto it = source.constBegin(), end = source.constEnd(); it != end; ++it) {
        Field field = Field::None;
        // Most often the key is the field after the last one read.
        if (sameWalk && next < FIELDS && keyAt.key() == nameOf(Field(next)))
            field = Field(next);
        else
            field = fieldNamed(it.key());
        if (sameWalk)
            ++keyAt;
        if (field == Field::None)
            continue;
        next = int(field) + 1;
        const QJsonValueConstRef value = it.value();
        switch (field) {
        case Field::FloorCode: p.m_floorCode = intOf(value); break;
        case Field::GameTaskId: p.m_gameTaskId = intOf(value); break;
        case Field::Icon: p.m_icon = textOf(value); break;
        case Field::Id: p.m_id = intOf(value); break;
        case Field::PointX: p.m_pointX = realOf(value); break;
        case Field::PointY: p.m_pointY = realOf(value); break;
        case Field::PositionType: p.m_positionType = intOf(value); break;
        case Field::Praise: p.m_praise = intOf(value); break;
        case Field::RelationshipId: p.m_relationshipId = intOf(value); break;
        case Field::Title: p.m_title = textOf(value); break;
        case Field::Type: p.m_type = intOf(value); break;
        case Field::Visit: p.m_visit = intOf(value); break;
        case Field::None: break;
        }
    }
    return point;
}
