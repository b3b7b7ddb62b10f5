/*
 * Presents a route layer, its line menu and the visitor's marker on a small hand-made QML scene,
 * with no app and no server behind them. init makes a fresh engine, window, stage and map group
 * for the test, and cleanup takes them down again in the reverse sense. The test puts a path into
 * the shared IM state, dispatches the event that a route answer brings, and steps a manual clock
 * until the line is drawn. It then checks pins, marker and stop list in map coordinates, clicks a
 * row, and saves a picture of the window.
 */
#include "controll/EventBus.h"
#include "controll/event/ShowMapPathPointEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "support/Pictures.h"
#include "support/RouteFixtures.h"
#include "support/TestEnvironment.h"
#include "support/WarningRecorder.h"
#include "tools/InstanceManager.h"
#include "view/FrameClock.h"
#include "view/MapLineMenu.h"
#include "view/MapPositioning.h"
#include "view/MapRouteLayer.h"
#include "view/SkinHost.h"
#include "view/itemRender/MapPathPointItemRender.h"
#include "view/itemRender/MySelfEffectItemRender.h"
#include "vo/PathPointVO.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The plugin is linked in statically, so it has to be named here for its QML types to be
// registered.
Q_IMPORT_QML_PLUGIN(ZodavPlugin)

namespace {

// A route through the corridors of floor 2, as the sample server gives it.
const QList<QPointF> kRoute = {{2048, 1728}, {1728, 1728}, {1728, 1088}, {1664, 1088}, {1416, 969}};

} // namespace

// The route layer, its line menu and the position marker on a stand-in of the
// map: the design stage at half size, a map group with floor 2's picture.
class RouteSkinsTest : public QObject
{
    Q_OBJECT
private:
    // Made in init and deleted in cleanup, after the window whose items it created.
    QQmlEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    // The 1080×1920 design stage, scaled by 0.5 from its top left corner so that it fills the
    // 540×960 window exactly. The window's content item owns it.
    QQuickItem *m_stage = nullptr;
    // The map group, owned by the stage. A route point is doubled into group coordinates, then
    // scaled by 0.5, shifted by (-1192, -388) and halved by the stage: (2048, 1728) becomes (4096,
    // 3456) in the group, (856, 1340) on the stage and (428, 670) in the window.
    QQuickItem *m_group = nullptr;
    std::unique_ptr<WarningRecorder> m_warnings;

    // Builds an item from inline QML. A text that does not compile, or whose root is no item,
    // prints its errors and gives null, which init checks.
    QQuickItem *make(const QByteArray &qml, QQuickItem *parent)
    {
        QQmlComponent component(m_engine);
        component.setData(qml, QUrl());
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        // The parent item puts the item into the scene; the QObject parent on the next line owns
        // it, so deleting the window deletes the whole tree.
        item->setParentItem(parent);
        item->setParent(parent);
        return item;
    }

