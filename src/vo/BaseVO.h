#pragma once

#include "vo/Record.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

// Base of the reply records: copyValue writes every key of a reply object into
// the property of the same name, converted to that property's type.
class BaseVO : public Record
{
    Q_OBJECT
public:
    explicit BaseVO(QObject *parent = nullptr) : Record(parent) {}

    void copyValue(const QJsonObject &source);
    // The same walk for any record: each key the record has as a writable
    // property is converted to that property's type; other keys are ignored.
    static void copyFields(QObject *record, const QJsonObject &source);

    // The conversions of copyValue, one per field type.
    static QString toText(const QJsonValue &value);
    static int toInt(const QJsonValue &value);
    static double toReal(const QJsonValue &value);
    static bool toFlag(const QJsonValue &value);
    // ECMAScript's ToInt32: whole part, wrapped into 32 bits; NaN and infinities give 0.
    static int wrapToInt32(double value);
};
