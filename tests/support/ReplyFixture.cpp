/*
 * Finds stored server replies on disk, extracts their result and renders parsed records as
 * indented text to hold against a stored dump. A ReplyCase carries the paths from replyCases or
 * replyCase to the functions that read and compare. RecordDump collects lines in m_lines: its
 * public calls chain, and object, fields, gadgetFields and field call one another to go down into
 * nested records, each level one depth deeper. The text it joins at the end goes to
 * compareWithExpected, whose empty answer means a match.
 */
#include "support/ReplyFixture.h"

#include "vo/PointDetail.h"
#include "vo/RecordList.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMetaProperty>
#include <QObject>
#include <QUrl>
#include <cmath>
#include <vector>

namespace zvtest {

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "cannot read" << path;
        return {};
    }
    return file.readAll();
}

QString quoted(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString number(double value)
{
    // NaN gets a fixed spelling here, before the digits are worked out.
    if (std::isnan(value))
        return QStringLiteral("nan");
    // The shortest form has just enough digits to read back as the same double, so 0.1 stays 0.1.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A JSON document's root must be an array or object, so a bare value is wrapped in an array and
// the brackets are cut off again: [3] becomes 3, and [{"a":1}] becomes {"a":1}.
QString compactJson(const QJsonValue &value)
{
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString formatted(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return quoted(value.toString());
    case QMetaType::QUrl:
        return quoted(value.toUrl().toString());
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
        return compactJson(QJsonValue::fromVariant(value));
    case QMetaType::Double:
    case QMetaType::Float:
        return number(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QJsonValue:
        return compactJson(value.toJsonValue());
    case QMetaType::QJsonArray:
        return compactJson(value.toJsonArray());
    case QMetaType::QJsonObject:
        return compactJson(value.toJsonObject());
    default:
        break;
    }
    // Reached by types without a case above, integers among them. A type with no text form still
    // gets a line, with its type name in angle brackets, so the field doesn't vanish from the
    // dump.
    if (value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
}

} // namespace

QString replyDataDir()
{
    return QStringLiteral(ZV_REPLY_DATA_DIR);
}

QList<ReplyCase> replyCases(const QString &dataDir)
{
    QList<ReplyCase> cases;
    const QDir root(dataDir);
    // Sorting by name, here for folders and below for files, keeps the order of cases independent
    // of the file system.
    for (const QString &command : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root.filePath(command));
        for (const QString &file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            // The five characters of ".json" come off, so kanxue_video.json gives the name
            // kanxue_video and the expected file kanxue_video.expected.
            const QString name = file.chopped(5);
            cases.append({command, name, dir.filePath(file), dir.filePath(name + QStringLiteral(".expected"))});
        }
    }
    return cases;
}

ReplyCase replyCase(const QString &command, const QString &name)
{
    const QDir dir(QDir(replyDataDir()).filePath(command));
    return {command, name, dir.filePath(name + QStringLiteral(".json")), dir.filePath(name + QStringLiteral(".expected"))};
}

QByteArray replyBytes(const ReplyCase &replyCase)
{
    return readFile(replyCase.replyPath);
}

// ok is written on every call, so it must not be null. It asks only that the root is an object
// with a "code" key, whatever the code's value. Text that fails to parse gives an empty document,
// hence ok false and an undefined result.
QJsonValue replyResult(const ReplyCase &replyCase, bool *ok)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(replyBytes(replyCase), &error);
    *ok = doc.isObject() && doc.object().contains(QStringLiteral("code"));
    return doc.object().value(QStringLiteral("result"));
}

QString compareWithExpected(const ReplyCase &replyCase, const QString &actual)
{
    // In update mode the actual text becomes the expected file and the empty string returned
    // counts as a match, so nothing is compared in such a run.
    if (qEnvironmentVariableIntValue("ZV_UPDATE_REPLIES") == 1) {
        QFile file(replyCase.expectedPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(actual.toUtf8());
        return QString();
    }
    const QString expected = QString::fromUtf8(readFile(replyCase.expectedPath));
    if (expected == actual)
        return QString();
    return QStringLiteral("reply    %1\nexpected %2\n").arg(replyCase.replyPath, replyCase.expectedPath)
           + lineDiff(expected, actual);
}

QString lineDiff(const QString &expected, const QString &actual)
{
    // A final newline yields an empty last element, so a missing one shows in the diff: "a" with a
    // newline against "a" without gives "  a" and then a bare "- ".
    const QStringList a = expected.split(QLatin1Char('\n'));
    const QStringList b = actual.split(QLatin1Char('\n'));
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Longest common subsequence of lines, from the ends.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // Filled from the ends so that common[i][j] already knows the best match of what follows. Row
    // n and column m stay 0 and stand for a side that has run out.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    QStringList out;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
        // Equal lines advance both sides. Otherwise the side whose removal keeps the longer common
        // rest advances, and a tie prints the expected line before the actual one.
        if (i < n && j < m && a[i] == b[j]) {
            out << QStringLiteral("  ") + a[i++];
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            out << QStringLiteral("- ") + a[i++];
        } else {
            out << QStringLiteral("+ ") + b[j++];
        }
    }
    return out.join(QLatin1Char('\n'));
}

// The label stands at the left margin, so the record's fields start at depth 1, two spaces in.
RecordDump &RecordDump::record(const QString &label, const QObject *record)
{
    object(label, record, 1);
    return *this;
}

RecordDump &RecordDump::gadget(const QString &label, const QMetaObject *meta, const void *gadget)
{
    raw(label, QString::fromLatin1(meta->className()));
    gadgetFields(meta, gadget, 1);
    return *this;
}

RecordDump &RecordDump::value(const QString &label, int value)
{
    raw(label, QString::number(value));
    return *this;
}

RecordDump &RecordDump::value(const QString &label, double value)
{
    raw(label, number(value));
    return *this;
}

RecordDump &RecordDump::value(const QString &label, const QString &value)
{
    raw(label, quoted(value));
    return *this;
}

// Every line of the dump is added here. The text isn't escaped, so callers quote anything that
// could hold a line break.
RecordDump &RecordDump::raw(const QString &label, const QString &text)
{
    m_lines << label + QStringLiteral(": ") + text;
    return *this;
}

// A record under its (indented) label: its class and its fields one level
// deeper, or its name, or "null".
void RecordDump::object(const QString &label, const QObject *object, int depth)
{
    // Null is tested before the names, so a null key among them, which detailDump adds when its
    // point is null, can't rename null fields.
    if (!object) {
        raw(label, QStringLiteral("null"));
    } else if (m_names.contains(object)) {
        raw(label, QLatin1Char('<') + m_names.value(object) + QLatin1Char('>'));
    } else {
        raw(label, QString::fromLatin1(object->metaObject()->className()));
        fields(object, depth);
    }
}

// Leaves out QObject's own properties such as objectName and starts with those the subclasses
// declare, in declaration order.
void RecordDump::fields(const QObject *record, int depth)
{
    const QMetaObject *meta = record->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        field(QString::fromLatin1(property.name()), property.read(record), depth);
    }
}

