/*
 * Feeds stored server replies through the parse functions of the commands and compares a text dump
 * of the resulting records with a stored expectation. The table in parsers() maps a command name
 * to a lambda that calls the command's parse function and renders the result with RecordDump or
 * detailDump. The data function turns the reply files into rows; for a row, the test looks up the
 * lambda by command, unpacks the reply envelope, passes on the first part of the case name, and
 * diffs the dump. A further test checks from the other side that table entries are backed by
 * files, and the last one pins down the diff format.
 */
#include "commands/GetCglxLineCommand.h"
#include "commands/GetFloorInfoCommand.h"
#include "commands/GetPointInfosCommand.h"
#include "commands/GetSystemsCommand.h"
#include "commands/SearchKeywordCommand.h"
#include "commands/ShowAreaInfoCommand.h"
#include "commands/ShowMapPathPointCommand.h"
#include "commands/ShowPathCommand.h"
#include "commands/xtgl/UserLoginCommand.h"
#include "commands/xxd/XxdGetQuestionsListCommand.h"
#include "commands/xbyx/GetXbyxTaskListByTypeCommand.h"
#include "commands/xbyx/GetXbyxTypeCommand.h"
#include "commands/xbyx/ShowXbyxMapIconCommand.h"
#include "vo/GameTaskVO.h"
#include <QJsonDocument>
#include "commands/xxd/XxdGetRankListCommand.h"
#include "commands/xxd/XxdGetStudyListCommand.h"
#include "commands/xxd/XxdGetUserdTimeListCommand.h"
#include "vo/RecordList.h"
#include "vo/xxd/XxdAnswerVO.h"
#include "vo/xxd/XxdQiPaoVO.h"
#include "vo/xxd/XxdQuestionVO.h"
#include "vo/xxd/XxdRankVO.h"
#include "vo/xxd/XxdUsedTimeVO.h"
#include "support/ReplyFixture.h"
#include "commands/GetYycxListCommand.h"
#include "commands/yycx/YycxCommands.h"
#include "vo/YycxChangCiVO.h"
#include "vo/YycxVO.h"
#include "vo/AreaTipVO.h"
#include "vo/CglxLineVO.h"
#include "vo/PointDetail.h"
#include "vo/PointVO.h"
#include "vo/Record.h"
#include "vo/UserVO.h"

#include <QHash>
#include <QTest>
#include <algorithm>
#include <functional>

// Lets a ReplyCase travel as a column of test data, as addColumn, newRow and QFETCH below need.
// The macro specialises a Qt template, so it has to stand in the global namespace, outside the
// anonymous one.
Q_DECLARE_METATYPE(zvtest::ReplyCase)

