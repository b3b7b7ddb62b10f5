/*
 * Checks a rotating ring of bubbles and the study-sheet panel built on it, without drawing a
 * window. The ring tests feed positions, drags and taps straight into the carousel and step its
 * turns with a hand-driven animation clock. The panel tests go from opening a sheet to tapping a
 * piece, answering, the notice and the rankings, and read the outcome from the panel, from the
 * shared `IM` state and from the requests that the scripted server recorded. Events dispatched on
 * the bus take effect at once, but replies need `settled()` before anything that depends on them
 * is read. A question can be fetched or submitted only after `logIn()`, so it comes before
 * `openSheet()`.
 */
#include "commands/xxd/XxdSubmitAnswerCommand.h"
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/xxd/XxdSubmitAnswerEvent.h"
#include "support/AlertRecorder.h"
#include "support/ManualTickTimer.h"
#include "support/AnimationDriver.h"
#include "support/FakeAppServer.h"
#include "support/ManualTickTimer.h"
#include "support/RequestIdle.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/Carousel.h"
#include "view/TickTimer.h"
#include "view/TopUiView.h"
#include "view/menuView/XxdPanel.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/xxd/XxdAnswerVO.h"
#include "vo/xxd/XxdQiPaoVO.h"
#include "vo/xxd/XxdQuestionVO.h"
#include "vo/xxd/XxdRankVO.h"
#include "vo/xxd/XxdUsedTimeVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Both the scripted routes and the request counts go through this prefix, so "study" means
// "/museum/app/study" on either side and a count cannot miss for a differing path.
QString studyPath(const QString &path)
{
    return QStringLiteral("/museum/app/") + path;
}

constexpr QSizeF kBubble{623, 1146};

// A ring of n bubble-sized children, laid out.
struct Ring
{
    Carousel ring{QSizeF(XxdPanel::RING_WIDTH, XxdPanel::RING_HEIGHT)};
    // The ring is handed raw pointers while ownership stays here. Holding each object by pointer
    // also keeps its address fixed when the vector grows.
    std::vector<std::unique_ptr<QObject>> children;
    explicit Ring(int n)
    {
        for (int i = 0; i < n; ++i) {
            children.push_back(std::make_unique<QObject>());
            ring.addChild(children.back().get(), kBubble, QRectF(0, 0, 623, 300));
        }
        // Commits the whole batch now. Without it the layout would wait for the event loop, as
        // `fadeReference()` shows, and slots read right after construction would not be placed
        // yet.
        ring.flush();
    }
};

// Builds one question as the server sends it. Option ids derive from the question's id, so
// question 101 has options 1011 ("A") and 1012 ("B"); `real` has to be one of those letters for an
// answer to count as right.
QJsonObject question(int id, const QString &real, int finished)
{
    return {{"id", id}, {"sort", id}, {"question", QStringLiteral("问题%1").arg(id)}, {"realanswer", real},
            {"isFinished", finished},
            {"answers", QJsonArray{QJsonObject{{"id", id * 10 + 1}, {"name", "甲"}, {"number", "A"}},
                                   QJsonObject{{"id", id * 10 + 2}, {"name", "乙"}, {"number", "B"}}}}};
}

// Ids start at 101, so the question at index i has id 101 + i. The finished ones form a prefix:
// `questions(3, 1)` gives 101 finished and 102 and 103 open. "A" is the right answer throughout.
QJsonArray questions(int count, int finishedUpTo = 0)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(question(100 + i, "A", i <= finishedUpTo ? 1 : 0));
    return list;
}

// Ids start at 1 while bubbles are indexed from 0, so the bubble at index 1 holds sheet 2. That is
// why the scripted routes are under "study/2".
QJsonArray sheets(int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(QJsonObject{{"id", i}, {"name", QStringLiteral("学习单%1").arg(i)}});
    return list;
}

} // namespace

// The ring's maths and the study-sheet panel on their C++ classes, the
// requests against a scripted server.
class XxdTest : public QObject
{
    Q_OBJECT
private:
    FakeAppServer m_public;
    // Made afresh in `init()` and deleted in `cleanup()`. `settled()` waits on this controller, so
    // it works only between those two.
    GlobalController *m_controller = nullptr;
    // Read when a questions request arrives, not when the route is registered, so a test can
    // change it and ask again to get a different sheet.
    QJsonArray m_questions;
    // Kept as a JSON value because the code may arrive as a number or as text; `submission_data()`
    // uses both forms.
    QJsonValue m_submitCode = 1;

    // Returns false instead of failing by itself, so a caller has to wrap it in `QVERIFY` to
    // notice that requests are still pending.
    bool settled() const { return zvtest::waitForRequestsIdle(m_controller); }
    int count(const QString &path) const { return static_cast<int>(m_public.requestsTo(studyPath(path)).size()); }

    // Uid 12 is what the submission test expects as `userId`, and it is also one of the two users
    // in the scripted ranking.
    static void logIn()
    {
        auto user = zv::makeRecord<UserVO>();
        user->setUid(12);
        IM::self()->setUserVO(user);
    }

