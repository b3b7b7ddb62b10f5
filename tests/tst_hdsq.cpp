/*
 * Tests the community panel, its post and reply entries, and the commands that carry its events to
 * the server. Cases that build a GlobalController let events run through to HTTP requests, which a
 * fake server records and answers. Cases that build a Catcher hold the requests and their handlers
 * themselves, so an answer can come late, out of order or not at all. Panel, commands and tests
 * share the IM singleton and the event bus, so what a panel reads while it is constructed has to
 * be set before it is built. Where a controller is used, the case waits for the requests to go
 * idle before it reads results.
 */
#include "commands/hdsq/GetGroupContentListCommand.h"
#include "commands/hdsq/GetHdsqZhuanJiaSubjectsCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/hdsq/AddOrExitGroupEvent.h"
#include "controll/event/hdsq/GetGroupContentListEvent.h"
#include "controll/event/hdsq/GroupCheckEvent.h"
#include "controll/event/hdsq/GetGroupListEvent.h"
#include "controll/event/hdsq/GetZhuanJiaListBySubjectEvent.h"
#include "controll/event/hdsq/GroupContentReplyEvent.h"
#include "controll/event/hdsq/HdsqReplyEvent.h"
#include "vo/JpListVO.h"
#include "vo/hdsq/HdsqGroupContentReplyVO.h"
#include "support/AlertRecorder.h"
#include "support/FakeAppServer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "tools/MediaUrl.h"
#include "tools/UriCodec.h"
#include "view/itemRender/hdsq/HdsqGroupItemRender.h"
#include "view/itemRender/hdsq/HdsqMenuItemRenders.h"
#include "view/itemRender/hdsq/HdsqPostEntry.h"
#include "view/menuView/HdsqPanel.h"
#include "vo/RecordList.h"
#include "vo/TextList.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGroupVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/hdsq/HdsqZhuanJiaVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

namespace {

// Prefix shared by the registered routes and the compared request paths, so the data tables hold
// just the part that varies.
const QString kApp = QStringLiteral("/museum/app/");

// Text that is not a JSON object gives an empty object here instead of an error, so a typo in a
// table row shows up as a record with default fields, not as a parse failure.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The fixed values are used as expectations further down: praiseNum starts at 3, so one accepted
// praise gives 4, and replyTotal is the id modulo 7, so post 41 starts with 6 replies.
QJsonObject post(int id, int hot = 0, int essence = 0, const QJsonArray &pics = {})
{
    QJsonObject row{{"id", id}, {"title", QStringLiteral("帖子%1").arg(id)}, {"isHot", hot}, {"isEssence", essence},
                    {"replyTotal", id % 7}, {"postUserName", "游客"}, {"praiseNum", 3}};
    // The key is left out when there are no pictures, because a record tells an absent "pics" key
    // from an empty list (see postCopy).
    if (!pics.isEmpty())
        row.insert("pics", pics);
    return row;
}

// Fills the record through copyValue(), the way a server row is taken over, so the flags and
// counts pass through the same conversion as real answers. The record has no picture list.
std::shared_ptr<HdsqGrupContentVO> postRecord(int id, int hot = 0, int essence = 0)
{
    auto record = zv::makeRecord<HdsqGrupContentVO>();
    record->copyValue(post(id, hot, essence));
    return record;
}

// Only the id is set. That is enough for the tests, which recognise a group by its id in a request
// path or by the identity of the record.
std::shared_ptr<HdsqGroupVO> groupRecord(int id)
{
    auto record = zv::makeRecord<HdsqGroupVO>();
    record->setId(id);
    return record;
}

// Gives the posts as base Record pointers in the order of the ids, which is the form the posts
// handlers accept. Order matters, since the panel lays out its columns by position.
QList<std::shared_ptr<Record>> records(const QList<int> &ids)
{
    QList<std::shared_ptr<Record>> out;
    for (int id : ids)
        out.append(postRecord(id));
    return out;
}

// Turns displayed entries into ids so that a whole list is compared in one step, order included.
// An entry that is null or has no record yields -999, which matches no id used here, so it fails
// the comparison instead of crashing the test.
template <typename Entry>
QList<int> idsOf(const QList<Entry *> &entries)
{
    QList<int> out;
    for (Entry *entry : entries)
        out.append(entry && entry->vo() ? entry->vo()->id() : -999);
    return out;
}

// The list requests as the panel sends them, caught on the bus in place of
// the command table: the test answers them in any order it likes.
struct Captured
{
    QString type;
    QString title;
    int subject = 0;
    int pType = 0;
    int pageSize = 0;
    // Only one of the two handlers is filled for a caught request: posts for the four content-list
    // types, groups for the group list. The other stays default-constructed, so a test has to
    // answer with the one that fits the type.
    Handler<GetGroupContentListEvent::Records> posts;
    Handler<GetGroupListEvent::Groups> groups;
};

// Has to exist before the panel under test, because the panel already asks for its section's list
// and for the subjects while it is being constructed. Tests therefore find a first request in the
// list before they have called anything.
struct Catcher : QObject
{
    QList<Captured> sent;
    QList<int> expertSubjects;
    int subjectRequests = 0;

    Catcher()
    {
        // One listener body serves all four content-list types, and the stored type tells them
        // apart. The handler is copied out of the event, so the test can answer long after the
        // event object is gone.
        EventBus &bus = EventBus::instance();
        for (const QString &type :
             {GetGroupContentListEvent::GET_HDSQ_GROUP_CONTENT_LIST_EVENT,
              GetGroupContentListEvent::GET_HDSQ_HUO_DONG_PAI_CONTENT_LIST_EVENT,
              GetGroupContentListEvent::GET_ZHUAN_JIA_POSTS_EVENT,
              GetGroupContentListEvent::GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT}) {
            bus.listenAs<GetGroupContentListEvent>(type, this, [this](GetGroupContentListEvent &e) {
                sent.append({e.type, e.title, e.subject, e.pType, e.pageSize, e.handlerFun, {}});
            });
        }
        // The group list event has no subject or post type to record, so both are stored as 0.
        // That is why changePage() does not compare them for section 0.
        bus.listenAs<GetGroupListEvent>(GetGroupListEvent::GET_HDSQ_GROUP_EVENT, this, [this](GetGroupListEvent &e) {
            sent.append({e.type, QString(), 0, 0, e.pageSize, {}, e.handlerFun});
        });
        // Only the number of these requests matters: the subjects are delivered by the test
        // through IM and the OK notice, not through a handler.
        bus.listen(GlobalController::GET_HDSQ_ZHUANJIA_SUBJEDCTS, this, [this](BusEvent &) { ++subjectRequests; });
        bus.listenAs<GetZhuanJiaListBySubjectEvent>(GetZhuanJiaListBySubjectEvent::GET_ZHUAN_JIA_LIST_BY_SUBJECT, this,
                                                    [this](GetZhuanJiaListBySubjectEvent &e) { expertSubjects << e.sub; });
    }
    // Needs at least one caught request. The reference holds only until the next request is
    // appended, so cases that trigger more requests before answering take a copy instead.
    const Captured &last() const { return sent.last(); }
};

// The same shape that subjectsAndExperts() expects from the command: the default entry with key -1
// first, then the real subjects. Menu positions follow from it: at(0) is key -1, at(1) is key 1
// and at(2) is key 2.
std::shared_ptr<RecordList> subjects()
{
    auto list = RecordList::make();
    list->append(zv::makeRecord<HdsqSubjectVO>(-1, HdsqSubjectVO::NONE_VALUE));
    list->append(zv::makeRecord<HdsqSubjectVO>(1, QStringLiteral("古生物")));
    list->append(zv::makeRecord<HdsqSubjectVO>(2, QStringLiteral("昆虫")));
    return list;
}

// Uid 7 is the value the tests later look for as "userId" in requests. Tests that leave this call
// out run as a visitor without a login, because init() has reset the app.
void logIn()
{
    auto user = zv::makeRecord<UserVO>();
    user->setUid(7);
    IM::self()->setUserVO(user);
}

} // namespace