namespace {

// A command's parse step: the case's name and the reply's result in, the
// canonical dump of what it makes out. Commands with several steps pick one
// by the part of the case name before the first "_".
using Parse = std::function<QString(const QString &step, const QJsonValue &result)>;

// The point a detail reply is read for: a map point of the given type.
std::shared_ptr<PointVO> detailPoint(int type)
{
    // Only the type differs between cases. The other fields are fixed, so whatever a dump takes
    // from the point is the same on each run, and changing a value here can change what the
    // expected files must hold.
    auto p = zv::makeRecord<PointVO>();
    p->setId(41);
    p->setType(type);
    p->setRelationshipId(505);
    p->setFloorCode(2);
    p->setTitle(QStringLiteral("点位41"));
    return p;
}

// The keys must match the command names that replyCases() gives to its cases, since the lookup is
// by exact text. An empty string from a lambda is reserved for a case name it doesn't know; the
// test reports it as a missing parse step.
const QHash<QString, Parse> &parsers()
{
    using zvtest::RecordDump;
    // Built once, on the first call, and then shared by the tests, which read it through a const
    // reference.
    static const QHash<QString, Parse> table = {
        {QStringLiteral("XxdGetStudyListCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().records(QStringLiteral("sheets"), XxdGetStudyListCommand::sheetsOf(result)).text();
         }},
        {QStringLiteral("XxdGetQuestionsListCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().records(QStringLiteral("questions"), XxdGetQuestionsListCommand::questionsOf(result)).text();
         }},
        {QStringLiteral("XxdGetUserdTimeListCommand"),
         [](const QString &, const QJsonValue &result) {
             // The open sheet holds the questions 101, 102 and 103.
             auto questions = RecordList::make();
             // entriesOf() takes the open questions besides the reply, so a question list has to
             // exist first. The ids here and the ones in this command's reply files belong
             // together: change one side and the dumps change.
             for (int id : {101, 102, 103}) {
                 auto q = zv::makeRecord<XxdQuestionVO>();
                 q->setId(id);
                 questions->append(q);
             }
             // The list is passed as a bare pointer; the local variable questions keeps it alive
             // until the dump has been made.
             const auto entries = XxdGetUserdTimeListCommand::entriesOf(questions.get(), result);
             return RecordDump()
                 .records(QStringLiteral("entries"), entries.list)
                 .value(QStringLiteral("score"), entries.score)
                 .value(QStringLiteral("usedTime"), entries.usedTime)
                 .text();
         }},
        {QStringLiteral("XxdGetRankListCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().records(QStringLiteral("rows"), XxdGetRankListCommand::rowsOf(result)).text();
         }},
        {QStringLiteral("GetYycxListCommand"),
         [](const QString &step, const QJsonValue &result) {
             // The same reply parser serves three record kinds, and the case name picks the kind:
             // a name starting with "films_" gives 0, "activities_" gives 1 and "bookings_" gives
             // 2. Any other prefix gives -1 and ends in the empty string that fails the test.
             const int kind = step == QLatin1String("films") ? 0 : step == QLatin1String("activities") ? 1
                            : step == QLatin1String("bookings") ? 2 : -1;
             if (kind < 0)
                 return QString();
             return RecordDump().records(QStringLiteral("records"), GetYycxListCommand::recordsOf(result, kind)).text();
         }},
        {QStringLiteral("GetYycxChangCiCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().records(QStringLiteral("sessions"), GetYycxChangCiCommand::sessionsOf(result)).text();
         }},
        {QStringLiteral("ShowYycxMapCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().records(QStringLiteral("bubbles"), ShowYycxMapCommand::bubblesOf(result)).text();
         }},
        {QStringLiteral("GetFloorInfoCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().records(QStringLiteral("points"), GetFloorInfoCommand::buildPoints(result)).text();
         }},
        {QStringLiteral("ShowPathCommand"),
         [](const QString &, const QJsonValue &result) {
             const ShowPathCommand::Route route = ShowPathCommand::routeOf(result);
             RecordDump dump;
             // The floors are sorted before dumping, so the text doesn't depend on the order in
             // which the cache hands out its keys.
             QList<int> floors = route.cache.keys();
             std::sort(floors.begin(), floors.end());
             dump.value(QStringLiteral("floors"), static_cast<int>(floors.size()));
             for (int floor : floors) {
                 QStringList vertices;
                 // The vertices keep their order within a floor, because that order is the course
                 // of the path. Coordinates are written with up to six significant digits, so
                 // 1234.567 appears as 1234.57 in an expected file.
                 for (const QPointF &p : route.cache.value(floor))
                     vertices << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
                 dump.raw(QStringLiteral("cache[%1]").arg(floor), vertices.join(QLatin1Char(' ')));
             }
             return dump.record(QStringLiteral("begin"), route.begin).record(QStringLiteral("end"), route.end).text();
         }},
        {QStringLiteral("GetCglxLineCommand"),
         [](const QString &step, const QJsonValue &result) {
             if (step == QLatin1String("praise"))
                 return RecordDump().record(QStringLiteral("line"), GetCglxLineCommand::praisedLine(result)).text();
             if (step == QLatin1String("recommend"))
                 return RecordDump().records(QStringLiteral("lines"), GetCglxLineCommand::recommendedLines(result)).text();
             // A case that is neither "praise" nor "recommend" is refused rather than parsed as
             // one of them, so a misspelt file name is noticed.
             return QString();
         }},
        {QStringLiteral("SearchKeywordCommand"),
         [](const QString &type, const QJsonValue &result) {
             // Here the case name's prefix is itself the event type that hitsOf() receives, so the
             // reply files must be named after the values of these three constants. The check
             // comes first because an unknown type should fail as a naming error and not as a
             // difference in the hits.
             if (type != SearchKeywordEvent::SEARCH_KEYWORD && type != SearchKeywordEvent::SHOW_GGSS_LIST
                 && type != SearchKeywordEvent::SHOW_YHSS_LIST)
                 return QString();
             return RecordDump().records(QStringLiteral("hits"), SearchKeywordCommand::hitsOf(type, result)).text();
         }},
        {QStringLiteral("ShowAreaInfoCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().record(QStringLiteral("tip"), ShowAreaInfoCommand::tipOf(result)).text();
         }},
        {QStringLiteral("ShowMapPathPointCommand"),
         [](const QString &, const QJsonValue &result) {
             const ShowMapPathPointCommand::Position position = ShowMapPathPointCommand::positionOf(result);
             return RecordDump()
                 .value(QStringLiteral("pointId"), position.pointId)
                 .value(QStringLiteral("floorCode"), position.floorCode)
                 .text();
         }},
        {QStringLiteral("UserLoginCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().record(QStringLiteral("user"), UserLoginCommand::userOf(result)).text();
         }},
        {QStringLiteral("GetPointInfosCommand"),
         [](const QString &kind, const QJsonValue &result) {
             // The detail is read for the point's type, named by the case.
             const int type = zvtest::detailCaseType(kind);
             // detailCaseType() answers an unknown kind with a negative number; that becomes the
             // empty string before a point is built for it.
             if (type < 0)
                 return QString();
             const auto point = detailPoint(type);
             // The dump receives the same point the detail was read for. The fixed base address
             // keeps resource addresses in the expected files independent of the server settings.
             return zvtest::detailDump(
                 PointDetail::fromReply(point, result, QStringLiteral("http://media.example/museum/")), point.get());
         }},
        {QStringLiteral("GetXbyxTypeCommand"),
         [](const QString &, const QJsonValue &result) {
             RecordDump dump;
             const QJsonArray themes = GetXbyxTypeCommand::themesOf(result);
             dump.value(QStringLiteral("themes"), int(themes.size()));
             // A theme is dumped as compact JSON. QJsonObject keeps its keys sorted, so the order
             // of keys in the reply file has no influence, and an entry that isn't an object shows
             // up as {}.
             for (const QJsonValue &theme : themes)
                 dump.value(QStringLiteral("theme"), QString::fromUtf8(QJsonDocument(theme.toObject()).toJson(QJsonDocument::Compact)));
             return dump.text();
         }},
        {QStringLiteral("GetXbyxTaskListByTypeCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().records(QStringLiteral("tasks"), GetXbyxTaskListByTypeCommand::tasksOf(result)->items()).text();
         }},
        {QStringLiteral("ShowXbyxMapIconCommand"),
         [](const QString &, const QJsonValue &result) {
             return RecordDump().records(QStringLiteral("targets"), ShowXbyxMapIconCommand::targetsOf(result)).text();
         }},
        {QStringLiteral("GetSystemsCommand"),
         [](const QString &, const QJsonValue &result) {
             const GetSystemsCommand::Bases bases = GetSystemsCommand::basesOf(result);
             return RecordDump()
                 .value(QStringLiteral("baseUrl"), bases.baseUrl)
                 .value(QStringLiteral("resourceBaseUrl"), bases.resourceBaseUrl)
                 .text();
         }},
    };
    return table;
}

} // namespace