    void script()
    {
        m_public.on("GET", studyPath("study"), FakeAppServer::ok(QJsonObject{{"data", sheets(3)}}));
        m_public.on("GET", studyPath("study/2/questions"), [this](const FakeAppServer::Request &) {
            return FakeAppServer::ok(QJsonObject{{"questions", m_questions}});
        });
        // Question 101 brings 4 seconds and 10 points, the starting sums of an opened sheet. Id
        // 999 belongs to no question: if it were counted, the time would be 54 instead of 4.
        m_public.on("GET", studyPath("study/2/usedTimeList"), FakeAppServer::ok(QJsonArray{
            QJsonObject{{"id", 101}, {"usedTime", 4}, {"score", 10}},
            QJsonObject{{"id", 999}, {"usedTime", 50}, {"score", 10}}}));
        m_public.on("GET", studyPath("study/2/finished"), FakeAppServer::ok());
        // The first row claims rank 9 and the second has none. `rankings()` expects places 1 and
        // 2, which shows that the order of the reply decides and the sent rank does not.
        m_public.on("GET", studyPath("study/rankingList"), FakeAppServer::ok(QJsonObject{{"data", QJsonArray{
            QJsonObject{{"uid", 5}, {"userName", "甲"}, {"score", 30}, {"ranking", 9}},
            QJsonObject{{"uid", 12}, {"userName", "乙"}, {"score", 20}}}}}));
        // The range covers the largest sheet used here, 12 questions with ids 101 to 112.
        for (int id = 101; id <= 112; ++id)
            m_public.on("POST", studyPath(QStringLiteral("study/questions/%1/submit").arg(id)),
                        [this](const FakeAppServer::Request &) {
                            // The body is written out raw so that the test controls `code` itself;
                            // it is read from `m_submitCode` at the time of the request.
                            return FakeAppServer::raw(QJsonDocument(QJsonObject{{"code", m_submitCode}, {"msg", "已答过"}})
                                                          .toJson(QJsonDocument::Compact));
                        });
    }

    // A panel with its ring filled, the second sheet opened with n questions.
    std::unique_ptr<XxdPanel> openSheet(int n, int finishedUpTo = 0)
    {
        // Has to be set before the sheet is opened, because opening it sends the request that
        // reads this list.
        m_questions = questions(n, finishedUpTo);
        auto panel = std::make_unique<XxdPanel>();
        // The test macros return without a value when they fail, which a function returning a
        // pointer does not allow, hence the lambda. A failed check leaves just the lambda; the
        // panel is still returned and the failure is recorded.
        [&] {
            QVERIFY(settled());
            QCOMPARE(panel->bubbles().size(), 3);
            panel->carousel()->flush();
            // Opening takes two taps, since a bubble at the side is only brought to the front by
            // the first. Here the first tap falls outside the open area and selects bubble 1, and
            // the second, inside it, opens sheet 2.
            panel->carousel()->tapChild(1, false);
            panel->carousel()->flush();
            panel->carousel()->tapChild(1, true);
            QVERIFY(settled());
            QVERIFY(panel->allShown());
        }();
        return panel;
    }

    static std::shared_ptr<XxdQuestionVO> questionAt(int i)
    {
        return IM::self()->xxdQuestionsArr()->itemAt<XxdQuestionVO>(i);
    }

