/*
 * Checks the state the whole app shares, the object IM::self() returns, together with the text
 * helpers beside it and the records it holds. Many tests write through a setter and count the
 * change signals with QSignalSpy, since observers follow the state by them: a missing signal
 * leaves them stale, an extra one runs them for nothing. The object outlives each test, so init()
 * resets it before the next. The test of released records runs an event loop by hand to see when
 * they go.
 */
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "tools/ToolUtil.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/MyselfMapPointVO.h"

#include <QDateTime>
#include <QEventLoop>
#include <QPointer>
#include <algorithm>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

class SharedStateTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row, so no write from one test
    // reaches the next; initialValues() and the signal counts depend on that.
    void init() { zvtest::resetApp(); }

    void formatTime_data()
    {
        // notHour drops the hours instead of turning them into minutes: 3661 s is 1 h, 1 min and 1
        // s, so full gives 01:01:01 and notHour 01:01, while exactly 3600 s gives 00:00.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("notHour");
        QTest::newRow("zero") << 0 << "00:00:00" << "00:00";
        QTest::newRow("59 s") << 59 << "00:00:59" << "00:59";
        QTest::newRow("61 s") << 61 << "00:01:01" << "01:01";
        QTest::newRow("125 s") << 125 << "00:02:05" << "02:05";
        QTest::newRow("hour less one") << 3599 << "00:59:59" << "59:59";
        QTest::newRow("one hour") << 3600 << "01:00:00" << "00:00";
        QTest::newRow("1:01:01") << 3661 << "01:01:01" << "01:01";
        QTest::newRow("100 hours") << 360000 << "100:00:00" << "00:00";
    }
    void formatTime()
    {
        QFETCH(int, seconds);
        QFETCH(QString, full);
        QFETCH(QString, notHour);
        QCOMPARE(IM::formatTime(seconds), full);
        QCOMPARE(IM::formatTimeNotHour(seconds), notHour);
    }

    void format_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("repeat") << "{0}-{1}-{0}" << QStringList{"a", "b"} << "a-b-a";
        QTest::newRow("missing arg stays") << "{0} {1}" << QStringList{"x"} << "x {1}";
        QTest::newRow("no args") << "{0}" << QStringList{} << "{0}";
        // Arguments go in one after the other over the text so far: {0} turns "{0}{1}" into
        // "{1}{1}", and {1} then fills both places. A single pass would give "{1}z".
        QTest::newRow("arg holding a placeholder") << "{0}{1}" << QStringList{"{1}", "z"} << "zz";
    }
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(IM::format(pattern, args), expected);
    }

    void dateTexts()
    {
        QCOMPARE(IM::convertDateStr("2026-05-01 10:30:00"), QString("2026/05/01 10:30:00 GMT"));
        // Built in local time and expected back in local time, so the result holds in any time
        // zone. Month, day, hour, minute and second come without leading zeros.
        const QDateTime local(QDate(2026, 5, 1), QTime(9, 5, 3));
        const double ms = double(local.toMSecsSinceEpoch());
        QCOMPARE(ToolUtil::getDateStr(ms), QString("2026-5-1 9:5:3"));
        QCOMPARE(ToolUtil::getXxdDateStr(ms), QString("2026.5.1"));
    }

    void initialValues()
    {
        IM *im = IM::self();
        QCOMPARE(im->curShowFloorCode(), 2);
        QCOMPARE(im->zoomLev(), 3);
        QCOMPARE(im->xtgl_hdsqId(), -1);
        // NaN marks a number not set yet; it is unequal even to itself, hence std::isnan.
        QVERIFY(std::isnan(im->appScaleX()));
        QVERIFY(std::isnan(im->curXbyxBeginTime()));
        QVERIFY(im->curMenuName().isNull());
        QVERIFY(!im->userVO());
        QVERIFY(im->mySelfPos());
        QCOMPARE(im->curSelSubjectVO()->key(), -1);
        QCOMPARE(im->curSelSubjectVO()->value(), QString("选择学科"));
        QCOMPARE(im->yycx_menu_sz(), QString("教育活动"));
        QCOMPARE(im->hdsqMenuNameArr(), (QStringList{"兴趣小组", "活动派", "专家来了", "随手拍"}));
        QCOMPARE(im->APP_SERVER_URL(), "http://" + zvtest::publicAddress() + ":8080");
        QCOMPARE(im->resourceBaseUrl(), "http://" + zvtest::publicAddress() + ":8080/museum/");
        QCOMPARE(IM::menuTitle("xbyx"), QString("寻宝游戏"));
        QCOMPARE(IM::menus().size(), 7);
    }

    // A write notifies inside the write; the same value notifies nobody.
    void observationIsSynchronousAndSkipsSameValue()
    {
        IM *im = IM::self();
        int seen = -1;
        connect(im, &IM::curMenuLevChanged, this, [&] { seen = im->curMenuLev(); });
        QSignalSpy spy(im, &IM::curMenuLevChanged);
        im->setCurMenuLev(2);
        QCOMPARE(seen, 2); // the observer ran before the setter returned
        im->setCurMenuLev(2);
        QCOMPARE(spy.count(), 1);

        QSignalSpy menu(im, &IM::curMenuNameChanged);
        im->setCurMenuName("cgls");
        im->setCurMenuName("cgls");
        QCOMPARE(menu.count(), 1);
    }

    void nanEqualsNaNAndNoneDiffersFromEmpty()
    {
        IM *im = IM::self();
        QSignalSpy scale(im, &IM::appScaleXChanged);
        // The scale starts as NaN, and a plain != would call NaN a change from NaN; the setter has
        // to treat the two as equal to stay silent.
        im->setAppScaleX(std::nan(""));
        QCOMPARE(scale.count(), 0);
        im->setAppScaleX(0.5);
        QCOMPARE(scale.count(), 1);

        QSignalSpy loading(im, &IM::loadingChanged);
        im->setLoading(QStringLiteral(""));
        QCOMPARE(loading.count(), 1); // empty text is not none
        im->setLoading(QString());
        QCOMPARE(loading.count(), 2);
    }

    // Released records live on until the event loop's next turn, never
    // freed inside their own signal, and a batch released together costs the
    // loop one deferred delete.
    void releasedRecordsGoTogetherLater()
    {
        // Installed on the application object, this sees events of the main thread's objects
        // before they are delivered. It counts the deferred deletes and returns false, so each
        // delete still takes place.
        struct DeferredDeletes : QObject
        {
            int seen = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                seen += event->type() == QEvent::DeferredDelete;
                return false;
            }
        } deletes;
        const auto turn = [] {
            QEventLoop loop;
            // Queued before exec(), the quit comes after the events already posted, so the loop
            // handles those and then ends by itself.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            loop.exec();
        };
        // Clears deletes still waiting from earlier work, such as the reset in init(), which would
        // otherwise be counted below.
        turn();
        QCoreApplication::instance()->installEventFilter(&deletes);

        std::vector<std::shared_ptr<UserVO>> records;
        QList<QPointer<UserVO>> watched;
        for (int i = 0; i < 100; ++i) {
            records.push_back(zv::makeRecord<UserVO>());
            watched.append(records.back().get());
        }
        // The last holder lets go inside the record's own signal.
        std::shared_ptr<UserVO> inSignal = zv::makeRecord<UserVO>();
        QPointer<UserVO> signalling = inSignal.get();
        connect(inSignal.get(), &UserVO::uidChanged, this, [&] {
            inSignal.reset();
            QVERIFY(signalling);
        });
        // Called through the QPointer because the slot empties inSignal while setUid() is still
        // running on the record; freeing it there would pull the object from under its own signal.
        signalling->setUid(7);
        QVERIFY(!inSignal && signalling);
        records.clear();
        QVERIFY(std::all_of(watched.begin(), watched.end(), [](const QPointer<UserVO> &r) { return !r.isNull(); }));

        turn();
        QCoreApplication::instance()->removeEventFilter(&deletes);
        QVERIFY(std::all_of(watched.begin(), watched.end(), [](const QPointer<UserVO> &r) { return r.isNull(); }));
        QVERIFY(!signalling);
        // 101 records went, the 100 of the batch and the one let go in its signal, yet a single
        // event did it; one deleteLater() per record would give 101.
        QCOMPARE(deletes.seen, 1);
    }

    void recordsCompareByIdentity()
    {
        IM *im = IM::self();
        // The setter compares the pointers, not the fields: a set twice counts once, and b counts
        // again although its fields equal those of a.
        QSignalSpy spy(im, &IM::userVOChanged);
        auto a = zv::makeRecord<UserVO>();
        auto b = zv::makeRecord<UserVO>(); // equal fields, another record
        im->setUserVO(a);
        im->setUserVO(a);
        QCOMPARE(spy.count(), 1);
        im->setUserVO(b);
        QCOMPARE(spy.count(), 2);
        // A record's own fields are observable one by one.
        QSignalSpy nick(b.get(), &UserVO::nicknameChanged);
        b->setNickname("x");
        b->setNickname("x");
        QCOMPARE(nick.count(), 1);
    }

    void disabledFilterIsNewOnEveryRead()
    {
        QVariantMap first = IM::disabledFilter();
        const QVariantMap second = IM::disabledFilter();
        QCOMPARE(first, second);
        // Changes this copy alone; the next read must still give the full matrix, so no caller can
        // alter the filter for another.
        first.insert("matrix", QVariantList{});
        QVERIFY(first != IM::disabledFilter());
        const QVariantList rows = second.value("matrix").toList();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).toList(), (QVariantList{0.2225, 0.7169, 0.0606, 0, 0}));
        QCOMPARE(rows.at(3).toList(), (QVariantList{0, 0, 0, 1, 0}));
    }

    void serverSwitchMovesAllThreeBases()
    {
        IM *im = IM::self();
        im->switchToInHouseServer();
        QVERIFY(im->isIn());
        QCOMPARE(im->APP_SERVER_URL(), "http://" + zvtest::inHouseAddress() + ":8080");
        QCOMPARE(im->baseUrl(), im->APP_SERVER_URL() + "/museum/");
        QCOMPARE(im->resourceBaseUrl(), im->APP_SERVER_URL() + "/museum/");
        im->switchToPublicServer();
        QVERIFY(!im->isIn());
        QCOMPARE(im->APP_SERVER_URL(), "http://" + zvtest::publicAddress() + ":8080");
    }

    void recordListNotifiesCount()
    {
        auto list = RecordList::make();
        // Two appends give two signals. The removal past the end must leave the list and the
        // signal count as they are, and itemAt() gives null one past the last index.
        QSignalSpy count(list.get(), &RecordList::countChanged);
        list->append(zv::makeRecord<UserVO>());
        list->append(zv::makeRecord<UserVO>());
        list->removeAt(5); // out of range: nothing
        QCOMPARE(list->count(), 2);
        QVERIFY(list->itemAt<UserVO>(1));
        QVERIFY(!list->itemAt<UserVO>(2));
        QCOMPARE(count.count(), 2);
    }
};

QTEST_MAIN(SharedStateTest)
#include "tst_sharedstate.moc"