// Reply files in, records out: each file under tests/data/<command>/ goes
// through that command's parse step, and the dump of the records it makes
// must equal the file's .expected beside it.
class RepliesTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt calls this before replyMakesItsRecords() to collect its rows. The row name joins command
    // and case with a slash, which lets a single reply be run by naming it on the command line.
    void replyMakesItsRecords_data()
    {
        QTest::addColumn<zvtest::ReplyCase>("replyCase");
        const QList<zvtest::ReplyCase> cases = zvtest::replyCases(zvtest::replyDataDir());
        // Finding no files is a failure, so a wrong data directory can't pass for a successful
        // run.
        QVERIFY2(!cases.isEmpty(), qPrintable("no reply files under " + zvtest::replyDataDir()));
        for (const zvtest::ReplyCase &c : cases)
            QTest::newRow(qPrintable(c.command + '/' + c.name)) << c;
    }
    void replyMakesItsRecords()
    {
        QFETCH(zvtest::ReplyCase, replyCase);
        // value() gives an empty std::function for an unknown command. Calling that would throw,
        // so the next check has to come before the call.
        const Parse parse = parsers().value(replyCase.command);
        QVERIFY2(parse, qPrintable("no parse step for " + replyCase.command));
        bool ok = false;
        const QJsonValue result = zvtest::replyResult(replyCase, &ok);
        QVERIFY2(ok, qPrintable(replyCase.replyPath + " is no reply envelope"));
        // section() cuts out the text before the first "_": "films_two" gives "films", and a name
        // without "_" is passed on whole.
        const QString actual = parse(replyCase.name.section(QLatin1Char('_'), 0, 0), result);
        QVERIFY2(!actual.isEmpty(), qPrintable("no parse step for the case name " + replyCase.name));
        // compareWithExpected() returns an empty text on a match and otherwise the difference,
        // which becomes the failure message.
        const QString diff = zvtest::compareWithExpected(replyCase, actual);
        QVERIFY2(diff.isEmpty(), qPrintable('\n' + diff));
    }

    // Every parse step has replies of its own.
    void everyParserHasReplies()
    {
        // The reverse case, files without a table entry, is caught by the lookup in
        // replyMakesItsRecords(). Together the two keep the table and the data directories in
        // step.
        QSet<QString> covered;
        for (const zvtest::ReplyCase &c : zvtest::replyCases(zvtest::replyDataDir()))
            covered.insert(c.command);
        for (auto it = parsers().cbegin(); it != parsers().cend(); ++it)
            QVERIFY2(covered.contains(it.key()), qPrintable("no reply files for " + it.key()));
    }

    // The diff shows what went missing and what came instead, in place.
    void diffNamesChangedLines()
    {
        // The first text is the expected one. Line "a" is kept, "b" is marked "-" as missing, "x"
        // is marked "+" in its place, "c" is kept, and the extra "d" follows with "+".
        QCOMPARE(zvtest::lineDiff(QStringLiteral("a\nb\nc"), QStringLiteral("a\nx\nc\nd")),
                 QStringLiteral("  a\n- b\n+ x\n  c\n+ d"));
        // Kept lines are listed too, so equal texts give a non-empty result here, unlike the empty
        // one compareWithExpected() gives for a match.
        QCOMPARE(zvtest::lineDiff(QStringLiteral("same"), QStringLiteral("same")), QStringLiteral("  same"));
    }
};

// The parsers need no windows, so a QCoreApplication is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(RepliesTest)
#include "tst_replies.moc"