    // Dispatches the submission directly, past the option buttons and their handling of repeated
    // taps. It reads the selected question and the time from the shared state, so a piece must
    // have been tapped first.
    void submit(XxdPanel &panel, const QString &number)
    {
        Q_UNUSED(panel);
        XxdSubmitAnswerEvent request(XxdSubmitAnswerEvent::XXD_SUBMIT_ANSWER_EVENT, number);
        request.dispatch();
        QVERIFY(settled());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_public.listen(zvtest::publicAddress()));
        // Has to come before a panel starts its timer, so that the timer it gets is one that
        // `ManualTickTimer::advance()` can move. The tests then count seconds without waiting for
        // them.
        ManualTickTimer::install();
    }
    void init()
    {
        // State goes back to its start before the new controller exists, and the server is cleared
        // before it is scripted again. Request counts such as "one sheet list" therefore cover the
        // current test alone.
        zvtest::resetApp();
        m_public.clear();
        m_submitCode = 1;
        script();
        m_controller = new GlobalController(this);
    }
    void cleanup()
    {
        // Requests still under way belong to the controller, so they are waited for before it is
        // deleted. This also covers tests that end right after an action that sends something.
        QVERIFY(settled());
        delete m_controller;
        m_controller = nullptr;
    }

    // --- The ring ---------------------------------------------------------

    void layout_data()
    {
        // The rows fit a circle seen from slightly above, with a = 360° * i / n: x = 228.5 - 685.5
        // * sin a, y = 286.5 + 34.275 * cos a, and a scale running linearly in cos a from 1 in
        // front to 0.0207 at the back. For n = 5 and i = 1, a is 72°, so x = 228.5 - 651.949 =
        // -423.449 and y = 286.5 + 10.592 = 297.092.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("i");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("opacity");
        const struct { int n, i; double x, y, scale, opacity; } rows[] = {
            {1, 0, 228.500, 320.775, 1.0000, 1.0000},
            {2, 0, 228.500, 320.775, 1.0000, 1.0000},
            {2, 1, 228.500, 252.225, 0.0207, 0.0000},
            {5, 0, 228.500, 320.775, 1.0000, 1.0000},
            {5, 1, -423.449, 297.092, 0.6617, 0.4326},
            {5, 2, -174.427, 258.771, 0.1142, 0.0000},
            {5, 3, 631.427, 258.771, 0.1142, 0.0000},
            {5, 4, 880.449, 297.092, 0.6617, 0.4326},
            {8, 0, 228.500, 320.775, 1.0000, 1.0000},
            {8, 1, -256.222, 310.736, 0.8566, 0.5975},
            {8, 2, -457.000, 286.500, 0.5104, 0.3500},
            {8, 3, -256.222, 262.264, 0.1641, 0.1025},
            {8, 4, 228.500, 252.225, 0.0207, 0.0000},
            {8, 5, 713.222, 262.264, 0.1641, 0.1025},
            {8, 6, 914.000, 286.500, 0.5104, 0.3500},
            {8, 7, 713.222, 310.736, 0.8566, 0.5975},
        };
        // Opacity in the rows is relative to the farthest child, whose cosine is m: 0.7 * (cos a -
        // m) / (1 - m), with the front child set to 1 instead of 0.7. For n = 5, m is -0.809, so
        // child 1 gets 0.7 * 1.118 / 1.809 = 0.4326 and children 2 and 3 get 0.
        for (const auto &r : rows)
            QTest::addRow("n%d-child%d", r.n, r.i) << r.n << r.i << r.x << r.y << r.scale << r.opacity;
    }
    void layout()
    {
        QFETCH(int, n);
        QFETCH(int, i);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, scale);
        QFETCH(double, opacity);
        Ring r(n);
        const CarouselSlot *slot = r.ring.slotAt(i);
        // The tolerances follow the rows' precision: positions are written to three decimals and
        // ratios to four, so rounding stays below the limits.
        QVERIFY2(std::abs(slot->x() - x) < 1e-3, qPrintable(QString::number(slot->x())));
        QVERIFY2(std::abs(slot->y() - y) < 1e-3, qPrintable(QString::number(slot->y())));
        QVERIFY2(std::abs(slot->scale() - scale) < 1e-4, qPrintable(QString::number(slot->scale())));
        QVERIFY2(std::abs(slot->opacity() - opacity) < 1e-4, qPrintable(QString::number(slot->opacity())));
    }

    // Nearer children are drawn over those behind; the front one on top.
    void depthOrder()
    {
        Ring r(5);
        // The front child of n gets n - 1, here 4. Children 1 and 4 are equally deep, as are 2 and
        // 3, so no order is asserted within a pair.
        QCOMPARE(r.ring.slotAt(0)->z(), 4);
        QVERIFY(r.ring.slotAt(1)->z() > r.ring.slotAt(2)->z());
        QVERIFY(r.ring.slotAt(4)->z() > r.ring.slotAt(3)->z());
    }

    // Every scale stays above 0 on a ring of 1 to 12 bubbles, at rest and
    // half-way between two places.
    void scaleBound()
    {
        for (int n = 1; n <= 12; ++n) {
            Ring r(n);
            // The positions are at rest, half-way between two places, and a quarter step past the
            // opposite side, such as 2.75 for five children. A child straight at the back has a
            // scale of just 0.0207, so a small change to the perspective could turn it negative.
            for (double p : {0.0, 0.5, n / 2.0 + 0.25}) {
                r.ring.setCurrentPosition(p);
                for (const CarouselSlot *slot : r.ring.slotList())
                    QVERIFY2(slot->scale() > 0, qPrintable(QStringLiteral("n %1 at %2: %3").arg(n).arg(p).arg(slot->scale())));
            }
        }
    }

    // The fade reference waits for the batch: children added one by one in
    // one turn still fade as a ring of all of them, and children added later
    // take the new count.
    void fadeReference()
    {
        // Built without the `Ring` helper, whose flush would commit the batch by hand; here the
        // event loop has to do it.
        Carousel ring(QSizeF(XxdPanel::RING_WIDTH, XxdPanel::RING_HEIGHT));
        QObject a, b, c, d, e;
        for (QObject *child : {&a, &b, &c})
            ring.addChild(child, kBubble);
        QCoreApplication::processEvents();
        // With three children, child 1 stands at 120° and is among the farthest, so it fades to 0.
        // Against a reference for two children it would show 0.7 * 0.5 / 2 = 0.175.
        QCOMPARE(ring.slotAt(1)->opacity(), 0.0);
        ring.addChild(&d, kBubble);
        ring.addChild(&e, kBubble);
        QCoreApplication::processEvents();
        QCOMPARE(ring.slotAt(2)->opacity(), 0.0);
        // The limit tells the new reference from the old one. For five children, child 1 has
        // 0.4326; measured against the farthest of three it would have 0.7 * 0.809 / 1.5 = 0.378
        // and fail.
        QVERIFY(ring.slotAt(1)->opacity() > 0.4);
    }

    void commit_data()
    {
        // A turn takes the shorter way at 400 ms a place, and a tie keeps to the target inside the
        // ring. From 0 to 4 of 5 is four places forward or one back, so the target is -1 after 400
        // ms; from 3 to 1 of 4 is two either way, so it is 1 and not 5. `completes` is true just
        // where the target equals the selected index: the rows ending at -1, -2 or 8 give no
        // completion signal.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("select");
        QTest::addColumn<double>("target");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("completes");
        QTest::newRow("5: 0 to 4 past index 0") << 5 << 0 << 4 << -1.0 << 400 << false;
        QTest::newRow("5: 0 to 2 forward") << 5 << 0 << 2 << 2.0 << 800 << true;
        QTest::newRow("5: 0 to 3 backward") << 5 << 0 << 3 << -2.0 << 800 << false;
        QTest::newRow("4: 0 to 2, half the ring") << 4 << 0 << 2 << 2.0 << 800 << true;
        QTest::newRow("4: 3 to 1, half the ring") << 4 << 3 << 1 << 1.0 << 800 << true;
        QTest::newRow("8: 7 to 0 past index 0") << 8 << 7 << 0 << 8.0 << 400 << false;
        QTest::newRow("8: 2 to 6, half the ring") << 8 << 2 << 6 << 6.0 << 1600 << true;
    }
    void commit()
    {
        QFETCH(int, n);
        QFETCH(int, from);
        QFETCH(int, select);
        QFETCH(double, target);
        QFETCH(int, ms);
        QFETCH(bool, completes);
        ManualAnimationDriver driver;
        Ring r(n);
        r.ring.setSelectedIndex(from);
        r.ring.flush();
        // Longer than any of the starting turns, so the ring is at rest before the measured turn
        // begins.
        driver.run(4000);
        // The shorter way may end past index 0, at from - n.
        QCOMPARE(std::fmod(r.ring.currentPosition() + n, n), double(from));
        // Created after the starting turn, whose own completion would otherwise be counted.
        QSignalSpy complete(&r.ring, &Carousel::animationComplete);
        r.ring.setSelectedIndex(select);
        r.ring.flush();
        QCOMPARE(r.ring.rotationTarget(), target);
        QCOMPARE(r.ring.rotationDuration(), ms);
        QVERIFY(r.ring.rotating());
        // Brackets the end of the turn by two frames on either side: not there yet before, exactly
        // there after. A duration that is off by more than that fails, while the rounding to whole
        // frames does not matter.
        driver.run(ms - 2 * ManualAnimationDriver::FRAME_MS);
        QVERIFY(r.ring.currentPosition() != target);
        driver.run(4 * ManualAnimationDriver::FRAME_MS);
        QCOMPARE(r.ring.currentPosition(), target);
        QVERIFY(!r.ring.rotating());
        QCOMPARE(complete.count() > 0, completes);
        // The front child is the selected one, past index 0 or not.
        QCOMPARE(r.ring.slotAt(select)->scale(), 1.0);
    }

    // After a turn that ended past index 0, the next commit first brings the
    // position back into [0, n).
    void commitNormalises()
    {
        ManualAnimationDriver driver;
        Ring r(5);
        r.ring.setSelectedIndex(4);
        r.ring.flush();
        driver.run(1000);
        QCOMPARE(r.ring.currentPosition(), -1.0);
        QSignalSpy positions(&r.ring, &Carousel::currentPositionChanged);
        r.ring.setSelectedIndex(3);
        r.ring.flush();
        // No frame is run after the flush, so this change comes from the commit itself: -1 becomes
        // 4. Index 3 is then one place away at target 3; counted from -1, the same turn would have
        // ended at -2.
        QVERIFY(positions.count() >= 1);
        QCOMPARE(r.ring.rotationTarget(), 3.0);
        QCOMPARE(r.ring.rotationDuration(), 400);
    }

    void drag_data()
    {
        // A drag has to exceed 20 px, and it steps one place: right adds 1, left takes 1, modulo
        // n. With three children, left from 0 gives (0 - 1 + 3) % 3 = 2 and right from 2 gives 3 %
        // 3 = 0.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("selected");
        QTest::addColumn<double>("dx");
        QTest::addColumn<int>("expected");
        QTest::newRow("20 px does nothing") << 3 << 0 << 20.0 << 0;
        QTest::newRow("21 px right") << 3 << 0 << 21.0 << 1;
        QTest::newRow("21 px left wraps to the end") << 3 << 0 << -21.0 << 2;
        QTest::newRow("right from the end wraps to 0") << 3 << 2 << 25.0 << 0;
        QTest::newRow("one child: the step stays at 0") << 1 << 0 << 40.0 << 0;
    }
    void drag()
    {
        QFETCH(int, n);
        QFETCH(int, selected);
        QFETCH(double, dx);
        QFETCH(int, expected);
        ManualAnimationDriver driver;
        Ring r(n);
        r.ring.setSelectedIndex(selected);
        r.ring.flush();
        driver.run(2000);
        r.ring.press(500);
        r.ring.move(500 + dx);
        QCOMPARE(r.ring.selectedIndex(), expected);
        // The child brought to the front is the selected child.
        const bool stepped = std::abs(dx) > Carousel::DRAG_STEP;
        // Selecting by index leaves the selected child null, so a drag that is too short still
        // finds null here. With one child, the index stays at 0 but the step still sets the child.
        QCOMPARE(r.ring.selectedChild(), stepped ? r.children[expected].get() : nullptr);
    }

    // Moves during a rotation are ignored and keep the reference x; a
    // release ends the drag.
    void dragDuringRotation()
    {
        ManualAnimationDriver driver;
        Ring r(5);
        // The step at 125 makes 125 the new reference. The move to 160 falls in the turn and
        // changes nothing, so after the turn 140 is 15 px away and too little, while 147 is 22 px
        // away and steps. Had 160 become the reference, 147 would be 13 px to the left and do
        // nothing.
        r.ring.press(100);
        r.ring.move(125);
        QCOMPARE(r.ring.selectedIndex(), 1);
        r.ring.flush();
        QVERIFY(r.ring.isPlaying());
        r.ring.move(160);
        QCOMPARE(r.ring.selectedIndex(), 1);
        driver.run(1000);
        r.ring.move(140);
        QCOMPARE(r.ring.selectedIndex(), 1);
        r.ring.move(147);
        QCOMPARE(r.ring.selectedIndex(), 2);
        r.ring.release();
        r.ring.flush();
        driver.run(1000);
        // Far beyond the threshold, but the drag was released, so there is no reference to measure
        // from.
        r.ring.move(300);
        QCOMPARE(r.ring.selectedIndex(), 2);
    }

    // A ring without children: nothing to commit, drag or tap.
    void emptyRing()
    {
        Carousel ring(QSizeF(1080, 1719));
        ring.setSelectedIndex(3);
        ring.flush();
        QVERIFY(!ring.isPlaying());
        ring.press(0);
        ring.move(100);
        ring.tapAt(540, 800);
        ring.tapChild(0, true);
        // The index is kept as given, though no child matches it, and the drag leaves it alone:
        // there is no count to wrap it by.
        QCOMPARE(ring.selectedIndex(), 3);
        QCOMPARE(ring.currentPosition(), 0.0);
    }

    // A tap runs the child's handler first, with the old selection, then
    // the ring selects the child; a tap that ends a drag selects nothing.
    void taps()
    {
        Carousel ring(QSizeF(1080, 1719));
        QObject a, b;
        QList<QObject *> selectedWhenTapped;
        QList<bool> inOpen;
        // The open area is given in the child's own coordinates, from y 800 to 1000. The front
        // child has scale 1, so a tap 900 below its top falls inside and one 100 below falls
        // outside.
        for (QObject *child : {&a, &b})
            ring.addChild(child, kBubble, QRectF(0, 800, 623, 200), [&](bool open) {
                selectedWhenTapped << ring.selectedChild();
                inOpen << open;
            });
        ring.setSelectedChild(&a);
        ring.flush();
        const CarouselSlot *front = ring.slotAt(0);
        ring.tapAt(front->x() + 300, front->y() + 900);
        ring.tapAt(front->x() + 300, front->y() + 100);
        QCOMPARE(inOpen, (QList<bool>{true, false}));
        // Child 1 stands at the back, behind child 0, and only shows above it.
        const CarouselSlot *back = ring.slotAt(1);
        // At scale 0.0207 the back child is about 13 by 24 px, so the tap has to be within a few
        // pixels of its corner. It stands some 68 px higher than the front child, which is why the
        // front one does not cover it.
        ring.tapAt(back->x() + 2, back->y() + 2);
        QCOMPARE(selectedWhenTapped, (QList<QObject *>{&a, &a, &a}));
        QCOMPARE(ring.selectedChild(), &b);
        QCOMPARE(ring.selectedIndex(), 1);
        // The tap arrives after the release, so the ring has to remember that this press became a
        // drag. The handler's call count staying at 3 shows that it does.
        ring.press(0);
        ring.move(30);
        ring.release();
        ring.tapAt(front->x() + 300, front->y() + 900);
        QCOMPARE(inOpen.size(), 3);
    }

    // --- The panel ------------------------------------------------------------

    // The first list fills the ring, its first bubble selected without a
    // turn; a later list only updates the records by id.
    void ringFill()
    {
        XxdPanel panel;
        QVERIFY(settled());
        QCOMPARE(count("study"), 1);
        QVERIFY(!m_public.requestsTo(studyPath("study")).first().has("userId"));
        QCOMPARE(panel.bubbles().size(), 3);
        QCOMPARE(panel.carousel()->selectedChild(), panel.bubbles().first());
        QCOMPARE(panel.carousel()->currentPosition(), 0.0);
        auto sheet = zv::makeRecord<XxdQiPaoVO>();
        sheet->setId(2);
        auto stranger = zv::makeRecord<XxdQiPaoVO>();
        stranger->setId(77);
        const auto first = panel.bubbles()[0]->qvo();
        // The unknown sheet comes first, so matching by position would put it into bubble 0. By
        // id, 77 matches no bubble and adds none, and sheet 2 goes to bubble 1 while bubble 0
        // keeps its record.
        IM::self()->setXxdStudyArr(RecordList::of(std::vector{stranger, sheet}));
        BusEvent ok(GlobalController::XXD_GET_STUDY_LIST_OK);
        ok.dispatch();
        QCOMPARE(panel.bubbles().size(), 3);
        QCOMPARE(panel.bubbles()[1]->qvo(), sheet);
        QCOMPARE(panel.bubbles()[0]->qvo(), first);
    }

    // Pieces at their places and pictures; a sheet of 6 leaves 7 to 10 empty
    // after a sheet of 10 was open.
    void pieces()
    {
        logIn();
        auto panel = openSheet(10);
        const auto p = panel->pieces();
        QCOMPARE(p.size(), 10);
        QCOMPARE(p[0]->x(), 291.0);
        QCOMPARE(p[0]->y(), 166.15);
        QCOMPARE(p[9]->x(), 357.0);
        QCOMPARE(p[9]->y(), 1126.3);
        QVERIFY(p[0]->img().endsWith("xxdPinTu_0.svg"));
        QVERIFY(p[1]->img().endsWith("xxdPinTu_1.svg"));
        QVERIFY(p[9]->pVO());
        m_questions = questions(6);
        // Asks again for the sheet that is still selected, without going through the ring; the
        // reply now carries six questions.
        BusEvent again(GlobalController::XXD_GET_QUESTIONS_LIST);
        again.dispatch();
        QVERIFY(settled());
        QVERIFY(p[5]->pVO());
        QVERIFY(!p[6]->pVO());
        // Counts changes of the selected question: a tap on an emptied piece must not select one
        // or start the clock for it.
        QSignalSpy begins(IM::self(), &IM::xxdCurSelQuestionVOChanged);
        p[6]->tap();
        QCOMPARE(begins.count(), 0);
        p[5]->tap();
        QCOMPARE(IM::self()->xxdCurSelQuestionIndex(), 5);
        QCOMPARE(IM::self()->xxdCurSelQuestionVO(), questionAt(5));
    }

    // The timer: a begin resets the count and keeps the tick phase of a
    // running timer; an end stops it and keeps the count; the back step does
    // not stop it.
    void timer()
    {
        logIn();
        auto panel = openSheet(3);
        BusEvent end(GlobalController::XXD_TIME_END);
        end.dispatch(); // before any begin: nothing
        QVERIFY(!panel->timer());
        panel->pieces()[0]->tap();
        // The cast holds because `initTestCase()` installed the manual timers. The timer does not
        // exist until the first begin, which is why the early end event above finds none.
        auto *t = static_cast<ManualTickTimer *>(panel->timer());
        QVERIFY(t && t->isActive());
        // Ticks fall at 1000 and 2000 ms, so the count is 2. The second begin sets it to 0 without
        // restarting the timer, and the next tick still comes at 3000 ms, just 500 ms later; a
        // restart would have moved it to 3500.
        ManualTickTimer::advance(2500);
        QCOMPARE(IM::self()->xxdTimeCount(), 2);
        panel->pieces()[1]->tap();
        QCOMPARE(IM::self()->xxdTimeCount(), 0);
        QCOMPARE(t->starts, 1);
        ManualTickTimer::advance(500); // the tick due at 3000 ms
        QCOMPARE(IM::self()->xxdTimeCount(), 1);
        QVERIFY(panel->stepBack());
        QVERIFY(t->isActive());
        ManualTickTimer::advance(1000);
        QCOMPARE(IM::self()->xxdTimeCount(), 2);
        end.dispatch();
        ManualTickTimer::advance(5000);
        QCOMPARE(IM::self()->xxdTimeCount(), 2);
        panel.reset();
        // Deleting the panel has to delete its timer as well, or it would go on counting into the
        // next test.
        QCOMPARE(ManualTickTimer::made.size(), 0);
    }

    // The menu host drops the panel: its running timer counts no more, even
    // before the panel is deleted.
    void timerOfADroppedPanel()
    {
        logIn();
        TopUiView top;
        IM::self()->setCurMenuName(IM::Menu_xxd);
        IM::self()->setCurMenuLev(2);
        QVERIFY(settled());
        // No sheet or question is selected here; the begin event alone starts the clock of the
        // open panel.
        BusEvent begin(GlobalController::XXD_TIME_BEGIN);
        begin.dispatch();
        ManualTickTimer::advance(1000);
        QCOMPARE(IM::self()->xxdTimeCount(), 1);
        IM::self()->setCurMenuName(IM::Menu_cgls);
        ManualTickTimer::advance(3000);
        QCOMPARE(IM::self()->xxdTimeCount(), 1);
        QVERIFY(settled());
    }

    // The used-time list is matched by id; the sums start at 0 when it is sent.
    void usedTimes()
    {
        logIn();
        // A leftover from an earlier sheet. If the sums were not reset when the list is requested,
        // the score would end at 80 instead of 10.
        IM::self()->setXxdCurQuestionsScore(70);
        auto panel = openSheet(3);
        const auto list = IM::self()->xxdCurQuestionsUsedTimeList();
        // The list follows the questions, not the reply: three entries, with 101 taking its 4
        // seconds and 102 and 103, absent from the reply, starting at 0.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemAt<XxdUsedTimeVO>(0)->usedTime(), 4);
        QCOMPARE(list->itemAt<XxdUsedTimeVO>(1)->id(), 102);
        QCOMPARE(list->itemAt<XxdUsedTimeVO>(1)->usedTime(), 0);
        QCOMPARE(IM::self()->xxdCurQuestionsScore(), 10);
        QCOMPARE(IM::self()->xxdCurQuestionsUsedTime(), 4);
        QCOMPARE(panel->timeCells().size(), 3);
    }

    void submission_data()
    {
        // Codes 1 and -2 both count as accepted, as numbers or as text; others are refused. The
        // code does not say whether the answer was right: that comes from comparing it with the
        // question's own right answer.
        QTest::addColumn<QJsonValue>("code");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("right");
        QTest::newRow("code 1, right") << QJsonValue(1) << "A" << true << true;
        QTest::newRow("code -2, right") << QJsonValue(-2) << "A" << true << true;
        QTest::newRow("text -2, wrong") << QJsonValue("-2") << "B" << true << false;
        QTest::newRow("text 1, wrong") << QJsonValue("1") << "B" << true << false;
        QTest::newRow("code 0") << QJsonValue(0) << "A" << false << false;
        QTest::newRow("code 2") << QJsonValue(2) << "A" << false << false;
    }
    void submission()
    {
        QFETCH(QJsonValue, code);
        QFETCH(QString, answer);
        QFETCH(bool, success);
        QFETCH(bool, right);
        logIn();
        auto panel = openSheet(3);
        m_submitCode = code;
        AlertRecorder alerts;
        panel->pieces()[1]->tap();
        // Three ticks, which is the `usedTime` that the request has to carry.
        ManualTickTimer::advance(3000);
        QStringList seen;
        // Both listeners write to one list, so it shows the order too: the clock ends before the
        // answer is announced.
        EventBus::instance().listen(GlobalController::XXD_TIME_END, this, [&](BusEvent &e) { seen << e.type; });
        EventBus::instance().listen(XxdSubmitAnswerEvent::XXD_SUBMIT_ANSWER_OVER_EVENT, this,
                                    [&](BusEvent &e) { seen << e.type + ":" + static_cast<XxdSubmitAnswerEvent &>(e).answer; });
        submit(*panel, answer);
        const auto request = m_public.requestsTo(studyPath("study/questions/102/submit"));
        QCOMPARE(request.size(), 1);
        QCOMPARE(request[0].method, QStringLiteral("POST"));
        QCOMPARE(request[0].form.value(0).first, QStringLiteral("answer"));
        QCOMPARE(request[0].var("answer"), answer);
        QCOMPARE(request[0].var("userId"), QStringLiteral("12"));
        QCOMPARE(request[0].var("usedTime"), QStringLiteral("3"));
        QVERIFY(!panel->timer()->isActive());
        const auto entry = IM::self()->xxdCurQuestionsUsedTimeList()->itemAt<XxdUsedTimeVO>(1);
        if (!success) {
            // A refused submission stops the clock and shows the server's message, but changes
            // nothing else: the count stays at 3, the sum at 4 and the question open.
            QCOMPARE(seen, QStringList{GlobalController::XXD_TIME_END});
            QCOMPARE(alerts.texts(), QStringList{"已答过"});
            QCOMPARE(IM::self()->xxdTimeCount(), 3);
            QCOMPARE(questionAt(1)->isFinished(), 0);
            QCOMPARE(IM::self()->xxdCurQuestionsUsedTime(), 4);
            QVERIFY(!panel->answerShown());
            return;
        }
        QCOMPARE(seen, (QStringList{GlobalController::XXD_TIME_END,
                                    XxdSubmitAnswerEvent::XXD_SUBMIT_ANSWER_OVER_EVENT + ":" + answer}));
        QCOMPARE(alerts.count(), 0);
        QCOMPARE(IM::self()->xxdTimeCount(), 0);
        // The sheet started with 4 seconds and 10 points from question 101. This answer adds its 3
        // seconds whether right or wrong, and 10 points only if right.
        QCOMPARE(IM::self()->xxdCurQuestionsUsedTime(), 4 + 3);
        QCOMPARE(IM::self()->xxdCurQuestionsScore(), right ? 20 : 10);
        QCOMPARE(IM::self()->xxdCurSelQuestionRealAnswer(), QStringLiteral("A"));
        QCOMPARE(entry->usedTime(), 3);
        QCOMPARE(entry->score(), right ? 10 : 0);
        QCOMPARE(questionAt(1)->isFinished(), 1);
        QVERIFY(panel->answerShown());
        QCOMPARE(panel->okShown(), right);
        QCOMPARE(panel->failShown(), !right);
        QCOMPARE(panel->answerAlertBtn_lab(), XxdPanel::NEXT);
    }

    // An option pressed again while its submission is under way sends
    // nothing more; once it is answered, a new one goes out.
    void doubleTap()
    {
        logIn();
        auto panel = openSheet(3);
        panel->pieces()[0]->tap();
        QCOMPARE(panel->options().size(), 2);
        // The first tap is the wrong option and goes out with a time of 0, so the sums stay at 4
        // and 10. A different option is held back too while that request runs, not just the same
        // one.
        panel->options()[1]->tap();
        panel->options()[1]->tap();
        panel->options()[0]->tap();
        QVERIFY(settled());
        QCOMPARE(count("study/questions/101/submit"), 1);
        QCOMPARE(IM::self()->xxdCurQuestionsUsedTime(), 4);
        QCOMPARE(IM::self()->xxdCurQuestionsScore(), 10);
        panel->options()[0]->tap();
        QVERIFY(settled());
        QCOMPARE(count("study/questions/101/submit"), 2);
    }

    // The notice's captions: "下一题" while a question is open, "完成测试"
    // after the last one, right or wrong; the wrong text with its break.
    void notice()
    {
        logIn();
        // Question 101 is already finished and 102 is open, so answering 102 closes the last one
        // and brings the final caption.
        auto panel = openSheet(2, 1);
        panel->pieces()[1]->tap();
        panel->options()[1]->tap();
        QVERIFY(settled());
        QVERIFY(panel->failShown());
        QVERIFY(!panel->okShown());
        QCOMPARE(panel->fail_lab(), QStringLiteral("选择错误，\n请继续努力哦！"));
        QCOMPARE(panel->answerAlertBtn_lab(), QStringLiteral("完成测试"));
        QCOMPARE(IM::self()->xxdCurQuestionsScore(), 10);
        // The right option is marked even though the other one was pressed.
        QVERIFY(panel->options()[0]->realShown());
        QVERIFY(!panel->options()[1]->realShown());
        // Under the final caption the button closes the sheet: it reports the finish and fetches
        // the used times a second time, the first having been on opening. The sheet list is not
        // fetched again.
        panel->answerAlertBtnHandler();
        QVERIFY(!panel->answerShown());
        QVERIFY(settled());
        QCOMPARE(count("study/2/finished"), 1);
        QVERIFY(!IM::self()->xxdCurSelQuestionVO());
        QVERIFY(panel->rankImgShown());
        QCOMPARE(count("study/2/usedTimeList"), 2);
        QCOMPARE(count("study"), 1);
    }

    void nextQuestion_data()
    {
        // `open` and `current` are indexes from 0. The search starts after `current` and wraps:
        // with 2 open and 7 current it passes 8 and 9 and ends at 2. It runs over the questions,
        // not the ten pieces, so index 11 can be reached.
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("open");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        QTest::newRow("the next open one") << 10 << QList<int>{2, 8, 9} << 7 << 8;
        QTest::newRow("wraps to the first open one") << 10 << QList<int>{2} << 7 << 2;
        QTest::newRow("from the last index") << 10 << QList<int>{2, 5} << 9 << 2;
        QTest::newRow("beyond the tenth piece") << 12 << QList<int>{11} << 9 << 11;
        QTest::newRow("none open: stays") << 4 << QList<int>{} << 1 << 1;
    }
    void nextQuestion()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, open);
        QFETCH(int, current);
        QFETCH(int, expected);
        logIn();
        // Opens the sheet with all questions finished, then reopens the listed ones, which allows
        // gaps that `finishedUpTo` cannot express.
        auto panel = openSheet(n, n);
        for (int i : open)
            questionAt(i)->setIsFinished(0);
        // The selection is set directly, since tapping a piece would itself send a begin event.
        // The caption matters too, as it decides whether the button moves on or finishes the
        // sheet.
        IM::self()->setXxdCurSelQuestionVO(questionAt(current));
        IM::self()->setXxdCurSelQuestionIndex(current);
        IM::self()->setXxdCurSelQuestionRealAnswer("A");
        panel->setAnswerAlertBtn_lab(XxdPanel::NEXT);
        int begins = 0;
        EventBus::instance().listen(GlobalController::XXD_TIME_BEGIN, this, [&](BusEvent &) { ++begins; });
        panel->answerAlertBtnHandler();
        QCOMPARE(IM::self()->xxdCurSelQuestionIndex(), expected);
        QCOMPARE(IM::self()->xxdCurSelQuestionVO(), questionAt(expected));
        QVERIFY(IM::self()->xxdCurSelQuestionRealAnswer().isNull());
        // Exactly one begin, also when no question is open and the selection stays where it was.
        QCOMPARE(begins, 1);
    }

    // Rankings: rank_img asks for the overall one; the tabs for each kind,
    // the sheet's with its id and neither with userId; places in reply order.
    void rankings()
    {
        logIn();
        auto panel = openSheet(1, 1);
        panel->showRank();
        QVERIFY(panel->rankShown());
        QVERIFY(settled());
        // Kind 1 is the ranking of the selected sheet, whose id is 2; the overall one before it is
        // sent without an id.
        panel->seeRank(1);
        QVERIFY(settled());
        const auto requests = m_public.requestsTo(studyPath("study/rankingList"));
        QCOMPARE(requests.size(), 2);
        QVERIFY(!requests[0].has("id"));
        QCOMPARE(requests[1].var("id"), QStringLiteral("2"));
        for (const auto &r : requests)
            QVERIFY(!r.has("userId"));
        QCOMPARE(IM::self()->xxdSeeRankType(), 1);
        QCOMPARE(panel->rankRows().size(), 2);
        QCOMPARE(panel->rankRows()[0]->recordObject()->ranking(), 1);
        QCOMPARE(panel->rankRows()[1]->recordObject()->ranking(), 2);
    }

    // The review: the first question with its right answer, no begin, no
    // submission; a time cell switches the question; the back step returns
    // to the ranking view.
    void review()
    {
        logIn();
        auto panel = openSheet(3, 3);
        panel->showRank();
        QVERIFY(settled());
        int begins = 0;
        EventBus::instance().listen(GlobalController::XXD_TIME_BEGIN, this, [&](BusEvent &) { ++begins; });
        const auto cells = panel->timeCells();
        // The time cells are visible on a finished sheet as well, so a tap counts only once the
        // review is on.
        cells[2]->tap(); // outside the review: nothing
        QVERIFY(!IM::self()->xxdCurSelQuestionVO());
        panel->seeAnswer();
        QVERIFY(IM::self()->xxdSeeAnswer());
        QVERIFY(!panel->rankShown());
        QCOMPARE(IM::self()->xxdCurSelQuestionVO(), questionAt(0));
        QCOMPARE(IM::self()->xxdCurSelQuestionRealAnswer(), QStringLiteral("A"));
        panel->options()[0]->tap();
        QVERIFY(settled());
        QCOMPARE(count("study/questions/101/submit"), 0);
        cells[2]->tap();
        QCOMPARE(IM::self()->xxdCurSelQuestionVO(), questionAt(2));
        QCOMPARE(IM::self()->xxdCurSelQuestionIndex(), 2);
        QCOMPARE(begins, 0);
        // Leaving the review clears the question and its right answer, so that neither remains
        // behind the ranking view.
        QVERIFY(panel->stepBack());
        QVERIFY(!IM::self()->xxdSeeAnswer());
        QVERIFY(!IM::self()->xxdCurSelQuestionVO());
        QVERIFY(IM::self()->xxdCurSelQuestionRealAnswer().isNull());
        QVERIFY(panel->rankShown());
    }

    // A sheet without questions shows rank_img at once; its review does nothing.
    void emptySheet()
    {
        logIn();
        auto panel = openSheet(0);
        QVERIFY(panel->rankImgShown());
        panel->showRank();
        QVERIFY(settled());
        // There is no question at index 0 to show, so the review must not start; otherwise the
        // ranking would close on an empty view.
        panel->seeAnswer();
        QVERIFY(!IM::self()->xxdSeeAnswer());
        QVERIFY(!IM::self()->xxdCurSelQuestionVO());
        QVERIFY(panel->rankShown());
    }

    // The back step closes one view at a time, the notice with the question.
    void backStep()
    {
        logIn();
        auto panel = openSheet(2);
        panel->pieces()[0]->tap();
        panel->options()[0]->tap();
        QVERIFY(settled());
        QVERIFY(panel->answerShown());
        QVERIFY(panel->stepBack());
        QVERIFY(!panel->answerShown());
        QVERIFY(!IM::self()->xxdCurSelQuestionVO());
        // Unlike leaving the review, this step drops the question but keeps its right answer.
        QCOMPARE(IM::self()->xxdCurSelQuestionRealAnswer(), QStringLiteral("A"));
        QVERIFY(panel->allShown());
        panel->setRankShown(true);
        QVERIFY(panel->stepBack());
        QVERIFY(!panel->rankShown());
        QVERIFY(panel->allShown());
        QVERIFY(panel->stepBack());
        QVERIFY(!panel->allShown());
        // False tells the caller that nothing is left to close inside the panel. The top bar
        // relies on this to know when to lower the menu level instead.
        QVERIFY(!panel->stepBack());
    }

    // Through the top bar: the back control steps inside the panel first,
    // then the menu level goes back.
    void backStepThroughTopBar()
    {
        logIn();
        TopUiView top;
        IM::self()->setCurMenuName(IM::Menu_xxd);
        IM::self()->setCurMenuLev(2);
        auto *panel = qobject_cast<XxdPanel *>(top.openPanel());
        QVERIFY(panel);
        QVERIFY(settled());
        // Shown directly, with no login or sheet needed: the test is about how the back control
        // divides its steps, one inside the panel and one for the menu.
        panel->setAllShown(true);
        top.senTypeChange(1);
        QCOMPARE(top.openPanel(), panel);
        QVERIFY(!panel->allShown());
        top.senTypeChange(1);
        QVERIFY(!top.openPanel());
        QCOMPARE(IM::self()->curMenuLev(), 1);
    }

    // Without a login: the bubble takes the detour, and the questions, time
    // list, submission and finish are not sent.
    void noLogin()
    {
        TopUiView top;
        IM::self()->setCurMenuName(IM::Menu_xxd);
        IM::self()->setCurMenuLev(2);
        auto *panel = qobject_cast<XxdPanel *>(top.openPanel());
        QVERIFY(settled());
        panel->carousel()->flush();
        // Changes the menu to the login, so `panel` is no longer the open one and is not used
        // after this.
        panel->bubbles()[0]->pressOpenArea();
        QCOMPARE(IM::self()->loginPreMenuName(), IM::Menu_xxd);
        QCOMPARE(IM::self()->curMenuName(), IM::Menu_xtgl);
        QCOMPARE(IM::self()->curMenuLev(), 2);
        auto sheet = zv::makeRecord<XxdQiPaoVO>();
        sheet->setId(2);
        // Sheet and question are filled in by hand, so a missing selection cannot be why nothing
        // is sent; only the login is lacking.
        IM::self()->setXxdCurSelQiPaoVO(sheet);
        auto q = zv::makeRecord<XxdQuestionVO>();
        q->setId(101);
        IM::self()->setXxdCurSelQuestionVO(q);
        for (const QString &type : {GlobalController::XXD_GET_QUESTIONS_LIST, GlobalController::XXD_GET_USERD_TIME_LIST,
                                    GlobalController::XXD_ALL_QUESTIONS_FINISHED}) {
            BusEvent e(type);
            e.dispatch();
        }
        XxdSubmitAnswerEvent submit(XxdSubmitAnswerEvent::XXD_SUBMIT_ANSWER_EVENT, "A");
        submit.dispatch();
        QVERIFY(settled());
        QCOMPARE(m_public.requests().size(), 1); // the sheet list alone
    }

    // A side bubble's open area only selects it; the next tap opens it.
    void sideBubble()
    {
        logIn();
        XxdPanel panel;
        QVERIFY(settled());
        panel.carousel()->flush();
        panel.bubbles()[2]->pressOpenArea();
        QVERIFY(settled());
        QCOMPARE(count("study/3/questions"), 0);
        QCOMPARE(panel.carousel()->selectedIndex(), 2);
        panel.bubbles()[2]->pressOpenArea();
        // Read right after the press, before any reply: the sheet is selected at once, and the
        // request this starts is waited for in `cleanup()`.
        QCOMPARE(IM::self()->xxdCurSelQiPaoVO(), panel.bubbles()[2]->qvo());
    }
};

// Supplies `main` and runs the private slots as tests. The class is declared in a source file, so
// its generated meta-object code has to be included below.
QTEST_MAIN(XxdTest)
#include "tst_xxd.moc"