// Qt Test runs init() before each row of a data table too, so every row starts from a reset IM and
// a server without routes or recorded requests. The exact request counts compared in the cases
// depend on that.
class HdsqTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.listen(zvtest::publicAddress())); }
    void init()
    {
        zvtest::resetApp();
        m_server.clear();
    }

    // --- The post record's own copy

    void postCopy_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        // Separates a record that never got a picture list from one whose list is empty. pics()
        // returns an empty list in both cases, so only picsList() being null shows the difference.
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<QStringList>("pics");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("no pics key: no list") << QByteArray(R"({"id":5,"title":"a"})") << QByteArray() << false
                                              << QStringList() << 5 << "a";
        QTest::newRow("empty pics: empty list") << QByteArray(R"({"id":5,"pics":[]})") << QByteArray() << true
                                                << QStringList() << 5 << QString();
        // A key that is present with a null value counts as an empty list, unlike a key that is
        // absent.
        QTest::newRow("null pics: empty list") << QByteArray(R"({"id":5,"pics":null})") << QByteArray() << true
                                               << QStringList() << 5 << QString();
        // Two conversions in one row: the number 3 is dropped while the texts around it keep their
        // order, and an id sent as the text "12" is read as the number 12.
        QTest::newRow("paths in order, non-texts left out")
            << QByteArray(R"({"pics":["p/a.png",3,"p/b.png"],"id":"12"})") << QByteArray() << true
            << QStringList{"p/a.png", "p/b.png"} << 12 << QString();
        QTest::newRow("unknown keys ignored") << QByteArray(R"({"id":8,"picsList":["x"],"nothing":1,"title":"t"})")
                                              << QByteArray() << false << QStringList() << 8 << "t";
        // The second object has only praiseNum. Copying it must leave id, title and pictures of
        // the first copy alone, because copyValue() merges and does not reset the record.
        QTest::newRow("second copy keeps what it lacks")
            << QByteArray(R"({"id":9,"title":"first","pics":["a"]})") << QByteArray(R"({"praiseNum":4})") << true
            << QStringList{"a"} << 9 << "first";
        // Texts come back URI-encoded as they were sent.
        QTest::newRow("encoded title decoded") << QByteArray(R"({"id":1,"title":"%E5%BC%A0%E4%B8%89"})")
                                               << QByteArray() << false << QStringList() << 1 << "张三";
        // "% o" is not a valid escape. The text is then kept whole as it was sent, neither emptied
        // nor partly decoded.
        QTest::newRow("malformed escape kept raw") << QByteArray(R"({"id":1,"title":"100% ok"})") << QByteArray()
                                                   << false << QStringList() << 1 << "100% ok";
        // %26 and %3D stand for "&" and "=", which belong to the reserved characters that URI
        // decoding leaves escaped. The title therefore keeps them as they were sent.
        QTest::newRow("reserved escapes stay") << QByteArray(R"({"id":1,"title":"a%26b%3Dc"})") << QByteArray()
                                               << false << QStringList() << 1 << "a%26b%3Dc";
        // "%2541" decodes once to "%41". If the later copy decoded the stored title again, the
        // result would be "A", so this row shows that decoding happens only on values present in
        // the copied object.
        QTest::newRow("decoded once, not again by a later copy")
            << QByteArray(R"({"id":1,"title":"%2541"})") << QByteArray(R"({"praiseNum":2})") << false
            << QStringList() << 1 << "%41";
    }
    // Every free text of a post or comment is decoded, not only the title.
    void postTextsDecoded()
    {
        // The texts cover what URI decoding has to do and what it must leave: "%25" becomes "%", a
        // plus sign stays a plus and is not turned into a space, and unreserved marks pass
        // through. The "%20" in postDate is kept, since that field is not treated as free text.
        auto record = zv::makeRecord<HdsqGrupContentVO>();
        record->copyValue(QJsonObject{{"postContent", "a&b=c+d#e%25"},
                                      {"postUserName", "%E5%B0%8F%E6%98%8E"},
                                      {"replyUserName", "~*'()!"},
                                      {"content", "%20x%20"},
                                      {"postDate", "2026-01-01%2010"}});
        QCOMPARE(record->postContent(), QStringLiteral("a&b=c+d#e%"));
        QCOMPARE(record->postUserName(), QStringLiteral("小明"));
        QCOMPARE(record->replyUserName(), QStringLiteral("~*'()!"));
        QCOMPARE(record->content(), QStringLiteral(" x "));
        QCOMPARE(record->postDate(), QStringLiteral("2026-01-01%2010"));
    }
    void postCopy()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, hasList);
        QFETCH(QStringList, pics);
        QFETCH(int, id);
        QFETCH(QString, title);
        auto record = zv::makeRecord<HdsqGrupContentVO>();
        record->copyValue(parse(first.constData()));
        // An empty second object means that the row tests a single copy. Copying an empty object
        // would hide nothing, but skipping it keeps the rows about one copy strictly to one.
        if (!second.isEmpty())
            record->copyValue(parse(second.constData()));
        QCOMPARE(record->picsList() != nullptr, hasList);
        if (hasList)
            QCOMPARE(record->picsList()->texts(), pics);
        QCOMPARE(record->pics(), pics);
        QCOMPARE(record->id(), id);
        QCOMPARE(record->title(), title);
        // Comparing two QStrings treats null and empty as equal, so nullness is checked on its
        // own: a title that was never sent has to stay null.
        QCOMPARE(record->title().isNull(), title.isNull());
    }

    // --- The list requests: path and variables

    void listRequests_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("group");   // 0: no group open
        QTest::addColumn<int>("subject");
        QTest::addColumn<QString>("path");
        // Compared as an ordered list, so the order in which the command adds its variables is
        // part of the expectation.
        QTest::addColumn<QStringList>("vars"); // name=value, in order
        using E = GetGroupContentListEvent;
        // A title wins over the open group: with group 3 open and a title given, the search goes
        // to the posts of all interest groups and the group id does not appear in the path.
        QTest::newRow("groups search") << E::GET_HDSQ_GROUP_CONTENT_LIST_EVENT << "化石 & 骨" << 3 << -1
                                       << "community/interestgroup/posts"
                                       << QStringList{"pagesize=200", "currentpage=1", "title=化石 & 骨"};
        // The same event without a title depends on the open group: with group 3 open it asks for
        // that group's posts, and with no group open, as in the next row, it asks for the list of
        // groups.
        QTest::newRow("open group's posts") << E::GET_HDSQ_GROUP_CONTENT_LIST_EVENT << "" << 3 << -1
                                            << "community/interestgroup/3/posts"
                                            << QStringList{"pagesize=200", "currentpage=1"};
        QTest::newRow("groups without a title") << E::GET_HDSQ_GROUP_CONTENT_LIST_EVENT << "" << 0 << -1
                                                << "community/interestgroup/2"
                                                << QStringList{"pagesize=200", "currentpage=1"};
        QTest::newRow("activity party") << E::GET_HDSQ_HUO_DONG_PAI_CONTENT_LIST_EVENT << "夜" << 0 << -1
                                        << "community/activityparty/posts"
                                        << QStringList{"pagesize=200", "currentpage=1", "title=夜"};
        // A subject of -1 means no restriction, so "subjectkey" is not sent at all. The next row
        // passes 2 and gets "subjectkey=2".
        QTest::newRow("experts, all subjects") << E::GET_ZHUAN_JIA_POSTS_EVENT << "" << 0 << -1
                                               << "community/specialist/posts"
                                               << QStringList{"type=0", "pagesize=200", "currentpage=1"};
        QTest::newRow("experts of a subject") << E::GET_ZHUAN_JIA_POSTS_EVENT << "" << 0 << 2
                                              << "community/specialist/posts"
                                              << QStringList{"type=0", "subjectkey=2", "pagesize=200", "currentpage=1"};
        // For photos the event's subject argument travels as "sourcetype". The title also holds a
        // bare percent sign and a space, which have to arrive at the server exactly as typed.
        QTest::newRow("photos") << E::GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT << "100% ok" << 0 << 4
                                << "community/complain/posts"
                                << QStringList{"type=0", "sourcetype=4", "pagesize=200", "currentpage=1", "title=100% ok"};
    }
    void listRequests()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(int, group);
        QFETCH(int, subject);
        QFETCH(QString, path);
        QFETCH(QStringList, vars);
        // The controller has to be alive before the event is dispatched, because it is what turns
        // bus events into requests. Without it the event would pass and the server would see
        // nothing.
        GlobalController controller;
        if (group)
            IM::self()->setCurSelGroupVO(groupRecord(group));
        m_server.on("GET", kApp + path, FakeAppServer::ok(QJsonObject{{"data", QJsonArray{}}}));
        bool answered = false;
        GetGroupContentListEvent event(type, title, Handler<GetGroupContentListEvent::Records>(
                                                        nullptr, [&](const auto &) { answered = true; }),
                                       subject);
        event.dispatch();
        // The request is asynchronous. Both the recorded request and the answered flag can be read
        // only after this wait.
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requests().size(), 1);
        const auto &request = m_server.requests().first();
        QCOMPARE(request.path, kApp + path);
        QStringList got;
        for (const auto &[name, value] : request.query)
            got << name + "=" + value;
        QCOMPARE(got, vars);
        // The server's list is empty, yet the handler still has to be called: an empty answer is a
        // valid result that lets the panel clear its list.
        QVERIFY(answered);
    }

    // Uses the same path as a content request without title or group, but asks for 150 rows
    // instead of 200, so the page size shows which command sent it. The handler receives group
    // records.
    void groupListRequest()
    {
        GlobalController controller;
        m_server.on("GET", kApp + "community/interestgroup/2",
                    FakeAppServer::ok(QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 4}, {"name", "恐龙"}}}}}));
        GetGroupListEvent::Groups got;
        GetGroupListEvent event(Handler<GetGroupListEvent::Groups>(nullptr, [&](const auto &groups) { got = groups; }));
        event.dispatch();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requests().first().var("pagesize"), QStringLiteral("150"));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first()->name(), QStringLiteral("恐龙"));
    }

    // --- xtgl_hdsqId: the post of that id opens; every answer resets it

    void openByIdThenReset_data()
    {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("refused");
        // The answers hold posts 31, 32 and 33 in every row, so 32 has a match and 99 has none.
        QTest::addColumn<int>("opened"); // 0: none
        using E = GetGroupContentListEvent;
        QTest::newRow("matching expert post") << 32 << E::GET_ZHUAN_JIA_POSTS_EVENT << false << 32;
        QTest::newRow("no match") << 99 << E::GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT << false << 0;
        // The answer to this request holds the id as well, but with no group open these rows are
        // interest groups and not posts, so nothing may open although the number fits.
        QTest::newRow("groups answer") << 32 << E::GET_HDSQ_GROUP_CONTENT_LIST_EVENT << false << 0;
        QTest::newRow("refused answer") << 32 << E::GET_ZHUAN_JIA_POSTS_EVENT << true << 0;
    }
    void openByIdThenReset()
    {
        QFETCH(int, wanted);
        QFETCH(QString, type);
        QFETCH(bool, refused);
        QFETCH(int, opened);
        GlobalController controller;
        AlertRecorder alerts;
        const QJsonObject answer{{"data", QJsonArray{post(31), post(32), post(33)}}};
        for (const QString &path : {"community/specialist/posts", "community/complain/posts", "community/interestgroup/2"})
            m_server.on("GET", kApp + path, refused ? FakeAppServer::fail("忙") : FakeAppServer::ok(answer));
        // Set before the dispatch, as the id is to be used up by the next list answer, whatever
        // that answer is.
        IM::self()->setXtgl_hdsqId(wanted);
        int handled = 0;
        int seenWhenHandled = 0;
        GetGroupContentListEvent event(type, QString(),
                                       Handler<GetGroupContentListEvent::Records>(nullptr, [&](const auto &) {
                                           ++handled;
                                           // Read inside the handler to pin the order: the wanted
                                           // post has to be open already when the list's receiver
                                           // runs, not just some time afterwards.
                                           auto open = IM::self()->curSelGroupContentVO();
                                           seenWhenHandled = open ? open->id() : 0;
                                       }));
        event.dispatch();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        // A refused answer does not reach the handler. It shows up as one alert instead, which is
        // compared below.
        QCOMPARE(handled, refused ? 0 : 1);
        if (!refused)
            QCOMPARE(seenWhenHandled, opened);
        const auto open = IM::self()->curSelGroupContentVO();
        QCOMPARE(open ? open->id() : 0, opened);
        // -1 means that no post is wanted. It is restored after a match, after a miss and after a
        // refusal, since an id left behind would open a post when some later list happens to
        // contain it.
        QCOMPARE(IM::self()->xtgl_hdsqId(), -1);
        QCOMPARE(alerts.count(), refused ? 1 : 0);
    }

    // --- Subjects and experts

    void subjectsAndExperts()
    {
        GlobalController controller;
        AlertRecorder alerts;
        int okNotices = 0;
        // Counts the notices that announce a new subject list. One is expected after the accepted
        // answer, and the count must stay at 1 after the refused one.
        EventBus::instance().listen(GlobalController::GET_HDSQ_ZHUANJIA_SUBJEDCTS_OK, &controller,
                                    [&](BusEvent &) { ++okNotices; });
        // The subjects come as a bare array, not inside "data", and their keys may be numbers or
        // texts: both 1 and "2" have to end up as integer keys.
        m_server.on("GET", kApp + "community/specialist/subjects",
                    FakeAppServer::ok(QJsonArray{QJsonObject{{"key", 1}, {"value", "古生物"}},
                                                 QJsonObject{{"key", "2"}, {"value", "昆虫"}}}));
        // Subject -1 is put into the path as it is and asks for the experts of all subjects.
        m_server.on("GET", kApp + "community/-1/specialist",
                    FakeAppServer::ok(QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 11}, {"name", "李化石"}}}}}));
        BusEvent ask(GlobalController::GET_HDSQ_ZHUANJIA_SUBJEDCTS);
        ask.dispatch();
        GetZhuanJiaListBySubjectEvent experts(-1);
        experts.dispatch();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        IM *im = IM::self();
        QCOMPARE(okNotices, 1);
        QStringList names;
        for (int i = 0; i < im->subjectList()->count(); ++i) {
            auto s = im->subjectList()->itemAt<HdsqSubjectVO>(i);
            names << QString::number(s->key()) + ":" + s->value();
        }
        // The command puts a default entry with key -1 before the server's rows, so two rows give
        // three entries. The expert list is extended in the same way: one expert gives a count of
        // 2.
        QCOMPARE(names, (QStringList{"-1:选择学科", "1:古生物", "2:昆虫"}));
        QCOMPARE(im->zhuanJiaList()->count(), 2);
        QCOMPARE(im->zhuanJiaList()->itemAt<HdsqZhuanJiaVO>(0)->id(), -1);
        QCOMPARE(im->zhuanJiaList()->itemAt<HdsqZhuanJiaVO>(0)->name(), QStringLiteral("选择专家"));
        QCOMPARE(im->zhuanJiaList()->itemAt<HdsqZhuanJiaVO>(1)->name(), QStringLiteral("李化石"));

        // Refused: the message, no notice, the lists stay.
        const auto before = im->subjectList();
        // These keep the list objects, and the comparison after the refusal is by identity. A
        // refusal must leave the very same lists in place, not replace them by equal or empty
        // ones.
        const auto expertsBefore = im->zhuanJiaList();
        m_server.on("GET", kApp + "community/specialist/subjects", FakeAppServer::fail("忙"));
        m_server.on("GET", kApp + "community/3/specialist", FakeAppServer::fail("忙"));
        ask.dispatch();
        GetZhuanJiaListBySubjectEvent third(3);
        third.dispatch();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(okNotices, 1);
        QCOMPARE(im->subjectList(), before);
        QCOMPARE(im->zhuanJiaList(), expertsBefore);
        QCOMPARE(alerts.count(), 2);
    }

    // --- The panel: sections

    void changePage_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("pageSize");
        using E = GetGroupContentListEvent;
        // The subject of 0 in this row is never compared, since the group list event has none. Its
        // page size of 150 differs from the 200 of the post lists.
        QTest::newRow("0 groups") << 0 << GetGroupListEvent::GET_HDSQ_GROUP_EVENT << 0 << 150;
        QTest::newRow("1 activity party") << 1 << E::GET_HDSQ_HUO_DONG_PAI_CONTENT_LIST_EVENT << -1 << 200;
        QTest::newRow("2 experts") << 2 << E::GET_ZHUAN_JIA_POSTS_EVENT << -1 << 200;
        QTest::newRow("3 photos") << 3 << E::GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT << 4 << 200;
    }
    void changePage()
    {
        QFETCH(int, section);
        QFETCH(QString, type);
        QFETCH(int, subject);
        QFETCH(int, pageSize);
        Catcher bus;
        HdsqPanel panel;
        // Puts the panel into a used state first, with the subject menu open and a search text
        // set. Without this the checks below, that the menu is closed and the placeholder back,
        // would hold on a fresh panel anyway.
        panel.showZhuanJiaContent(3);
        panel.searchChanged(QStringLiteral("abc"));
        // Construction and the search have already sent requests, so only the difference counts:
        // changing the section sends exactly one more.
        const int before = int(bus.sent.size());
        panel.changePage(section);
        QCOMPARE(bus.sent.size(), before + 1);
        const Captured &sent = bus.last();
        QCOMPARE(sent.type, type);
        QCOMPARE(sent.title, QString());
        QCOMPARE(sent.pageSize, pageSize);
        if (section != 0) {
            QCOMPARE(sent.subject, subject);
            QCOMPARE(sent.pType, 0);
        }
        QCOMPARE(IM::self()->curHdsqMenuName(), section);
        QCOMPARE(panel.search_txt(), QStringLiteral("点此输入"));
        QVERIFY(!panel.szMenuShown());
        // The source type is part of the shared state that publishing and reply lists use for
        // their routing. Only the photo section sets it to 4, and entering another section puts it
        // back to 0.
        QCOMPARE(IM::self()->curSelTcSrcType(), section == 3 ? 4 : 0);

        // The answer fills the section's list.
        if (section == 0) {
            sent.groups({groupRecord(1), groupRecord(2)});
            QCOMPARE(panel.groupEntries().size(), 2);
            QVERIFY(qobject_cast<HdsqGroupItemRender *>(panel.groupEntries().first()));
        } else if (section == 2) {
            QCOMPARE(panel.showZhuanJiaType(), 0);
            sent.posts(records({1, 2, 3}));
            QCOMPARE(idsOf(panel.zhuanJiaEntries()), (QList<int>{1, 2, 3}));
            QCOMPARE(panel.zhuanJiaContentVec().size(), 3);
        } else {
            sent.posts(records({1, 2, 3}));
            // The first and third posts go left and the second goes right, so reading the left
            // column and then the right gives 1, 3, 2.
            QCOMPARE(idsOf(panel.leftCards()) + idsOf(panel.rightCards()), (QList<int>{1, 3, 2}));
        }
    }

    // The split goes by position in the answer, counted from 0: places 0, 2 and 4 are left, 1 and
    // 3 right. The section is set before the panel is built, because the request answered first
    // here is the one sent during construction.
    void twoColumnsSplitEvenAndOdd()
    {
        IM::self()->setCurHdsqMenuName(3);
        Catcher bus;
        HdsqPanel panel;
        bus.last().posts(records({10, 11, 12, 13, 14}));
        QCOMPARE(idsOf(panel.leftCards()), (QList<int>{10, 12, 14}));
        QCOMPARE(idsOf(panel.rightCards()), (QList<int>{11, 13}));
        // A new answer replaces both columns.
        panel.searchChanged(QStringLiteral("x"));
        bus.last().posts(records({20}));
        QCOMPARE(idsOf(panel.leftCards()), (QList<int>{20}));
        QVERIFY(panel.rightCards().isEmpty());
    }

    // --- The search: trimmed title per section; only the latest answer shows

    void searchLatestAnswerWins_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("subject");
        using E = GetGroupContentListEvent;
        QTest::newRow("0") << 0 << E::GET_HDSQ_GROUP_CONTENT_LIST_EVENT << -1;
        QTest::newRow("1") << 1 << E::GET_HDSQ_HUO_DONG_PAI_CONTENT_LIST_EVENT << -1;
        QTest::newRow("2") << 2 << E::GET_ZHUAN_JIA_POSTS_EVENT << -1;
        // The photo section passes 4 as the subject even though the section was set directly here
        // and changePage() was never called.
        QTest::newRow("3") << 3 << E::GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT << 4;
    }
    void searchLatestAnswerWins()
    {
        QFETCH(int, section);
        QFETCH(QString, type);
        QFETCH(int, subject);
        IM::self()->setCurHdsqMenuName(section);
        Catcher bus;
        HdsqPanel panel;
        // Set after the panel exists, because constructing a panel closes the open group. A search
        // in the groups section has to close it too, otherwise the results would stay hidden
        // behind the group's page.
        IM::self()->setCurSelGroupVO(groupRecord(5));
        panel.searchChanged(QStringLiteral(" 化"));
        panel.searchChanged(QStringLiteral(" 化石 "));
        // Copies, not references: both requests are answered below, and in the reverse order of
        // sending.
        const Captured older = bus.sent.at(bus.sent.size() - 2);
        const Captured newer = bus.last();
        QCOMPARE(older.title, QStringLiteral("化"));
        QCOMPARE(newer.title, QStringLiteral("化石"));
        QCOMPARE(newer.type, type);
        QCOMPARE(newer.subject, subject);
        if (section == 0)
            QVERIFY(!IM::self()->curSelGroupVO());

        // The newer answer comes first with two posts, then the older one with five. The second
        // call has to be ignored, so the list stays at 2 and 4. If the last arrival won, the panel
        // would show results for a text that is no longer in the field.
        newer.posts(records({2, 4}));
        older.posts(records({1, 2, 3, 4, 5}));
        QList<int> shown;
        switch (section) {
        case 0:
            for (QObject *entry : panel.groupEntries()) {
                // After a search the groups section lists posts, so its entries must be post
                // entries and not the group entries that normally stand there.
                auto *postEntry = qobject_cast<HdsqGroupContentItemRender *>(entry);
                QVERIFY(postEntry);
                shown << postEntry->vo()->id();
            }
            break;
        case 2:
            shown = idsOf(panel.zhuanJiaEntries());
            // The base list for the expert filters must ignore the old answer too, not only the
            // visible entries.
            QCOMPARE(panel.zhuanJiaContentVec().size(), 2);
            break;
        default:
            // Two results give one card per column, so left followed by right reads 2, 4 again.
            shown = idsOf(panel.leftCards()) + idsOf(panel.rightCards());
        }
        QCOMPARE(shown, (QList<int>{2, 4}));
    }

    // A blank search sends the content-list event with an empty title, not the group-list event,
    // and therefore 200 as page size. Its answer then holds group records, so the panel has to
    // choose the kind of entry from the record and not from the event that was sent.
    void emptyGroupSearchListsGroups()
    {
        Catcher bus;
        HdsqPanel panel;
        panel.searchChanged(QStringLiteral("  "));
        QCOMPARE(bus.last().type, GetGroupContentListEvent::GET_HDSQ_GROUP_CONTENT_LIST_EVENT);
        QCOMPARE(bus.last().title, QString());
        QCOMPARE(bus.last().pageSize, 200);
        bus.last().posts({groupRecord(1), groupRecord(2), groupRecord(3)});
        QCOMPARE(panel.groupEntries().size(), 3);
        for (QObject *entry : panel.groupEntries())
            QVERIFY(qobject_cast<HdsqGroupItemRender *>(entry));
        // The search field's placeholder goes at a tap, and only then.
        panel.changePage(0);
        panel.searchTapped();
        QCOMPARE(panel.search_txt(), QString(""));
        // Typed text is not the placeholder, so tapping the field again must not erase it.
        panel.setSearch_txt(QStringLiteral("恐龙"));
        panel.searchTapped();
        QCOMPARE(panel.search_txt(), QStringLiteral("恐龙"));
    }

    // --- Expert filters work on the whole last answer

    void expertFilters()
    {
        IM::self()->setCurHdsqMenuName(2);
        Catcher bus;
        HdsqPanel panel;
        // The four posts cover each combination of the two flags: 1 is hot, 2 is essence, 3 is
        // both and 4 is neither. Filter 1 therefore gives 1 and 3, and filter 2 gives 2 and 3.
        QList<std::shared_ptr<Record>> answer{postRecord(1, 1, 0), postRecord(2, 0, 1), postRecord(3, 1, 1),
                                              postRecord(4, 0, 0)};
        bus.last().posts(answer);
        panel.showZhuanJiaContent(1);
        QCOMPARE(idsOf(panel.zhuanJiaEntries()), (QList<int>{1, 3}));

        // The subject menu, then a subject's answer: the list changes, the base does not.
        panel.showZhuanJiaContent(3);
        QVERIFY(panel.szMenuShown());
        // Type 3 only opens the subject menu. The entries keep the previous filter's result until
        // a subject's answer arrives.
        QCOMPARE(panel.showZhuanJiaType(), 3);
        QCOMPARE(idsOf(panel.zhuanJiaEntries()), (QList<int>{1, 3}));
        IM::self()->setSubjectList(subjects());
        BusEvent ok(GlobalController::GET_HDSQ_ZHUANJIA_SUBJEDCTS_OK);
        ok.dispatch();
        panel.subjectMenu().at(2)->press();
        QVERIFY(!panel.szMenuShown());
        QCOMPARE(IM::self()->curSelSubjectVO()->key(), 2);
        QCOMPARE(bus.last().type, GetGroupContentListEvent::GET_ZHUAN_JIA_POSTS_EVENT);
        QCOMPARE(bus.last().subject, 2);
        QCOMPARE(bus.last().title, QString());
        bus.last().posts(records({4}));
        QCOMPARE(idsOf(panel.zhuanJiaEntries()), (QList<int>{4}));
        // The subject's answer replaced the visible entries with post 4 alone, but the base list
        // still holds all four posts. That is why filter 2 below can show 2 and 3 again without a
        // new request.
        QCOMPARE(panel.zhuanJiaContentVec().size(), 4);

        panel.showZhuanJiaContent(2);
        QCOMPARE(idsOf(panel.zhuanJiaEntries()), (QList<int>{2, 3}));
        panel.showZhuanJiaContent(0);
        QCOMPARE(idsOf(panel.zhuanJiaEntries()), (QList<int>{1, 2, 3, 4}));

        // A subject's answer that comes after a later filter is dropped.
        panel.subjectMenu().at(1)->press();
        // Copied before the filter is tapped, so that its handler can be called afterwards.
        // Choosing a filter outdates the pending subject request, and post 9 must not replace the
        // filtered list.
        const Captured late = bus.last();
        panel.showZhuanJiaContent(1);
        late.posts(records({9}));
        QCOMPARE(idsOf(panel.zhuanJiaEntries()), (QList<int>{1, 3}));

        // The default entry lists every subject's questions.
        panel.subjectMenu().at(0)->press();
        QCOMPARE(bus.last().subject, -1);
        panel.showZhuanJiaContent(3);
        panel.zhuanJiaListTouched();
        QVERIFY(!panel.szMenuShown());
    }

    // The panel asks for the subjects once, during construction, and its menu stays empty until
    // the OK notice arrives. A second notice must not append the rows again, or the menu would
    // show six labels instead of three.
    void subjectMenuFilledOnce()
    {
        Catcher bus;
        HdsqPanel panel;
        QCOMPARE(bus.subjectRequests, 1);
        QVERIFY(panel.subjectMenu().isEmpty());
        IM::self()->setSubjectList(subjects());
        BusEvent ok(GlobalController::GET_HDSQ_ZHUANJIA_SUBJEDCTS_OK);
        ok.dispatch();
        ok.dispatch();
        QStringList labels;
        for (auto *row : panel.subjectMenu())
            labels << row->label();
        QCOMPARE(labels, (QStringList{"选择学科", "古生物", "昆虫"}));
        // The form's chooser follows subjectList.
        QCOMPARE(panel.postSubjectMenu().size(), 3);
    }

    // --- The form's choosers

    void formChoosers()
    {
        IM *im = IM::self();
        // The subject list is in place before the panel is built, so the form's subject menu is
        // filled from the start, while the expert menu stays empty until an expert list is set.
        im->setSubjectList(subjects());
        Catcher bus;
        HdsqPanel panel;
        QVERIFY(panel.postZhuanJiaMenu().isEmpty());
        panel.toggleXkMenu();
        QVERIFY(panel.xkMenuShown());
        panel.postSubjectMenu().at(1)->press();
        QVERIFY(!panel.xkMenuShown());
        QCOMPARE(im->curPostSelSubjectVO()->key(), 1);
        QCOMPARE(bus.expertSubjects, (QList<int>{1}));

        auto experts = RecordList::make();
        experts->append(zv::makeRecord<HdsqZhuanJiaVO>(-1, HdsqZhuanJiaVO::NONE_NAME));
        experts->append(zv::makeRecord<HdsqZhuanJiaVO>(11, QStringLiteral("李化石")));
        // No bus notice is needed here: setting the list on IM is enough to refill the form's
        // expert menu.
        im->setZhuanJiaList(experts);
        QCOMPARE(panel.postZhuanJiaMenu().size(), 2);
        panel.toggleZjMenu();
        panel.postZhuanJiaMenu().at(1)->press();
        QVERIFY(!panel.zjMenuShown());
        QCOMPARE(im->curPostSelZhuanJiaVO()->id(), 11);

        // The same subject again keeps the expert; another subject resets it.
        panel.postSubjectMenu().at(1)->press();
        QCOMPARE(im->curPostSelZhuanJiaVO()->id(), 11);
        panel.postSubjectMenu().at(2)->press();
        QCOMPARE(im->curPostSelZhuanJiaVO()->id(), -1);
        QCOMPARE(im->curPostSelZhuanJiaVO()->name(), QStringLiteral("选择专家"));
        // Each press asks for the subject's experts, even a repeated one, so subject 1 appears
        // twice. Only a change of subject puts the chosen expert back to the default entry with id
        // -1, as an expert of the old subject would not fit the new one.
        QCOMPARE(bus.expertSubjects, (QList<int>{1, 1, 2}));
    }

    // --- Opening

    void openingConsumesUserCentrePost_data()
    {
        QTest::addColumn<bool>("alreadyOpen"); // the same record is open from before: no change notice
        QTest::newRow("new record") << false;
        QTest::newRow("same record") << true;
    }
    void openingConsumesUserCentrePost()
    {
        QFETCH(bool, alreadyOpen);
        IM *im = IM::self();
        auto mine = postRecord(77);
        if (alreadyOpen)
            im->setCurSelGroupContentVO(mine);
        // An open group and a post picked in the user centre are both waiting when the panel is
        // built. The constructor opens the post, empties the user-centre slot so that it is used
        // only once, and closes the group.
        im->setCurSelGroupVO(groupRecord(3));
        im->setCurXtglQuestSelVO(mine);
        Catcher bus;
        HdsqPanel panel;
        QCOMPARE(im->curSelGroupContentVO(), mine);
        QVERIFY(!im->curXtglQuestSelVO());
        QVERIFY(!im->curSelGroupVO());
        QCOMPARE(panel.openPost(), mine);
        QVERIFY(!panel.formShown());

        // Without a user-centre post, no post stays open.
        HdsqPanel again;
        QVERIFY(!im->curSelGroupContentVO());
        QVERIFY(!again.openPost());
    }

    void askAnExpert_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("logged out") << false;
    }
    void askAnExpert()
    {
        QFETCH(bool, loggedIn);
        IM *im = IM::self();
        if (loggedIn)
            logIn();
        // A one-time request that the constructor takes up and clears. If it stayed set, the form
        // would open again with the next panel. The open post set below has to be closed as well,
        // or the form would be a reply instead of a new question.
        im->setHaveZhuanJiaTiWen(true);
        im->setCurHdsqMenuName(2);
        im->setCurSelGroupContentVO(postRecord(5));
        Catcher bus;
        HdsqPanel panel;
        QVERIFY(!im->haveZhuanJiaTiWen());
        QCOMPARE(bus.sent.first().type, GetGroupContentListEvent::GET_ZHUAN_JIA_POSTS_EVENT);
        // Without a login the form stays shut and the app moves to the user centre, with the
        // community stored as the menu to return to.
        QCOMPARE(panel.formShown(), loggedIn);
        QVERIFY(!im->curSelGroupContentVO());
        if (loggedIn) {
            QCOMPARE(panel.title_txt(), QStringLiteral("输入标题"));
            panel.titleTapped();
            QCOMPARE(panel.title_txt(), QString(""));
        } else {
            QCOMPARE(im->loginPreMenuName(), QStringLiteral("hdsq"));
            QCOMPARE(im->curMenuName(), QStringLiteral("xtgl"));
            QCOMPARE(im->curMenuLev(), 2);
        }
    }

    void loginRedirect_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("new post") << "sendNewBbs";
        QTest::newRow("publish") << "faBiaoContent";
    }
    void loginRedirect()
    {
        QFETCH(QString, action);
        Catcher bus;
        HdsqPanel panel;
        // The action is called by name, so one body covers both rows. invokeMethod() returns false
        // if no such invokable method exists, which makes a renamed action fail here.
        QVERIFY(QMetaObject::invokeMethod(&panel, action.toLatin1().constData()));
        IM *im = IM::self();
        QCOMPARE(im->loginPreMenuName(), QStringLiteral("hdsq"));
        QCOMPARE(im->curMenuName(), QStringLiteral("xtgl"));
        QCOMPARE(im->curMenuLev(), 2);
        QVERIFY(!panel.formShown());
    }

    // --- Entries

    void entries()
    {
        IM::self()->setResourceBaseUrl(QStringLiteral("http://127.0.0.1:8080/museum/"));
        // Five pictures exceed every limit under test: the group row and the expert question show
        // the first three, the card shows only the first.
        const QJsonArray five{"a.png", "b.png", "c.png", "d.png", "e.png"};
        auto record = zv::makeRecord<HdsqGrupContentVO>();
        record->copyValue(post(3, 1, 1, five));
        const QStringList three{"http://127.0.0.1:8080/museum/a.png", "http://127.0.0.1:8080/museum/b.png",
                                "http://127.0.0.1:8080/museum/c.png"};

        HdsqGroupContentItemRender row;
        row.setRecord(record);
        QCOMPARE(row.pictures(), three);
        HdsqZhuanJiaLIstItemRender question;
        question.setRecord(record);
        QCOMPARE(question.pictures(), three);
        // The post was made with both flags set to 1, so both marks show. The plain question
        // further down uses a post with both at 0.
        QVERIFY(question.hotShown());
        QVERIFY(question.essenceShown());
        QCOMPARE(question.replyText(), QStringLiteral("已有回复 3 条"));
        QCOMPARE(question.posterText(), QStringLiteral("发表者 游客"));
        // Written once: a later praise shows at the next load only.
        record->setPraiseNum(40);
        QCOMPARE(question.praiseText(), QStringLiteral("3"));

        HdpGroupContentItemRender card;
        card.setRecord(record);
        QCOMPARE(card.pictures(), three.mid(0, 1));
        QVERIFY(card.titlePicShown());
        // The arguments are the card's width and the picture's natural size. The height keeps the
        // proportions: 500 * 600 / 800 = 375.
        card.titlePicLoaded(500, 800, 600);
        QCOMPARE(card.titlePicHeight(), 375.0);

        auto bare = postRecord(4, 0, 0);
        HdpGroupContentItemRender plainCard;
        plainCard.setRecord(bare);
        QVERIFY(!plainCard.titlePicShown());
        // A load report on a card without a title picture must not reserve any space, so the
        // height stays 0.
        plainCard.titlePicLoaded(500, 800, 600);
        QCOMPARE(plainCard.titlePicHeight(), 0.0);
        HdsqZhuanJiaLIstItemRender plainQuestion;
        plainQuestion.setRecord(bare);
        QVERIFY(plainQuestion.pictures().isEmpty());
        QVERIFY(!plainQuestion.hotShown());
        QVERIFY(!plainQuestion.essenceShown());

        // A tap selects afresh: none first, then the post, even when it is open.
        QList<bool> notices;
        connect(IM::self(), &IM::curSelGroupContentVOChanged, this,
                [&] { notices << (IM::self()->curSelGroupContentVO() != nullptr); });
        card.tap();
        card.tap();
        // At the first tap nothing is open, so clearing the selection changes nothing and only one
        // notice comes. At the second tap the clearing is a real change, which gives false and
        // then true. Without it, setting the same record again would go unnoticed and the post
        // would not reopen.
        QCOMPARE(notices, (QList<bool>{true, false, true}));
        QCOMPARE(IM::self()->curSelGroupContentVO(), record);

        HdsqGroupItemRender group;
        group.setRecord(groupRecord(6));
        group.tap();
        QCOMPARE(IM::self()->curSelGroupVO()->id(), 6);
    }

    void mediaAddresses_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        const QString base = QStringLiteral("http://127.0.0.1:8080/museum/");
        QTest::newRow("plain path") << base << "media/a.svg" << "http://127.0.0.1:8080/museum/media/a.svg";
        QTest::newRow("empty") << base << "" << "";
        // The path is appended as it stands, so a leading slash gives a double slash after the
        // base instead of replacing the base's path.
        QTest::newRow("a slash stays under the base") << base << "/etc/x" << "http://127.0.0.1:8080/museum//etc/x";
        // The base already ends its host part with a slash, so the "@" lands in the path and the
        // host is unchanged.
        QTest::newRow("user info after the base's path") << base << "@evil.example/x"
                                                         << "http://127.0.0.1:8080/museum/@evil.example/x";
        QTest::newRow("base without a path: another host") << "http://127.0.0.1:8080" << "@evil.example/x" << "";
        QTest::newRow("base without a path: another port") << "http://127.0.0.1" << ":9999/x" << "";
    }
    void mediaAddresses()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, address);
        IM::self()->setResourceBaseUrl(base);
        QCOMPARE(zv::mediaUrl(path), address);
    }


    // --- Publishing: one table of the routing rules

    void publishRouting_data()
    {
        QTest::addColumn<bool>("exhibit");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("quick");
        QTest::addColumn<bool>("openPost");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("expert");
        QTest::addColumn<QString>("path"); // "": nothing sent
        QTest::addColumn<QStringList>("vars");
        // Names only: the rows list which variables a route sends, and the test compares them as a
        // sorted set. Every route carries the pictures and the user id.
        const QStringList common{"pics", "userId"};
        const QStringList postVars = QStringList{"postContent", "title"} + common;
        const QStringList replyVars = QStringList{"replyContent"} + common;
        const QStringList commentVars = QStringList{"content", "type"} + common;
        // The exhibit flag decides before everything else: a post is open and the expert section
        // is selected, yet the comment goes to the exhibit.
        QTest::newRow("featured exhibit") << true << 1 << false << true << 2 << 4 << 11
                                          << "sharing/exhibit/900/comment" << commentVars;
        QTest::newRow("specimen") << true << 22 << true << false << 0 << 4 << -1 << "sharing/exhibit/900/comment"
                                  << commentVars;
        // Kind 0 takes its target from the back-reply id, 321, while kinds 1 and 22 take the
        // selected exhibit's 900.
        QTest::newRow("look-and-learn station") << true << 0 << false << false << 0 << 4 << -1
                                                << "sharing/exhibit/321/comment" << commentVars;
        // A quick photo ignores both the open post and the expert section, and becomes a new photo
        // post.
        QTest::newRow("quick photo over an open post") << false << 1 << true << true << 2 << 4 << 11
                                                       << "complain/takingphoto/post" << postVars;
        QTest::newRow("new photo post") << false << 1 << false << false << 3 << 4 << 11
                                        << "complain/takingphoto/post" << postVars;
        QTest::newRow("new group post") << false << 1 << false << false << 0 << 4 << 11
                                        << "community/interestgroup/6/post" << postVars;
        QTest::newRow("new activity post") << false << 1 << false << false << 1 << 4 << 11
                                           << "community/activityparty/post" << postVars;
        // "specialists" is sent only when an expert was chosen. The next row passes -1 for the
        // expert and must leave the variable out.
        QTest::newRow("new question to an expert") << false << 1 << false << false << 2 << 4 << 11
                                                   << "community/specialist/post"
                                                   << QStringList{"postContent", "specialists", "title"} + common;
        QTest::newRow("new question, no expert") << false << 1 << false << false << 2 << 4 << -1
                                                 << "community/specialist/post" << postVars;
        QTest::newRow("group reply") << false << 1 << false << true << 0 << 4 << 11
                                     << "community/interestgroup/40/reply" << replyVars;
        QTest::newRow("activity reply") << false << 1 << false << true << 1 << 4 << 11
                                        << "community/activityparty/40/reply" << replyVars;
        QTest::newRow("expert reply") << false << 1 << false << true << 2 << 4 << 11
                                      << "community/specialist/40/reply" << replyVars;
        QTest::newRow("photo reply") << false << 1 << false << true << 3 << 4 << 11
                                     << "complain/takingphoto/40/reply" << replyVars;
        // Photo section and open post as in the row above, but source 5 turns the reply into a
        // comment on the post's entity: the path has entity id 77 and not post id 40, and the text
        // is sent under both "content" and "replyContent".
        QTest::newRow("exhibit comment reply") << false << 1 << false << true << 3 << 5 << 11
                                               << "sharing/exhibit/77/comment"
                                               << QStringList{"content", "replyContent", "type"} + common;
    }
    void publishRouting()
    {
        QFETCH(bool, exhibit);
        QFETCH(int, kind);
        QFETCH(bool, quick);
        QFETCH(bool, openPost);
        QFETCH(int, section);
        QFETCH(int, source);
        QFETCH(int, expert);
        QFETCH(QString, path);
        QFETCH(QStringList, vars);
        GlobalController controller;
        logIn();
        IM *im = IM::self();
        // Every possible target is set at the same time, each with its own number: exhibit 900,
        // station 321, group 6, and in some rows post 40 with entity 77. The number in the
        // resulting path then shows which one the command chose.
        auto jp = zv::makeRecord<JpListVO>();
        jp->setEid(900);
        im->setCurSelJpListVO(jp);
        im->setCurSelBackReplyId(321);
        im->setCurSelGroupVO(groupRecord(6));
        im->setCurHdsqMenuName(section);
        im->setCurSelTcSrcType(source);
        if (openPost) {
            auto open = postRecord(40);
            open->setEntityId(77);
            open->setEntityType(22);
            im->setCurSelGroupContentVO(open);
        }
        m_server.on("POST", kApp + path, FakeAppServer::ok());
        int done = 0;
        HdsqReplyEvent event(QStringLiteral("内容"), QStringLiteral("a.png,b.png"), Handler<>(nullptr, [&] { ++done; }),
                             QStringLiteral("标题"), 3, 1, expert, quick, exhibit, kind);
        event.dispatch();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requests().size(), 1);
        const auto &request = m_server.requests().first();
        QCOMPARE(request.method, QStringLiteral("POST"));
        QCOMPARE(request.path, kApp + path);
        QStringList names;
        for (const auto &[name, value] : request.form)
            names << name;
        // Both lists are sorted, since the order of the form fields is not part of the rule here,
        // unlike in listRequests().
        names.sort();
        vars.sort();
        QCOMPARE(names, vars);
        QCOMPARE(request.var("userId"), QStringLiteral("7"));
        QCOMPARE(request.var("pics"), QStringLiteral("a.png,b.png"));
        // For an exhibit the type is the event's kind, and for a comment on a post's entity it is
        // the entity type set above, 22. Rows whose route sends no type skip the check.
        if (request.has("type"))
            QCOMPARE(request.var("type"), QString::number(exhibit ? kind : 22));
        if (request.has("specialists"))
            QCOMPARE(request.var("specialists"), QStringLiteral("11"));
        QCOMPARE(done, 1);
    }

    void publishNeedsItsTarget_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("exhibit");
        QTest::newRow("nobody logged in") << false << false;
        QTest::newRow("group post without a group") << true << false;
        QTest::newRow("featured comment without an exhibit") << true << true;
    }
    // Each row lacks one thing the route needs: the user, the open group or the selected exhibit.
    // The command must then send nothing at all, rather than build a path with an invalid id.
    void publishNeedsItsTarget()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, exhibit);
        GlobalController controller;
        if (loggedIn)
            logIn();
        IM::self()->setCurHdsqMenuName(0);
        HdsqReplyEvent event(QStringLiteral("x"), QString(), {}, QStringLiteral("t"), -1, 1, -1, false, exhibit, 1);
        event.dispatch();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QVERIFY(m_server.requests().isEmpty());
    }

    // Free texts travel URI-encoded, then form-encoded: the server's first
    // decoding gives the URI-encoded text, which decodes to the text typed.
    void publishEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("chinese") << QStringLiteral("张三");
        // URI encoding leaves "&", "=", "+" and "#" alone and changes only the percent sign,
        // giving "a&b=c+d#e%25". Without the form encoding on top, the "&" would split the value
        // into two form fields.
        QTest::newRow("form separators") << QStringLiteral("a&b=c+d#e%");
        QTest::newRow("unreserved marks") << QStringLiteral("~*'()!");
        QTest::newRow("percent") << QStringLiteral("100% ok");
        QTest::newRow("spaces") << QStringLiteral(" a  b ");
    }
    void publishEncoding()
    {
        QFETCH(QString, text);
        GlobalController controller;
        logIn();
        IM::self()->setCurHdsqMenuName(2);
        m_server.on("POST", kApp + "community/specialist/post", FakeAppServer::ok());
        HdsqReplyEvent event(text, text, {}, text, -1, 1, -1);
        event.dispatch();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requests().size(), 1);
        const auto &request = m_server.requests().first();
        for (const QString &name : {QStringLiteral("postContent"), QStringLiteral("title")}) {
            // var() gives the value after the server's own form decoding, so one layer of encoding
            // has to be left. For "100% ok" that is "100%25%20ok", and decoding it once more
            // returns the typed text.
            QCOMPARE(request.var(name), zv::UriCodec::encodeURI(text));
            QCOMPARE(QUrl::fromPercentEncoding(request.var(name).toUtf8()), text);
        }
        // Pictures are form-encoded only.
        QCOMPARE(request.var("pics"), text);
    }

    // --- Reply lists

    void replyListRouting_data()
    {
        QTest::addColumn<bool>("exhibit");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("path");
        // An empty text means that "type" must be absent from the request, not that it is sent
        // with an empty value.
        QTest::addColumn<QString>("type"); // "": not sent
        QTest::newRow("featured") << true << 1 << 2 << 4 << "sharing/exhibit/900/comment" << "1";
        QTest::newRow("specimen") << true << 22 << 2 << 4 << "sharing/exhibit/900/comment" << "22";
        QTest::newRow("station") << true << 0 << 2 << 4 << "sharing/exhibit/321/comment" << "0";
        QTest::newRow("groups") << false << 1 << 0 << 4 << "community/interestgroup/40/replys" << "";
        QTest::newRow("activity") << false << 1 << 1 << 4 << "community/activityparty/40/replys" << "";
        QTest::newRow("experts") << false << 1 << 2 << 4 << "community/specialist/40/replys" << "";
        QTest::newRow("photos") << false << 1 << 3 << 4 << "complain/takingphoto/40/replys" << "";
        QTest::newRow("exhibit comments") << false << 1 << 3 << 5 << "sharing/exhibit/77/comment" << "22";
    }
    void replyListRouting()
    {
        QFETCH(bool, exhibit);
        QFETCH(int, kind);
        QFETCH(int, section);
        QFETCH(int, source);
        QFETCH(QString, path);
        QFETCH(QString, type);
        GlobalController controller;
        IM *im = IM::self();
        auto jp = zv::makeRecord<JpListVO>();
        jp->setEid(900);
        im->setCurSelJpListVO(jp);
        im->setCurSelBackReplyId(321);
        im->setCurHdsqMenuName(section);
        im->setCurSelTcSrcType(source);
        auto open = postRecord(40);
        open->setEntityId(77);
        open->setEntityType(22);
        // A start value that differs from the four rows of the answer, so that it is visible
        // whether the command updated the count.
        open->setReplyTotal(9);
        im->setCurSelGroupContentVO(open);
        // The rows come unsorted, and one isCorrect is the text "2". Sorted from high to low the
        // values are 2, 1, 0, 0, which gives the ids 4, 2, 1, 3. Replies 1 and 3 are equal and
        // keep the server's order.
        const QJsonArray rows{QJsonObject{{"id", 1}, {"isCorrect", 0}}, QJsonObject{{"id", 2}, {"isCorrect", 1}},
                              QJsonObject{{"id", 3}, {"isCorrect", 0}}, QJsonObject{{"id", 4}, {"isCorrect", "2"}}};
        m_server.on("GET", kApp + path, FakeAppServer::ok(QJsonObject{{"data", rows}}));
        QList<int> ids;
        GroupContentReplyEvent event(Handler<GroupContentReplyEvent::Replies>(nullptr, [&](const auto &replies) {
                                         for (const auto &reply : replies)
                                             ids << reply->id();
                                     }),
                                     exhibit, kind);
        event.dispatch();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requests().size(), 1);
        const auto &request = m_server.requests().first();
        QCOMPARE(request.var("currentpage"), QStringLiteral("1"));
        QCOMPARE(request.var("pagesize"), QStringLiteral("300"));
        QCOMPARE(request.has("type"), !type.isEmpty());
        if (!type.isEmpty())
            QCOMPARE(request.var("type"), type);
        QCOMPARE(ids, (QList<int>{4, 2, 1, 3}));
        // Only a post's own replies count on it.
        QCOMPARE(open->replyTotal(), exhibit ? 9 : 4);
    }

    void lateAnswersForAnotherPost_data()
    {
        QTest::addColumn<QString>("then"); // what happens to the open post while the request is out
        QTest::newRow("closed") << "closed";
        QTest::newRow("replaced") << "replaced";
        // The control row: here both answers do take effect, which shows that the other two rows
        // pass because the answers were dropped and not because nothing ever arrives.
        QTest::newRow("kept") << "kept";
    }
    void lateAnswersForAnotherPost()
    {
        QFETCH(QString, then);
        GlobalController controller;
        logIn();
        IM *im = IM::self();
        im->setCurHdsqMenuName(2);
        auto open = postRecord(40);
        open->setReplyTotal(9);
        open->setPraiseNum(5);
        im->setCurSelGroupContentVO(open);
        m_server.on("GET", kApp + "community/specialist/40/replys",
                    FakeAppServer::ok(QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 1}}}}}));
        m_server.on("POST", kApp + "community/praise", FakeAppServer::ok());
        int shown = 0;
        GroupContentReplyEvent replies(
            Handler<GroupContentReplyEvent::Replies>(nullptr, [&](const auto &) { ++shown; }));
        replies.dispatch();
        BusEvent praise(GlobalController::HDSQ_CONTENT_ZAN);
        praise.dispatch();
        const auto other = postRecord(41);
        // The open post changes after both requests were dispatched but before the wait lets their
        // answers be handled, so each answer meets a different selection from the one it was asked
        // for.
        if (then == "closed")
            im->setCurSelGroupContentVO(nullptr);
        else if (then == "replaced")
            im->setCurSelGroupContentVO(other);
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requests().size(), 2);
        const auto sent = m_server.requestsTo(kApp + "community/praise").first();
        // The praise names the post that was open when it was dispatched, even if another one is
        // open by the time it ends.
        QCOMPARE(sent.var("postId"), QStringLiteral("40"));
        QCOMPARE(sent.var("userId"), QStringLiteral("7"));
        const bool kept = then == "kept";
        QCOMPARE(shown, kept ? 1 : 0);
        QCOMPARE(open->replyTotal(), kept ? 1 : 9);
        QCOMPARE(open->praiseNum(), kept ? 6 : 5);
        // The replacement post keeps its starting values, 3 praises and 41 % 7 = 6 replies, so a
        // late answer is not applied to whichever post happens to be open.
        QCOMPARE(other->praiseNum(), 3);
        QCOMPARE(other->replyTotal(), 41 % 7);
    }

    void praiseAgainAndAgain()
    {
        GlobalController controller;
        logIn();
        auto open = postRecord(40);
        IM::self()->setCurSelGroupContentVO(open);
        m_server.on("POST", kApp + "community/praise", FakeAppServer::ok());
        // Each praise is awaited before the next one is sent. Three accepted praises raise the
        // count from 3 to 6, as the command sets no limit per user or post.
        for (int i = 0; i < 3; ++i) {
            BusEvent praise(GlobalController::HDSQ_CONTENT_ZAN);
            praise.dispatch();
            QVERIFY(zvtest::waitForRequestsIdle(&controller));
        }
        QCOMPARE(open->praiseNum(), 6);
        QCOMPARE(m_server.requests().first().var("type"), QString::number(open->type()));
    }


    // --- The detail's replies: best answers first, the others alternating

    void showGroupReply_data()
    {
        QTest::addColumn<QList<int>>("correct"); // isCorrect of each reply, sorted
        QTest::addColumn<int>("best");
        QTest::addColumn<QList<int>>("sides");   // pos of the other replies
        QTest::addColumn<QString>("label");
        QTest::newRow("no replies") << QList<int>{} << 0 << QList<int>{} << "其他 0 条回答";
        // Replies with isCorrect above 0 go to the best area, here 2 and 1. The three others take
        // the sides 0, 1, 0, counted from the first of them and not from the start of the whole
        // list, and the label counts only those three.
        QTest::newRow("two best, three others") << QList<int>{2, 1, 0, 0, 0} << 2 << QList<int>{0, 1, 0}
                                                << "其他 3 条回答";
        QTest::newRow("only others") << QList<int>{0, 0} << 0 << QList<int>{0, 1} << "其他 2 条回答";
    }
    void showGroupReply()
    {
        QFETCH(QList<int>, correct);
        QFETCH(int, best);
        QFETCH(QList<int>, sides);
        QFETCH(QString, label);
        Catcher bus;
        HdsqPanel panel;
        GroupContentReplyEvent::Replies replies;
        // The panel is given the replies already sorted, as replyListRouting() shows the command
        // delivers them.
        for (int value : correct) {
            auto reply = zv::makeRecord<HdsqGroupContentReplyVO>();
            reply->setIsCorrect(value);
            replies.append(reply);
        }
        panel.showGroupReply(replies);
        QCOMPARE(panel.bestReplies().size(), best);
        QCOMPARE(panel.bestShown(), best > 0);
        for (auto *entry : panel.bestReplies()) {
            // Best answers do not alternate: each one stays at position 0.
            QCOMPARE(entry->pos(), 0);
            QVERIFY(entry->best());
        }
        QList<int> got;
        for (auto *entry : panel.otherReplies())
            got << entry->pos();
        QCOMPARE(got, sides);
        QCOMPARE(panel.otherLabel(), label);
        // A new showing empties both areas first.
        panel.showGroupReply({});
        QVERIFY(panel.bestReplies().isEmpty() && panel.otherReplies().isEmpty());
        QVERIFY(!panel.bestShown());
    }

    // --- The form's checks, in their order

    void publishChecks_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("openPost");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("alert"); // "": sent
        QTest::newRow("logged out: the login first") << false << 0 << false << false << "" << "" << "";
        // Group and title are both lacking here. Exactly one alert is expected, the one about the
        // group, which fixes the order of the two checks.
        QTest::newRow("no group before the title") << true << 0 << false << false << "" << "" << "请先选择一个兴趣小组！";
        QTest::newRow("blank title") << true << 0 << true << false << "  " << "x" << "标题不能为空！";
        // The untouched placeholder is ordinary text in the field, so it has to be recognised and
        // treated as an empty title.
        QTest::newRow("untouched title") << true << 2 << false << false << "输入标题" << "x" << "标题不能为空！";
        QTest::newRow("blank content") << true << 2 << false << false << "t" << " \t" << "内容不能为空！";
        // With an open post, neither a group nor a title is required, although the groups section
        // is selected.
        QTest::newRow("a reply needs no title") << true << 0 << false << true << "" << "好" << "";
        QTest::newRow("a new question") << true << 2 << false << false << " 问 " << " 答 " << "";
    }
    void publishChecks()
    {
        QFETCH(bool, loggedIn);
        QFETCH(int, section);
        QFETCH(bool, group);
        QFETCH(bool, openPost);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, alert);
        AlertRecorder alerts;
        IM *im = IM::self();
        im->setCurHdsqMenuName(section);
        Catcher bus;
        HdsqPanel panel;
        QList<HdsqReplyEvent> sent;
        // Takes the place of the publish command, so the row sees the event itself. The events are
        // stored by value and stay readable after the dispatch.
        EventBus::instance().listenAs<HdsqReplyEvent>(HdsqReplyEvent::HDSQ_REPLY_EVENT, &bus,
                                                      [&](HdsqReplyEvent &e) { sent.append(e); });
        // Login, group and post are set after the panel was built, because its constructor closes
        // an open group and an open post and would undo them.
        if (loggedIn)
            logIn();
        if (group)
            im->setCurSelGroupVO(groupRecord(6));
        if (openPost)
            im->setCurSelGroupContentVO(postRecord(40));
        // Opened so that its closing can be observed. Publishing closes the menu in every row,
        // including those where a check stops it or the login comes first.
        panel.toggleXkMenu();
        panel.setTitle_txt(title);
        panel.setContent_txt(content);
        panel.faBiaoContent();
        QVERIFY(!panel.xkMenuShown());
        if (!loggedIn) {
            QCOMPARE(im->curMenuName(), QStringLiteral("xtgl"));
            QVERIFY(sent.isEmpty());
            QCOMPARE(alerts.count(), 0);
            return;
        }
        QCOMPARE(alerts.texts(), alert.isEmpty() ? QStringList() : QStringList{alert});
        QCOMPARE(sent.size(), alert.isEmpty() ? 1 : 0);
        if (alert.isEmpty()) {
            // The texts are sent trimmed: " 答 " arrives as "答". With no expert chosen in the form,
            // the event carries -1.
            QCOMPARE(sent.first().replyContent, content.trimmed());
            QCOMPARE(sent.first().title, title.trimmed());
            QCOMPARE(sent.first().score, 1);
            QCOMPARE(sent.first().specia, -1);
            QVERIFY(!sent.first().isSuiShouPai && !sent.first().isJp);
        }
    }

    // A second tap while a publish or a praise is under way sends nothing more.
    void doubleTaps()
    {
        GlobalController controller;
        logIn();
        IM *im = IM::self();
        im->setCurHdsqMenuName(2);
        // The first two routes answer the requests the panel sends on its own while it is
        // constructed. The publish route refuses at first, so the form's behaviour after a failure
        // can be seen.
        m_server.on("GET", kApp + "community/specialist/posts", FakeAppServer::ok(QJsonObject{{"data", QJsonArray{}}}));
        m_server.on("GET", kApp + "community/specialist/subjects", FakeAppServer::ok(QJsonArray{}));
        m_server.on("POST", kApp + "community/specialist/post", FakeAppServer::fail("忙"));
        m_server.on("POST", kApp + "community/praise", FakeAppServer::ok());
        m_server.on("GET", kApp + "community/specialist/40/replys", FakeAppServer::ok(QJsonObject{{"data", QJsonArray{}}}));
        AlertRecorder alerts;
        HdsqPanel panel;
        panel.sendNewBbs();
        // The first argument is the uploaded path that goes into the post, the second only feeds
        // the preview. The paths are joined by commas in the order they were added.
        panel.addPicture(QStringLiteral("upload/a.jpg"), QStringLiteral("file:///a.jpg"));
        panel.addPicture(QStringLiteral("upload/b.jpg"), QStringLiteral("file:///b.jpg"));
        QCOMPARE(panel.addImgStr(), QStringLiteral("upload/a.jpg,upload/b.jpg"));
        panel.setTitle_txt(QStringLiteral("问"));
        panel.setContent_txt(QStringLiteral("答"));
        // The second call comes before the first request has been answered, so it has to be
        // swallowed. The count of 1 after the wait would be 2 if the panel did not remember the
        // running request.
        panel.faBiaoContent();
        panel.faBiaoContent();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requestsTo(kApp + "community/specialist/post").size(), 1);
        QCOMPARE(m_server.requestsTo(kApp + "community/specialist/post").first().var("pics"),
                 QStringLiteral("upload/a.jpg,upload/b.jpg"));
        // Refused: the form stays with its text; the next tap sends again.
        QVERIFY(panel.formShown());
        QCOMPARE(panel.content_txt(), QStringLiteral("答"));
        panel.faBiaoContent();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requestsTo(kApp + "community/specialist/post").size(), 2);

        auto open = postRecord(40);
        im->setCurSelGroupContentVO(open);
        panel.zanHandler();
        panel.zanHandler();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requestsTo(kApp + "community/praise").size(), 1);
        // Two quick taps count once, from 3 to 4. The third tap comes after the first request has
        // ended, so it is sent and gives 5: the block lasts only as long as the request.
        QCOMPARE(open->praiseNum(), 4);
        panel.zanHandler();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(open->praiseNum(), 5);

        // A reply form shows the post's title; a new picture list each time.
        panel.openHuiFuHandler();
        QCOMPARE(panel.title_txt(), open->title());
        QCOMPARE(panel.addImgStr(), QString(""));
        QVERIFY(panel.previews().isEmpty());
    }

    void publishDoneReloads()
    {
        GlobalController controller;
        logIn();
        IM *im = IM::self();
        im->setCurHdsqMenuName(2);
        for (const char *path : {"community/specialist/posts", "community/specialist/40/replys"})
            m_server.on("GET", kApp + path, FakeAppServer::ok(QJsonObject{{"data", QJsonArray{}}}));
        m_server.on("GET", kApp + "community/specialist/subjects", FakeAppServer::ok(QJsonArray{}));
        m_server.on("POST", kApp + "community/specialist/40/reply", FakeAppServer::ok());
        HdsqPanel panel;
        // Lets the panel's opening requests finish first. The single list request compared at the
        // end is that one, which shows that publishing a reply reloads the post's replies and not
        // the whole section.
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        im->setCurSelGroupContentVO(postRecord(40));
        panel.openHuiFuHandler();
        panel.setContent_txt(QStringLiteral("好"));
        panel.faBiaoContent();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QVERIFY(!panel.formShown());
        QCOMPARE(m_server.requestsTo(kApp + "community/specialist/40/replys").size(), 1);
        QCOMPARE(m_server.requestsTo(kApp + "community/specialist/posts").size(), 1);
    }

    // --- The interest-group page

    // The check's code decides the button; the posts come whatever it says,
    // and their answer shows all of them even after a filter was tapped.
    void groupCheckCodes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("join");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<QString>("alert");
        // Code 1 offers leaving the group and -4 joining it. Any other code shows neither button,
        // and only -1 also raises an alert built from the code and the message.
        QTest::newRow("1: member") << QByteArray(R"({"code":1,"msg":"","result":null})") << false << true << "";
        QTest::newRow("-4: not a member") << QByteArray(R"({"code":-4,"msg":"否"})") << true << false << "";
        QTest::newRow("-1: the error") << QByteArray(R"({"code":-1,"msg":"出错了"})") << false << false
                                       << "Error:-1:出错了";
        QTest::newRow("-1 as text") << QByteArray(R"({"code":"-1","msg":"忙"})") << false << false << "Error:-1:忙";
        QTest::newRow("0: neither") << QByteArray(R"({"code":0,"msg":"不明"})") << false << false << "";
        QTest::newRow("7: neither") << QByteArray(R"({"code":7})") << false << false << "";
        QTest::newRow("1 as text") << QByteArray(R"({"code":"1"})") << false << true << "";
        // A code sent as text counts like a number even with spaces around it. A body without a
        // code, or one that is not a JSON object, counts as neither member nor stranger.
        QTest::newRow("-4 as text") << QByteArray(R"({"code":" -4 "})") << true << false << "";
        QTest::newRow("missing code: 0") << QByteArray(R"({"msg":"无"})") << false << false << "";
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << false << false << "";
        QTest::newRow("a JSON array") << QByteArray("[1]") << false << false << "";
    }
    void groupCheckCodes()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, join);
        QFETCH(bool, exit);
        QFETCH(QString, alert);
        GlobalController controller;
        logIn();
        m_server.on("GET", kApp + "community/interestgroup/9/post/check", FakeAppServer::raw(body));
        m_server.on("GET", kApp + "community/interestgroup/9/posts",
                    FakeAppServer::ok(QJsonObject{{"data", QJsonArray{post(1, 1), post(2, 0, 1), post(3)}}}));
        AlertRecorder alerts;
        HdsqPanel panel;
        // Selecting a group on IM is what opens its page in the panel. At that moment neither
        // button shows and the list pointer is null, which is different from the empty list an
        // answer without posts would give.
        IM::self()->setCurSelGroupVO(groupRecord(9));
        QCOMPARE(panel.openGroup(), IM::self()->curSelGroupVO());
        QVERIFY(!panel.joinShown() && !panel.exitShown() && !panel.groupPostsShown());
        QVERIFY(!panel.groupContentVec());
        // Before the posts: the filter is kept, the list stays empty.
        panel.showGroupContent(1);
        QCOMPARE(panel.showGroupType(), 1);
        QVERIFY(panel.groupContentEntries().isEmpty());
        panel.groupShowEnd();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        const auto checks = m_server.requestsTo(kApp + "community/interestgroup/9/post/check");
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks.first().method, QStringLiteral("GET"));
        QCOMPARE(checks.first().var("userId"), QStringLiteral("7"));
        QCOMPARE(panel.joinShown(), join);
        QCOMPARE(panel.exitShown(), exit);
        QCOMPARE(alerts.texts(), alert.isEmpty() ? QStringList() : QStringList{alert});
        const auto lists = m_server.requestsTo(kApp + "community/interestgroup/9/posts");
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists.first().var("pagesize"), QStringLiteral("200"));
        QVERIFY(!lists.first().has("title"));
        QVERIFY(panel.groupPostsShown());
        // Filter 1 was tapped before the posts arrived, but the answer puts the filter back to 0,
        // so all three posts show and not just the hot one.
        QCOMPARE(panel.showGroupType(), 0);
        QCOMPARE(idsOf(panel.groupContentEntries()), (QList<int>{1, 2, 3}));
    }

    // Nobody logged in: the join button at once, no check; a tap on it
    // opens the user centre and sends nothing.
    void groupLoggedOut()
    {
        GlobalController controller;
        m_server.on("GET", kApp + "community/interestgroup/9/posts", FakeAppServer::ok(QJsonObject{{"data", QJsonArray{}}}));
        HdsqPanel panel;
        IM *im = IM::self();
        im->setCurSelGroupVO(groupRecord(9));
        panel.groupShowEnd();
        // Read before any wait: without a login the join button does not depend on an answer from
        // the server.
        QVERIFY(panel.joinShown());
        QVERIFY(!panel.exitShown());
        panel.addOrExitGroup(0);
        QCOMPARE(im->loginPreMenuName(), QStringLiteral("hdsq"));
        QCOMPARE(im->curMenuName(), QStringLiteral("xtgl"));
        QCOMPARE(im->curMenuLev(), 2);
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QVERIFY(m_server.requestsTo(kApp + "community/interestgroup/9/post/check").isEmpty());
        QVERIFY(m_server.requestsTo(kApp + "community/interestgroup/9/join").isEmpty());
        QCOMPARE(m_server.requestsTo(kApp + "community/interestgroup/9/posts").size(), 1);
        // An empty answer shows an empty list.
        QVERIFY(panel.groupPostsShown());
        QVERIFY(panel.groupContentEntries().isEmpty());
    }

    // Join and leave: a success switches the buttons, a refusal keeps them
    // and shows the server's message.
    void joinAndLeave_data()
    {
        QTest::addColumn<int>("gType");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("vars");
        QTest::addColumn<bool>("joinAfter");
        // Joining sends "type=0" along with the user, while leaving sends the user alone and goes
        // to another path.
        QTest::newRow("join") << 0 << true << "join" << QStringList{"type=0", "userId=7"} << false;
        QTest::newRow("join refused") << 0 << false << "join" << QStringList{"type=0", "userId=7"} << true;
        QTest::newRow("leave") << 1 << true << "exit" << QStringList{"userId=7"} << true;
        QTest::newRow("leave refused") << 1 << false << "exit" << QStringList{"userId=7"} << false;
    }
    void joinAndLeave()
    {
        QFETCH(int, gType);
        QFETCH(bool, accepted);
        QFETCH(QString, path);
        QFETCH(QStringList, vars);
        QFETCH(bool, joinAfter);
        GlobalController controller;
        logIn();
        const QString base = kApp + "community/interestgroup/9/";
        // The membership check's code sets the starting button: -4 shows join for the rows that
        // join, 1 shows exit for the rows that leave.
        m_server.on("GET", base + "post/check", FakeAppServer::fail("", gType == 0 ? -4 : 1));
        m_server.on("GET", base + "posts", FakeAppServer::ok(QJsonObject{{"data", QJsonArray{}}}));
        m_server.on("POST", base + path, accepted ? FakeAppServer::ok() : FakeAppServer::fail("不行"));
        AlertRecorder alerts;
        HdsqPanel panel;
        IM::self()->setCurSelGroupVO(groupRecord(9));
        panel.groupShowEnd();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(panel.joinShown(), gType == 0);
        panel.addOrExitGroup(gType);
        // Pressed again while under way: nothing more is sent.
        panel.addOrExitGroup(gType);
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        const auto sent = m_server.requestsTo(base + path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QStringLiteral("POST"));
        QStringList got;
        for (const auto &[name, value] : sent.first().form)
            got << name + QLatin1Char('=') + value;
        got.sort();
        QCOMPARE(got, vars);
        // Once the check has been answered, exactly one of the two buttons shows. A success swaps
        // them, a refusal leaves them as they were.
        QCOMPARE(panel.joinShown(), joinAfter);
        QCOMPARE(panel.exitShown(), !joinAfter);
        QCOMPARE(alerts.texts(), accepted ? QStringList() : QStringList{QStringLiteral("不行")});
        // Once the request has ended the button sends again.
        panel.addOrExitGroup(gType);
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        // Holds for accepted and refused rows alike, so the guard against double sending is
        // released at either end of a request.
        QCOMPARE(m_server.requestsTo(base + path).size(), 2);
    }

    // An answer meant for an earlier opening of the page changes nothing.
    void groupLateAnswers()
    {
        logIn();
        Catcher bus;
        // Keeps the handlers of each opening, so that answers of the first one can be given while
        // the second is showing.
        QList<Handler<int>> checks;
        QList<Handler<int>> joins;
        EventBus::instance().listenAs<GroupCheckEvent>(GroupCheckEvent::GROUP_CHECK_EVENT, &bus,
                                                       [&](GroupCheckEvent &e) { checks << e.handlerFun; });
        EventBus::instance().listenAs<AddOrExitGroupEvent>(AddOrExitGroupEvent::ADD_OR_EXIT_GROUP_EVENT, &bus,
                                                           [&](AddOrExitGroupEvent &e) { joins << e.handlerFun; });
        HdsqPanel panel;
        auto group = groupRecord(9);
        IM *im = IM::self();
        im->setCurSelGroupVO(group);
        panel.groupShowEnd();
        const Captured first = bus.last();
        QCOMPARE(first.type, GetGroupContentListEvent::GET_HDSQ_GROUP_CONTENT_LIST_EVENT);
        QCOMPARE(first.title, QString());
        checks.last()(-4);
        panel.addOrExitGroup(0);
        QCOMPARE(joins.size(), 1);
        // Back and in again: the page waits for its own answers.
        panel.closeGroup();
        QVERIFY(!panel.openGroup());
        // The very same group record is opened again. The panel therefore cannot tell old answers
        // from new ones by comparing groups and has to tell the openings themselves apart.
        im->setCurSelGroupVO(group);
        QVERIFY(!panel.joinShown() && !panel.exitShown());
        // All three answers of the first opening arrive now: join accepted, member confirmed, two
        // posts. Any of them taking effect would show a button or a list that the second opening
        // has not yet asked for.
        joins.first()(0);
        checks.first()(1);
        first.posts(records({1, 2}));
        QVERIFY(!panel.joinShown() && !panel.exitShown());
        QVERIFY(!panel.groupContentVec() && !panel.groupPostsShown());
        // A join of the earlier opening does not hold back this one's.
        panel.groupShowEnd();
        checks.last()(-4);
        panel.addOrExitGroup(0);
        // The first opening's join has to be forgotten when the page closes. Were it still counted
        // as running, this second join would be blocked for good.
        QCOMPARE(joins.size(), 2);
        bus.last().posts(records({3}));
        QCOMPARE(idsOf(panel.groupContentEntries()), QList<int>{3});
    }

    // Filters: all, hot and essence from the last answer, in its order.
    void groupFilters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QList<int>>("hot");
        QTest::addColumn<QList<int>>("essence");
        QTest::addColumn<QList<int>>("shown");
        const QList<int> none;
        QTest::newRow("all") << 0 << QList<int>{2} << QList<int>{3} << QList<int>{1, 2, 3, 4};
        QTest::newRow("hot") << 1 << QList<int>{2, 4} << QList<int>{3} << QList<int>{2, 4};
        QTest::newRow("essence") << 2 << QList<int>{2} << QList<int>{1, 3} << QList<int>{1, 3};
        // A post may carry both flags. It then appears under either filter, here under the hot
        // one.
        QTest::newRow("hot and essence") << 1 << QList<int>{3} << QList<int>{3} << QList<int>{3};
        QTest::newRow("no hot post") << 1 << none << QList<int>{3} << none;
        QTest::newRow("no essence post") << 2 << QList<int>{1} << none << none;
        // A filter above 2 is ignored: both the filter number and the visible list stay as the
        // answer left them, with filter 0 and all four posts.
        QTest::newRow("out of range: unchanged") << 5 << QList<int>{2} << none << QList<int>{1, 2, 3, 4};
    }
    void groupFilters()
    {
        QFETCH(int, filter);
        QFETCH(QList<int>, hot);
        QFETCH(QList<int>, essence);
        QFETCH(QList<int>, shown);
        Catcher bus;
        HdsqPanel panel;
        IM::self()->setCurSelGroupVO(groupRecord(9));
        panel.groupShowEnd();
        QList<std::shared_ptr<Record>> answer;
        for (int id : {1, 2, 3, 4})
            answer.append(postRecord(id, hot.contains(id) ? 1 : 0, essence.contains(id) ? 1 : 0));
        bus.last().posts(answer);
        panel.showGroupContent(filter);
        QCOMPARE(idsOf(panel.groupContentEntries()), shown);
        QCOMPARE(panel.showGroupType(), filter <= 2 ? filter : 0);
        // Filtering changes only the visible entries. The full answer stays at four posts, so a
        // later filter needs no new request.
        QCOMPARE(panel.groupContentVec()->size(), 4);
        // Each filter empties the list first: all again shows each post once.
        panel.showGroupContent(0);
        QCOMPARE(idsOf(panel.groupContentEntries()), (QList<int>{1, 2, 3, 4}));
    }

    // Back and the same group again: the page starts afresh, and checks and
    // loads again.
    void groupReopenReloads()
    {
        GlobalController controller;
        logIn();
        const QString base = kApp + "community/interestgroup/9/";
        m_server.on("GET", base + "post/check", FakeAppServer::ok());
        m_server.on("GET", base + "posts", FakeAppServer::ok(QJsonObject{{"data", QJsonArray{post(1, 1), post(2)}}}));
        HdsqPanel panel;
        auto group = groupRecord(9);
        IM *im = IM::self();
        for (int opening = 1; opening <= 2; ++opening) {
            // On the second pass this is a change again only because closeGroup() has cleared the
            // selection. Setting the same record while it was still selected would not reopen the
            // page.
            im->setCurSelGroupVO(group);
            QVERIFY(!panel.exitShown() && !panel.groupPostsShown() && panel.groupContentEntries().isEmpty());
            QCOMPARE(panel.showGroupType(), 0);
            panel.groupShowEnd();
            QVERIFY(zvtest::waitForRequestsIdle(&controller));
            QVERIFY(panel.exitShown());
            QCOMPARE(idsOf(panel.groupContentEntries()), (QList<int>{1, 2}));
            // Leaves a filter active before the page closes, so that the check for filter 0 at the
            // top of the next pass tests a real reset.
            panel.showGroupContent(1);
            QCOMPARE(m_server.requestsTo(base + "post/check").size(), opening);
            QCOMPARE(m_server.requestsTo(base + "posts").size(), opening);
            panel.closeGroup();
            QVERIFY(!im->curSelGroupVO() && !panel.openGroup());
            QVERIFY(panel.groupContentEntries().isEmpty() && !panel.groupContentVec());
        }
    }

    // A new post written on the group page goes into the group and shows on
    // its page.
    void groupPagePublishReloads()
    {
        GlobalController controller;
        logIn();
        IM *im = IM::self();
        const QString base = kApp + "community/interestgroup/9/";
        m_server.on("GET", kApp + "community/interestgroup/2", FakeAppServer::ok(QJsonObject{{"data", QJsonArray{}}}));
        m_server.on("GET", kApp + "community/specialist/subjects", FakeAppServer::ok(QJsonArray{}));
        m_server.on("GET", base + "post/check", FakeAppServer::ok());
        QJsonArray posts{post(1)};
        // The answer is built at the time of each request, so it reflects what has been posted so
        // far. The POST route below puts the new post in front, so the first load gives post 1 and
        // the reload gives 2 and 1.
        m_server.on("GET", base + "posts", [&posts](const FakeAppServer::Request &) {
            return FakeAppServer::ok(QJsonObject{{"data", posts}});
        });
        m_server.on("POST", base + "post", [&posts](const FakeAppServer::Request &) {
            posts.prepend(post(2));
            return FakeAppServer::ok();
        });
        HdsqPanel panel;
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        im->setCurSelGroupVO(groupRecord(9));
        panel.groupShowEnd();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        // Filter 2 would hide both posts, since neither is an essence post. The reload has to go
        // back to filter 0 for the new post to be seen.
        panel.showGroupContent(2);
        panel.sendNewBbs();
        panel.setTitle_txt(QStringLiteral("新帖"));
        panel.setContent_txt(QStringLiteral("内容"));
        panel.faBiaoContent();
        QVERIFY(zvtest::waitForRequestsIdle(&controller));
        QCOMPARE(m_server.requestsTo(base + "post").size(), 1);
        QVERIFY(!panel.formShown());
        QCOMPARE(m_server.requestsTo(base + "posts").size(), 2);
        // Publishing on the group's page loads that group's posts again, but not the list of
        // groups. The one request counted here comes from the panel's construction.
        QCOMPARE(m_server.requestsTo(kApp + "community/interestgroup/2").size(), 1);
        QCOMPARE(im->curSelGroupVO(), panel.openGroup());
        QCOMPARE(panel.showGroupType(), 0);
        QCOMPARE(idsOf(panel.groupContentEntries()), (QList<int>{2, 1}));
    }

    // --- A dropped panel's answers change nothing visible

    void answerAfterDropIsDiscarded()
    {
        IM::self()->setCurHdsqMenuName(2);
        Catcher bus;
        auto *panel = new HdsqPanel;
        // A copy of the request sent during construction. Its handler outlives the panel and is
        // called after the drop, as a slow server's answer would be.
        const Captured sent = bus.last();
        zv::Lifetime::drop(panel);
        sent.posts(records({1}));
        // The handler is tied to the panel's life: after the drop it no longer counts as live, and
        // calling it must not touch the panel.
        QVERIFY(!sent.posts.isLive());
    }
};

// Supplies a main() that creates the application and runs the private slots. The moc file is
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(HdsqTest)
#include "tst_hdsq.moc"
