#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class QObject;
struct QMetaObject;

// Reply files: the server's answers as it sends them, under tests/data/. A
// test feeds one to the code that reads it and compares a canonical dump of
// the records that come out with the expected dump beside the reply
// (<name>.expected, one "field: value" line each).
namespace zvtest {

// The full path of a file under tests/data/.
QString dataPath(const QString &relative);
// A file under tests/data/ as it is (empty, with a warning, when unreadable).
QByteArray readDataFile(const QString &relative);

// Objects a dump names instead of dumping them (the test's own inputs).
using DumpNames = QHash<const QObject *, QString>;

// The fields of a record (its own properties) or of a gadget, in declaration
// order, one "field: value" line each: texts quoted, lists as JSON, a named
// object as <name>, a record or gadget inside as its own lines under
// "field.".
QStringList dumpFields(const QObject *record, const DumpNames &names = {}, const QString &prefix = {});
QStringList dumpFields(const QMetaObject *meta, const void *gadget, const DumpNames &names = {},
                       const QString &prefix = {});
template <typename Gadget>
QStringList dumpGadget(const Gadget &gadget, const DumpNames &names = {})
{
    return dumpFields(&Gadget::staticMetaObject, &gadget, names);
}

// Whether a dump equals the expected file; on a mismatch both are printed,
// with the lines that differ marked. ZV_UPDATE_EXPECTED=1 in the environment
// writes the dump as the new expectation instead (check it before you keep it).
bool matchesExpected(const QStringList &dump, const QString &expectedRelative);

} // namespace zvtest