void RecordDump::gadgetFields(const QMetaObject *meta, const void *gadget, int depth)
{
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        field(QString::fromLatin1(property.name()), property.readOnGadget(gadget), depth);
    }
}

void RecordDump::field(const QString &name, const QVariant &value, int depth)
{
    // Two spaces for each level: a field x at depth 2 gets the label "    x". The label carries
    // its indentation along, so object and raw need not know the depth to place it.
    const QString label = QString(depth * 2, QLatin1Char(' ')) + name;
    const QMetaType type = value.metaType();
    if (type.flags() & QMetaType::IsGadget) {
        raw(label, QString::fromLatin1(type.metaObject()->className()));
        gadgetFields(type.metaObject(), value.constData(), depth + 1);
        return;
    }
    // Gadgets are dealt with above and plain values end here, so what follows handles QObject
    // pointers alone.
    if (!(type.flags() & QMetaType::PointerToQObject)) {
        raw(label, formatted(value));
        return;
    }
    const QObject *child = value.value<QObject *>();
    // A list must be caught before the general record case, which would dump its properties
    // instead of its items. Items stand level with their list's line, as label[0], label[1] and so
    // on, with their fields one level deeper. A null pointer fails the cast and is written as null
    // by object.
    if (const auto *list = qobject_cast<const RecordList *>(child)) {
        raw(label, QStringLiteral("%1 item(s)").arg(list->count()));
        for (int k = 0; k < list->count(); ++k)
            object(QStringLiteral("%1[%2]").arg(label).arg(k), list->get(k), depth + 1);
        return;
    }
    object(label, child, depth + 1);
}

QString detailDump(const PointDetail &detail, const QObject *point)
{
    // Naming the point makes a field of the detail that refers to it print as <point>, so the dump
    // doesn't repeat the input.
    return RecordDump({{point, QStringLiteral("point")}}).gadget(QStringLiteral("detail"), detail).text();
}

int detailCaseType(const QString &caseName)
{
    static const QHash<QString, int> types = {
        {QStringLiteral("kanxue"), 0}, {QStringLiteral("specimen"), 1}, {QStringLiteral("web"), 2},
        {QStringLiteral("hunt"), 3},   {QStringLiteral("other"), 5},    {QStringLiteral("featured"), 8},
    };
    // The part before the first underscore is looked up: kanxue_video gives kanxue and so 0. A
    // name without an underscore is looked up whole.
    return types.value(caseName.section(QLatin1Char('_'), 0, 0), -1);
}

} // namespace zvtest
