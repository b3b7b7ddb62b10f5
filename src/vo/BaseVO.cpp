#include "vo/BaseVO.h"

#include <QHash>
#include <QJsonArray>
#include <QLocale>
#include <QMetaProperty>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The writable fields of a record type, looked up once per type. Property
// names are Latin-1 and live as long as the program: reply keys are looked
// up by them without making a text.
struct Field
{
    QLatin1StringView name;
    int index;
    int typeId;
    // The declaring class's own property call and the index within it: a
    // write goes straight to the setter, not through every base's qt_metacall.
    decltype(QMetaObject::Data::static_metacall) write;
    int relativeIndex;
};

const std::vector<Field> &fieldsOf(const QMetaObject *meta)
{
    static QHash<const QMetaObject *, std::vector<Field>> cache;
    auto it = cache.find(meta);
    if (it != cache.end())
        return *it;
    std::vector<Field> fields;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isWritable())
            fields.push_back({QLatin1StringView(property.name()), i, property.typeId(),
                              property.enclosingMetaObject()->d.static_metacall, property.relativePropertyIndex()});
    }
    std::sort(fields.begin(), fields.end(), [](const Field &a, const Field &b) { return a.name < b.name; });
    return *cache.insert(meta, std::move(fields));
}

bool readNumber(const QString &text, double *out)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (ok)
        *out = value;
    return ok;
}

// Writes a field through the record's own setter with a value of its own
// type, as QML's property writes do: no QVariant on the way.
template <typename T>
void writeField(QObject *record, const Field &field, T value)
{
    int status = -1;
    int flags = 0;
    void *argv[] = {&value, nullptr, &status, &flags};
    field.write(record, QMetaObject::WriteProperty, field.relativeIndex, argv);
}

} // namespace

int BaseVO::wrapToInt32(double value)
{
    // Most values already fit: truncating is all there is to do.
    if (value > -2147483649.0 && value < 2147483648.0)
        return static_cast<int>(value);
    if (!std::isfinite(value))
        return 0;
    double whole = std::trunc(value);
    double wrapped = std::fmod(whole, 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    if (wrapped >= 2147483648.0)
        wrapped -= 4294967296.0;
    return static_cast<int>(wrapped);
}

template <typename Value>
QString toTextOf(const Value &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers below 1e17 are written in full, the rest as their
        // shortest text: 0.1 stays "0.1".
        if (d == std::trunc(d) && std::abs(d) < 1e17)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

QString BaseVO::toText(const QJsonValue &value)
{
    return toTextOf(value);
}

template <typename Value>
int toIntOf(const Value &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return BaseVO::wrapToInt32(value.toDouble());
    case QJsonValue::String: {
        double d = 0;
        return readNumber(value.toString(), &d) ? BaseVO::wrapToInt32(d) : 0;
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

int BaseVO::toInt(const QJsonValue &value)
{
    return toIntOf(value);
}

template <typename Value>
double toRealOf(const Value &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String: {
        if (value.toString().trimmed().isEmpty())
            return 0;
        double d = 0;
        return readNumber(value.toString(), &d) ? d : zv::NaN;
    }
    case QJsonValue::Null:
        return 0;
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return zv::NaN;
    }
}

double BaseVO::toReal(const QJsonValue &value)
{
    return toRealOf(value);
}

template <typename Value>
bool toFlagOf(const Value &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        return d != 0 && !std::isnan(d);
    }
    case QJsonValue::String:
        return !value.toString().isEmpty();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return true;
    default:
        return false;
    }
}

bool BaseVO::toFlag(const QJsonValue &value)
{
    return toFlagOf(value);
}

void BaseVO::copyValue(const QJsonObject &source)
{
    copyFields(this, source);
}

void BaseVO::copyFields(QObject *record, const QJsonObject &source)
{
    // Walks the record's fields and looks each up in the reply: the same as
    // walking the reply's keys, without making a text for every key.
    const QMetaObject *meta = record->metaObject();
    const std::vector<Field> &fields = fieldsOf(meta);
    size_t next = 0;
    for (auto found = source.constBegin(); found != source.constEnd(); ++found) {
        // A reply keeps its keys sorted, as the fields are: a key is most
        // often the next field's.
        const QString key = found.key();
        const Field *match = nullptr;
        if (next < fields.size() && key == fields[next].name) {
            match = &fields[next];
        } else {
            for (const Field &candidate : fields) {
                if (key == candidate.name) {
                    match = &candidate;
                    break;
                }
            }
        }
        if (!match)
            continue;
        next = static_cast<size_t>(match - fields.data()) + 1;
        const Field &field = *match;
        // Plain fields read the reply's value in place.
        const QJsonValueConstRef in = found.value();
        switch (field.typeId) {
        case QMetaType::QString:
            writeField(record, field, toTextOf(in));
            continue;
        case QMetaType::Int:
            writeField(record, field, toIntOf(in));
            continue;
        case QMetaType::Double:
            writeField(record, field, toRealOf(in));
            continue;
        case QMetaType::Bool:
            writeField(record, field, toFlagOf(in));
            continue;
        default:
            break;
        }
        const QJsonValue value = in;
        QVariant converted;
        switch (field.typeId) {
        case QMetaType::QJsonArray:
            converted = QVariant::fromValue(value.toArray());
            break;
        case QMetaType::QJsonObject:
            converted = QVariant::fromValue(value.toObject());
            break;
        case QMetaType::QJsonValue:
            converted = QVariant::fromValue(value);
            break;
        case QMetaType::QVariantList:
            converted = value.toArray().toVariantList();
            break;
        case QMetaType::QVariantMap:
            converted = value.toObject().toVariantMap();
            break;
        case QMetaType::QVariant:
            converted = value.toVariant();
            break;
        default:
            continue; // a field of a type that replies cannot carry
        }
        meta->property(field.index).write(record, converted);
    }
}
