#include "vo/PointVO.h"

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

bool is(const QString &key, QStringView name)
{
    return QStringView(key) == name;
}

} // namespace

std::shared_ptr<PointVO> PointVO::fromReply(const QJsonObject &source)
{
    auto point = zv::makeRecord<PointVO>();
    PointVO &p = *point;
    for (auto it = source.constBegin(), end = source.constEnd(); it != end; ++it) {
        const QString key = it.key();
        const QJsonValueConstRef value = it.value();
        // By length first: most lengths name one field.
        switch (key.size()) {
        case 2:
            if (is(key, u"id"))
                p.m_id = intOf(value);
            break;
        case 4:
            if (is(key, u"type"))
                p.m_type = intOf(value);
            else if (is(key, u"icon"))
                p.m_icon = textOf(value);
            break;
        case 5:
            if (is(key, u"title"))
                p.m_title = textOf(value);
            else if (is(key, u"visit"))
                p.m_visit = intOf(value);
            break;
        case 6:
            if (is(key, u"pointX"))
                p.m_pointX = realOf(value);
            else if (is(key, u"pointY"))
                p.m_pointY = realOf(value);
            else if (is(key, u"praise"))
                p.m_praise = intOf(value);
            break;
        case 9:
            if (is(key, u"floorCode"))
                p.m_floorCode = intOf(value);
            break;
        case 10:
            if (is(key, u"gameTaskId"))
                p.m_gameTaskId = intOf(value);
            break;
        case 12:
            if (is(key, u"positionType"))
                p.m_positionType = intOf(value);
            break;
        case 14:
            if (is(key, u"relationshipId"))
                p.m_relationshipId = intOf(value);
            break;
        default:
            break;
        }
    }
    return point;
}
