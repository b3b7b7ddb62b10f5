/*
 * Turns the records a parser made from a stored server reply into text lines and compares them
 * with a stored list of lines. dumpFields walks a type's Qt properties and hands each value to
 * dumpValue, which either writes one line or calls dumpFields again for a nested record or gadget,
 * with the path so far as prefix. That recursion ends at plain values, null pointers and objects
 * listed in the names, so objects that point back at each other need one of them named.
 * matchesExpected takes the finished lines, reads the expected ones through readDataFile, and logs
 * a diff when they differ.
 */
#include "ReplyFiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaProperty>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace zvtest {

namespace {

QString quoted(const QString &text)
{
    // A one-element JSON array, brackets cut off: the text with JSON's escapes.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // For the text a"b the array is ["a\"b"], and cutting one byte at each end leaves "a\"b" with
    // its quotes. Line breaks come out as \n, so a text stays on one line of the dump.
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString asJson(const QVariant &value)
{
    // Only arrays and objects can be the root of a QJsonDocument, so these two are written as JSON
    // and a plain number falls through to the variant's own text.
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isArray())
        return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    if (json.isObject())
        return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    return value.toString();
}

void dumpValue(const QString &path, const QVariant &value, const DumpNames &names, QStringList &out)
{
    const QMetaType type = value.metaType();
    // The pointer flag covers classes derived from QObject too, so one branch handles any record
    // type. Named objects are tested before the fields are dumped, which keeps the test's own
    // inputs out of the expected file.
    if (type.flags() & QMetaType::PointerToQObject) {
        const QObject *object = value.value<QObject *>();
        if (!object)
            out.append(path + QStringLiteral(": null"));
        else if (names.contains(object))
            out.append(path + QStringLiteral(": <") + names.value(object) + QLatin1Char('>'));
        else
            out.append(dumpFields(object, names, path + QLatin1Char('.')));
        return;
    }
    // A gadget is held by value inside the variant, so its fields are read straight from the
    // variant's storage, which lives as long as value does.
    if (type.flags() & QMetaType::IsGadget) {
        out.append(dumpFields(type.metaObject(), value.constData(), names, path + QLatin1Char('.')));
        return;
    }
    QString text;
    switch (type.id()) {
    case QMetaType::QString:
        text = quoted(value.toString());
        break;
    case QMetaType::QUrl:
        text = quoted(value.toUrl().toString());
        break;
    case QMetaType::Bool:
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case QMetaType::Double:
        // 17 significant digits tell any two different doubles apart, at the price of longer text:
        // 0.1 is written as 0.10000000000000001.
        text = QString::number(value.toDouble(), 'g', 17);
        break;
    default:
        text = asJson(value);
        break;
    }
    out.append(path + QStringLiteral(": ") + text);
}

// The expected lines and the actual ones, each marked: "  " in both, "- "
// expected only, "+ " actual only (a longest common subsequence).
QStringList lineDiff(const QStringList &expected, const QStringList &actual)
{
    const qsizetype n = expected.size();
    const qsizetype m = actual.size();
    // common[i][j] is the length of the longest common subsequence of expected from i on and
    // actual from j on. The extra row and column stay 0 for the empty tails, so the loops may read
    // i + 1 and j + 1 without a bounds check.
    std::vector<std::vector<int>> common(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
    QStringList out;
    qsizetype i = 0;
    qsizetype j = 0;
    // Walks forward through the table. On a tie the expected line goes first, so a, b against a, c
    // gives "  a", "- b", "+ c".
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            out.append(QStringLiteral("  ") + expected[i++]);
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            out.append(QStringLiteral("- ") + expected[i++]);
        } else {
            out.append(QStringLiteral("+ ") + actual[j++]);
        }
    }
    return out;
}

} // namespace

QString dataPath(const QString &relative)
{
    // This file lies in tests/support/; the data beside it in tests/data/.
    static const QString root = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../data"));
    return QDir::cleanPath(root + QLatin1Char('/') + relative);
}

QByteArray readDataFile(const QString &relative)
{
    QFile file(dataPath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "cannot read" << file.fileName();
        return {};
    }
    return file.readAll();
}

QStringList dumpFields(const QObject *record, const DumpNames &names, const QString &prefix)
{
    QStringList out;
    const QMetaObject *meta = record->metaObject();
    // Starts behind QObject's own properties, so objectName stays out of the dump while properties
    // of base classes between QObject and the record are kept.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty field = meta->property(i);
        dumpValue(prefix + QString::fromLatin1(field.name()), field.read(record), names, out);
    }
    return out;
}

QStringList dumpFields(const QMetaObject *meta, const void *gadget, const DumpNames &names, const QString &prefix)
{
    QStringList out;
    // A gadget has no QObject base to skip, so the count starts at 0.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty field = meta->property(i);
        dumpValue(prefix + QString::fromLatin1(field.name()), field.readOnGadget(gadget), names, out);
    }
    return out;
}

bool matchesExpected(const QStringList &dump, const QString &expectedRelative)
{
    if (qEnvironmentVariableIntValue("ZV_UPDATE_EXPECTED") == 1) {
        QFile file(dataPath(expectedRelative));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write((dump.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        qWarning().noquote() << "wrote" << file.fileName();
        return true;
    }
    // Splitting leaves an empty string after the newline that the update branch writes at the end.
    // With trailing empty lines dropped, "a: 1" plus a newline equals the one-line dump.
    QStringList expected = QString::fromUtf8(readDataFile(expectedRelative)).split(QLatin1Char('\n'));
    while (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    if (expected == dump)
        return true;
    const QChar nl = QLatin1Char('\n');
    qWarning().noquote() << QStringLiteral("records differ from %1 (- expected, + actual):\n").arg(expectedRelative)
                                + lineDiff(expected, dump).join(nl);
    qWarning().noquote() << QStringLiteral("actual:\n") + dump.join(nl);
    qWarning().noquote() << QStringLiteral("expected:\n") + expected.join(nl);
    return false;
}

} // namespace zvtest