    // The centre of an item with all scales above it applied. The scene fills the window, so the
    // result can be used directly as a click position.
    QPointF onScreen(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }

private slots:
    void init()
    {
        zvtest::resetApp();
        m_warnings = std::make_unique<WarningRecorder>();
        m_engine = new QQmlEngine;
        // The host needs the engine before the test presents its first skin.
        SkinHost::instance().setEngine(m_engine);
        m_window = new QQuickWindow;
        m_window->resize(540, 960);
        m_window->setColor(Qt::black);
        m_stage = make("import QtQuick\nItem { width: 1080; height: 1920; scale: 0.5; transformOrigin: Item.TopLeft }",
                       m_window->contentItem());
        QVERIFY(m_stage);
        // The map group at scale 0.5, placed so that the route is in view.
        m_group = make("import QtQuick\nItem { x: -1192; y: -388; width: 8192; height: 8192\n"
                       "  scale: 0.5; transformOrigin: Item.TopLeft\n"
                       "  Image { anchors.fill: parent; source: 'qrc:/res/map/map_2.png';\n"
                       "          sourceSize.width: 2048; sourceSize.height: 2048 } }",
                       m_stage);
        QVERIFY(m_group);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    // The window goes before the engine, because QML items must not outlive the engine that made
    // them. Stage and group go with the window, and init sets their pointers anew.
    void cleanup()
    {
        m_warnings.reset();
        delete m_window;
        m_window = nullptr;
        SkinHost::instance().reset();
        delete m_engine;
        m_engine = nullptr;
    }

    void routeOnTheMap()
    {
        auto *clock = new ManualClock;
        auto *layer = new MapRouteLayer(clock, m_window);
        MapPositioning positioning(0);
        QQuickItem *line = SkinHost::instance().present(layer, m_group);
        QQuickItem *marker = SkinHost::instance().present(positioning.marker(), m_group);
        QQuickItem *menu = SkinHost::instance().present(layer->lineMenu(), m_stage);
        QVERIFY(line && marker && menu);

        // A route from the lift to the mammal hall, and its four stops.
        IM *im = IM::self();
        // The path by floor and both end points must be in place before the event is dispatched:
        // the event itself carries only the stops.
        im->setCurPathCache({{2, kRoute}});
        auto begin = zv::makeRecord<PathPointVO>();
        begin->setX(kRoute.first().x());
        begin->setY(kRoute.first().y());
        begin->setFCode(2);
        auto end = zv::makeRecord<PathPointVO>();
        end->setX(kRoute.last().x());
        end->setY(kRoute.last().y());
        end->setFCode(2);
        im->setCurPathBeginPoint(begin);
        im->setCurPathEndPoint(end);
        PathPointList stops;
        for (const char *name : {"地球的诞生", "窃蛋龙（骨骼模型）", "精品典藏：古鱼类", "东北虎"}) {
            auto stop = zv::makeRecord<PathPointVO>();
            // Ids follow the order of the list, 1 to 4, so the third row stands for point 3.
            stop->setPointId(int(stops.size()) + 1);
            stop->setPointType(1);
            stop->setPointName(QString::fromUtf8(name));
            stops.append(stop);
        }
        BusEvent answer(ShowPathEvent::SHOW_PATH_OK, QVariant::fromValue(stops));
        answer.dispatch();
        // 400 ms later the line is drawn step by step.
        QVERIFY(layer->drawPending());
        QCOMPARE(clock->lastDelayMs, MapRouteLayer::DRAW_DELAY_MS);
        clock->elapse();
        QVERIFY(layer->isAnimating());
        QVERIFY(clock->runOut() > 1);
        QVERIFY(!layer->isAnimating() && !layer->drawPending() && layer->lineMenu()->shown());
        // A line of n steps has n + 1 points, the first being its start.
        QCOMPARE(layer->linePoints().size(), MapRouteLayer::animationSteps(kRoute, 2).size() + 1);

        // The pins stand on the route's ends.
        QQuickItem *beginPin = SkinHost::instance().partOf(layer, QStringLiteral("beginPoint"));
        QQuickItem *endPin = SkinHost::instance().partOf(layer, QStringLiteral("endPoint"));
        QVERIFY(beginPin && beginPin->isVisible() && endPin && endPin->isVisible());
        // A pin's item is placed by its top left corner, its tip lies inside it. Here the corner
        // is at (4096 - 30.5, 3456 - 76) = (4065.5, 3380).
        QCOMPARE(beginPin->position() + QPointF(30.5, 76), kRoute.first() * 2);
        QCOMPARE(endPin->position() + QPointF(30, 72), kRoute.last() * 2);
        QVERIFY(SkinHost::instance().partOf(layer, QStringLiteral("line_gp"))->isVisible());

        // The visitor stands by the lift.
        positioning.marker()->setMarkerScale(2);
        // A datagram handed over directly, without a socket. Its units are 3.125 to a map point:
        // 6000 / 3.125 = 1920 and 5200 / 3.125 = 1664. At marker scale 2, less half the marker's
        // 104, the corner is at (3788, 3276).
        positioning.onData("m,6000,5200,1,2,,ip");
        // Ends the walk at once, so the position can be compared without waiting for an animation.
        positioning.marker()->endMove();
        QVERIFY(marker->isVisible());
        QCOMPARE(marker->position(), QPointF(1920 * 2 - 52, 1664 * 2 - 52));
        QCOMPARE(marker->size(), QSizeF(104, 104));

        // The line menu lists the stops; a tap on one asks where its point is.
        QQuickItem *panel = SkinHost::instance().partOf(layer->lineMenu(), QStringLiteral("lineMenu_gp"));
        QVERIFY(panel && panel->isVisible());
        int askedFor = 0;
        EventBus::instance().listen(ShowMapPathPointEvent::SHOW_MAP_PATH_POINT, this, [&](BusEvent &e) {
            // The cast relies on this event name being used with this event class alone.
            askedFor = static_cast<ShowMapPathPointEvent &>(e).cId;
        });
        QQuickItem *list = SkinHost::findItem(panel, QStringLiteral("addGroup"));
        QVERIFY(list);
        // Searches depth first, since the rows may lie at any depth under the list. It is a
        // std::function because a lambda cannot call itself by name.
        std::function<QList<QQuickItem *>(QQuickItem *)> collect = [&](QQuickItem *item) {
            QList<QQuickItem *> found;
            for (QQuickItem *child : item->childItems()) {
                if (child->objectName() == QLatin1String("pathPointRow"))
                    found << child;
                found << collect(child);
            }
            return found;
        };
        // The list lays its rows out when the window next draws.
        QTRY_COMPARE(collect(list).size(), 4);
        QList<QQuickItem *> rows = collect(list);
        // Child order need not be the order on screen, so the rows are sorted from top to bottom
        // before one is picked by index.
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, onScreen(rows[2]).toPoint());
        QCOMPARE(askedFor, 3);

        // Pictures may load in the background; a grab before they are done would lack them.
        QVERIFY(QTest::qWaitFor([&] { return zvtest::loadingPictures(m_window->contentItem()).isEmpty(); }));
        const QString dir = QStringLiteral(ZV_BUILD_DIR) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        QVERIFY(m_window->grabWindow().save(dir + QStringLiteral("/route_layer.png")));
        QVERIFY2(m_warnings->isEmpty(), qPrintable(m_warnings->report()));
        // The positioning object is a local and ends with this function, before cleanup resets the
        // host, so the skins are dismissed while their owners still exist.
        SkinHost::instance().dismiss(layer->lineMenu());
        SkinHost::instance().dismiss(positioning.marker());
    }
};

QTEST_MAIN(RouteSkinsTest)
#include "tst_routeskins.moc"
