#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QObject;
struct QMetaObject;
struct PointDetail;

// Reply files: <data>/<command>/<case>.json holds a whole reply as the server
// sends it, <case>.expected the canonical dump of what the command's parse
// step makes of it. ZV_UPDATE_REPLIES=1 rewrites the expected files from the
// actual dumps instead of comparing (read the diff before committing them).
namespace zvtest {

struct ReplyCase
{
    QString command;
    QString name;
    QString replyPath;
    QString expectedPath;
};

// The reply files' folder, tests/data/.
QString replyDataDir();

// Every case under dataDir, by command and then by name.
QList<ReplyCase> replyCases(const QString &dataDir = replyDataDir());
// One case: <data>/<command>/<name>.json and its .expected.
ReplyCase replyCase(const QString &command, const QString &name);

// The reply file as it is (empty, with a warning, when unreadable).
QByteArray replyBytes(const ReplyCase &replyCase);
// The reply's "result"; ok is false when the file is no JSON envelope.
QJsonValue replyResult(const ReplyCase &replyCase, bool *ok);

// Empty when actual matches the expected file; otherwise a line diff
// ("-" expected, "+" actual) that names the files.
QString compareWithExpected(const ReplyCase &replyCase, const QString &actual);

// A line diff of two texts: unchanged lines with "  ", removed "- ", added "+ ".
QString lineDiff(const QString &expected, const QString &actual);

// A canonical text of records: one line per field, in declaration order,
// nested records, gadgets and record lists indented below their field. Texts
// are quoted, lists written as JSON; an object given a name (the test's own
// input) is written as <name> instead of its fields.
class RecordDump
{
public:
    using Names = QHash<const QObject *, QString>;

    explicit RecordDump(Names names = {}) : m_names(std::move(names)) {}

    // A record (or "null") under a label.
    RecordDump &record(const QString &label, const QObject *record);
    template <typename T>
    RecordDump &record(const QString &label, const std::shared_ptr<T> &record)
    {
        return this->record(label, static_cast<const QObject *>(record.get()));
    }
    // A list of records, each under "label[i]".
    template <typename List>
    RecordDump &records(const QString &label, const List &list)
    {
        raw(label, QStringLiteral("%1 item(s)").arg(list.size()));
        int i = 0;
        for (const auto &item : list)
            record(QStringLiteral("%1[%2]").arg(label).arg(i++), item);
        return *this;
    }
    // A gadget (a Q_GADGET value) under a label.
    template <typename Gadget>
    RecordDump &gadget(const QString &label, const Gadget &gadget)
    {
        return this->gadget(label, &Gadget::staticMetaObject, &gadget);
    }
    RecordDump &gadget(const QString &label, const QMetaObject *meta, const void *gadget);
    // A value that is not a record field; raw writes the text as it is.
    RecordDump &value(const QString &label, int value);
    RecordDump &value(const QString &label, double value);
    RecordDump &value(const QString &label, const QString &value);
    RecordDump &raw(const QString &label, const QString &text);

    QString text() const { return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

private:
    void object(const QString &label, const QObject *object, int depth);
    void gadgetFields(const QMetaObject *meta, const void *gadget, int depth);
    void fields(const QObject *record, int depth);
    void field(const QString &name, const QVariant &value, int depth);

    Names m_names;
    QStringList m_lines;
};

// The dump of a point's detail, the point it was read for named "point".
QString detailDump(const PointDetail &detail, const QObject *point);

// The point type a detail reply file is read for, named by the first word of
// its case ("kanxue_video" is a look-and-learn point); -1 for an unknown word.
int detailCaseType(const QString &caseName);

} // namespace zvtest
