#include "support/ReplyFixture.h"

#include "vo/RecordList.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMetaProperty>
#include <QObject>
#include <cmath>
#include <vector>

namespace zvtest {

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString quoted(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString number(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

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
    if (value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
}

} // namespace

QList<ReplyCase> replyCases(const QString &dataDir)
{
    QList<ReplyCase> cases;
    const QDir root(dataDir);
    for (const QString &command : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root.filePath(command));
        for (const QString &file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            const QString name = file.chopped(5);
            cases.append({command, name, dir.filePath(file), dir.filePath(name + QStringLiteral(".expected"))});
        }
    }
    return cases;
}

QJsonValue replyResult(const ReplyCase &replyCase, bool *ok)
{
    QFile file(replyCase.replyPath);
    QJsonParseError error{};
    const QJsonDocument doc =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    *ok = doc.isObject() && doc.object().contains(QStringLiteral("code"));
    return doc.object().value(QStringLiteral("result"));
}

QString compareWithExpected(const ReplyCase &replyCase, const QString &actual)
{
    if (qEnvironmentVariableIntValue("ZV_UPDATE_REPLIES") == 1) {
        QFile file(replyCase.expectedPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(actual.toUtf8());
        return QString();
    }
    const QString expected = readText(replyCase.expectedPath);
    if (expected == actual)
        return QString();
    return QStringLiteral("reply    %1\nexpected %2\n").arg(replyCase.replyPath, replyCase.expectedPath)
           + lineDiff(expected, actual);
}

QString lineDiff(const QString &expected, const QString &actual)
{
    const QStringList a = expected.split(QLatin1Char('\n'));
    const QStringList b = actual.split(QLatin1Char('\n'));
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Longest common subsequence of lines, from the ends.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    QStringList out;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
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

RecordDump &RecordDump::record(const QString &label, const QObject *record)
{
    raw(label, record ? QString::fromLatin1(record->metaObject()->className()) : QStringLiteral("null"));
    if (record)
        fields(record, 1);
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

RecordDump &RecordDump::raw(const QString &label, const QString &text)
{
    m_lines << label + QStringLiteral(": ") + text;
    return *this;
}

void RecordDump::fields(const QObject *record, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    const QMetaObject *meta = record->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = indent + QString::fromLatin1(property.name());
        const QVariant value = property.read(record);
        if (!(value.metaType().flags() & QMetaType::PointerToQObject)) {
            raw(name, formatted(value));
            continue;
        }
        const QObject *child = value.value<QObject *>();
        if (const auto *list = qobject_cast<const RecordList *>(child)) {
            raw(name, QStringLiteral("%1 item(s)").arg(list->count()));
            for (int k = 0; k < list->count(); ++k) {
                const QObject *item = list->get(k);
                raw(QStringLiteral("%1[%2]").arg(name).arg(k),
                     item ? QString::fromLatin1(item->metaObject()->className()) : QStringLiteral("null"));
                if (item)
                    fields(item, depth + 1);
            }
            continue;
        }
        raw(name, child ? QString::fromLatin1(child->metaObject()->className()) : QStringLiteral("null"));
        if (child)
            fields(child, depth + 1);
    }
}

} // namespace zvtest
