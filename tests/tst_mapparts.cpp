// The map view's parts on their own: the points layer, the viewport and the
// detail dispatch, each made without the view and without QML, and the view's
// relay of the fields its skin reads from them.
#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "controll/event/GetPointInfosEvent.h"
#include "controll/event/MapControllEvent.h"
#include "controll/event/MapGpuViewEvent.h"
#include "controll/event/MapZoomEvent.h"
#include "controll/event/ShowTipSceEvent.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/DetailViewHost.h"
#include "view/MapDetailDispatch.h"
#include "view/MapMarkersItem.h"
#include "view/MapPointsLayer.h"
#include "view/MapView.h"
#include "view/MapViewport.h"
#include "view/itemRender/MapPointItemRender.h"
#include "vo/PointDetail.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"

#include <QAbstractAnimation>
#include <QImage>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Makes one map point record. Places are in map units, which the layer doubles to pixels, and the
// floor defaults to 2, the floor the layer tests show. A test that needs a point elsewhere passes
// the floor itself.
std::shared_ptr<PointVO> point(int id, int type, double x, double y, int floor = 2)
{
    auto p = zv::makeRecord<PointVO>();
    p->setId(id);
    p->setType(type);
    p->setPointX(x);
    p->setPointY(y);
    p->setFloorCode(floor);
    return p;
}

// Makes type 1 points with ids counting up from firstId, at x 10 and y 10, 20, 30 and so on. Since
// y rises with the id, the layer's depth sort leaves them in id order, so points(3) is expected
// back as 1, 2, 3.
QList<std::shared_ptr<PointVO>> points(int count, int firstId = 1)
{
    QList<std::shared_ptr<PointVO>> out;
    for (int i = 0; i < count; ++i)
        out.append(point(firstId + i, 1, 10, 10 * (i + 1)));
    return out;
}

// Reads the ids in the layer's own order, bottom marker first. The cast takes each layer item to
// be a point marker, which holds for hunt targets too; an item of another class on the layer would
// break it.
QList<int> layerIds(const MapPointsLayer &layer)
{
    QList<int> ids;
    for (MapLayerItem *item : layer.layerItems())
        ids.append(static_cast<MapPointItemRender *>(item)->pointInfo()->id());
    return ids;
}

// Ends a tween without waiting: setting the time to the total duration makes Qt stop the animation
// and run its finished handlers before the call returns. A handler may start the same tween again,
// so it can be running afterwards. QVERIFY leaves just this helper when it fails, and the calling
// test goes on.
void finish(QAbstractAnimation *tween)
{
    QVERIFY(tween->state() == QAbstractAnimation::Running);
    tween->setCurrentTime(tween->totalDuration());
}

// What the viewport asked of the view, in order.
struct ViewportTalk
{
    QStringList said;
    // The lambdas hold this recorder's address, so it must not be copied or moved. Their context
    // is the viewport, so the connections last as long as the viewport does, and the recorder must
    // still be there whenever the viewport signals.
    explicit ViewportTalk(MapViewport &viewport)
    {
        QObject::connect(&viewport, &MapViewport::pointsVisibilityRequested, &viewport,
                         [this](bool on) { said << (on ? "points shown" : "points hidden"); });
        QObject::connect(&viewport, &MapViewport::zoomStarted, &viewport,
                         [this](double scale) { said << QStringLiteral("zoom to %1").arg(scale); });
        QObject::connect(&viewport, &MapViewport::zoomEnded, &viewport, [this] { said << "zoom ended"; });
    }
    // Hands out what was said and empties the list, so that each comparison covers just the time
    // since the one before.
    QStringList take() { return std::exchange(said, {}); }
};

// Records what the dispatch hands to the exhibit views.
struct RecordingHost : DetailViewHost
{
    // One word per opened view, in order. A specimen and a featured group reach the same method
    // and differ by its flag alone, so the flag decides the word.
    QStringList shown;
    void showKanXue(const KanXueDetail &) override { shown << "kanXue"; }
    void showJinPin(bool single) override { shown << (single ? "specimen" : "featured"); }
    // The answers below are fixed: to the dispatch no exhibit view is ever open already, and
    // requests to close or remove one leave no trace in the list.
    bool hasJinPin() const override { return false; }
    bool jinPinOnSingleExhibit() const override { return false; }
    void jinPinCloseWebPage() override {}
    void removeKanXue() override {}
    void removeJinPin() override {}
};

// A plain event in storage that runs on past its end, filled with the bytes
// of one number: a listener that took it for an event class of its type would
// read them as that class's fields.
class PlainEventInFilledStorage
{
public:
    // The fill must come before the event is built, because it covers the whole storage and would
    // otherwise overwrite the event. Building the event then replaces the first bytes and leaves
    // the pattern in the tail.
    PlainEventInFilledStorage(const QString &type, double fill)
    {
        for (size_t at = 0; at + sizeof fill <= sizeof m_storage; at += sizeof fill)
            std::memcpy(m_storage + at, &fill, sizeof fill);
        m_event = new (m_storage) BusEvent(type);
    }
    // The event was built in place, so it is ended by an explicit destructor call; there is no
    // heap memory to give back.
    ~PlainEventInFilledStorage() { m_event->~BusEvent(); }
    void dispatch() { m_event->dispatch(); }

private:
    // Placement new needs storage aligned for the event, hence the alignas. The 256 extra bytes
    // keep a read past the event inside this array, where the values are known. m_event points
    // into it, so a copy of the object would end the original's event as well.
    alignas(std::max_align_t) unsigned char m_storage[sizeof(BusEvent) + 256];
    BusEvent *m_event = nullptr;
};

} // namespace

// Qt Test runs a slot with a matching _data slot once per row, and runs init before each of those
// runs. The IM singleton and the event bus are shared by all the tests, so whatever a row sets
// there has to be undone by init rather than by the row.
class MapPartsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // With both app scales at 1 the tests can write pixel places as plain numbers, such as map
        // place 100 becoming pixel 200 through the map scale of 2 alone.
        zvtest::resetApp();
        IM::self()->setAppScaleX(1);
        IM::self()->setAppScaleY(1);
    }

    // --- The points layer

    // Floor loads one after the other (-1: a floor change empties the layer).
    // A marker is made, and given a skin, only when the pool is empty.
    void layerMakesMarkersOnlyWhenThePoolIsEmpty_data()
    {
        // Each load first returns the shown markers to the pool and then draws from it. For 3, 2,
        // 4: three are made; two are reused and one stays pooled; then three are reused and one is
        // made, which gives 4 made and 0 pooled.
        QTest::addColumn<QList<int>>("loads");
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("pooled");
        QTest::newRow("one floor") << QList<int>{3} << 3 << 0;
        QTest::newRow("a smaller floor next") << QList<int>{3, 2} << 3 << 1;
        QTest::newRow("then a larger one") << QList<int>{3, 2, 4} << 4 << 0;
        QTest::newRow("floor change between") << QList<int>{3, -1, 3} << 3 << 0;
        QTest::newRow("floor change at the end") << QList<int>{2, 5, -1} << 5 << 5;
    }

    void layerMakesMarkersOnlyWhenThePoolIsEmpty()
    {
        QFETCH(QList<int>, loads);
        QFETCH(int, made);
        QFETCH(int, pooled);
        MapPointsLayer layer;
        // The signal marks the making of a marker, so its count over all loads tells new markers
        // from reused ones.
        QSignalSpy skins(&layer, &MapPointsLayer::markerMade);
        int last = 0;
        for (int load : loads) {
            if (load < 0) {
                layer.clear();
                last = 0;
            } else {
                layer.placeFloorPoints(points(load));
                last = load;
            }
        }
        // The child count below has to agree with the signal count: a marker that was deleted, or
        // made without being announced, would set the two apart.
        QCOMPARE(skins.count(), made);
        QCOMPARE(int(layer.pointPool().size()), pooled);
        QCOMPARE(int(layer.layerItems().size()), last);
        QCOMPARE(layer.findChildren<MapPointItemRender *>().size(), made);
        // Depth numbers follow the list without gaps, also after reuse; a marker that kept its old
        // depth from an earlier load would show here.
        for (size_t i = 0; i < layer.layerItems().size(); ++i) {
            QCOMPARE(layer.layerItems()[i]->layerZ(), int(i));
            QVERIFY(layer.layerItems()[i]->onLayer());
        }
        for (MapPointItemRender *marker : layer.pointPool())
            QVERIFY(!marker->onLayer());
    }

    // One item draws the layer's shown markers, bottom first, the open
    // bubble's marker last, and finds the topmost one under a point.
    void markersItemDrawsTheShownMarkers()
    {
        MapPointsLayer layer;
        MapMarkersItem item;
        item.setPointsLayer(&layer);
        // Asks the item anew at each call, so that changes to the filters, the open bubble or the
        // order show up without touching the item.
        const auto ids = [&] {
            QList<int> out;
            for (const MapPointItemRender *marker : item.drawn())
                out.append(marker->pointInfo()->id());
            return out;
        };
        // Gives 0 where no marker is hit, which is unambiguous because the ids in these tests
        // start at 1.
        const auto idAt = [&](double x, double y) {
            const MapPointItemRender *marker = item.markerAt(QPointF(x, y));
            return marker ? marker->pointInfo()->id() : 0;
        };
        // A specimen and a featured group on one place, a web link, a station.
        layer.placeFloorPoints({point(1, 1, 100, 100), point(2, 8, 100, 100), point(3, 2, 400, 400),
                                point(4, 0, 700, 700)});
        // The order follows the type: 4 is type 0, 1 is type 1, 3 is type 2 and 2 is type 8. The
        // order in which the points were passed does not matter.
        QCOMPARE(ids(), (QList<int>{4, 1, 3, 2}));
        // The picture's tip (40, 97) stands on the point, (200, 200) in pixels.
        QCOMPARE(MapMarkersItem::pictureRect(layer.mapItemDic().value(1)), QRectF(160, 103, 80, 100));
        // Points 1 and 2 share the picture area x 160 to 240, y 103 to 203, and the upper one, 2,
        // is hit. The next three places lie just inside its corner, one pixel below it and one
        // pixel to its left.
        QCOMPARE(idAt(200, 150), 2);
        QCOMPARE(idAt(161, 104), 2);
        QCOMPARE(idAt(200, 204), 0);
        QCOMPARE(idAt(159, 150), 0);
        // Point 4 stands at pixel (1400, 1400), so its picture covers y 1303 to 1403 and holds
        // this place. Where no picture lies, the item does not count the place as its own.
        QVERIFY(item.contains(QPointF(1400, 1350)));
        QVERIFY(!item.contains(QPointF(0, 0)));

        // An open bubble changes the drawing order and the hit order, but not the layer's own
        // order: once the bubble is closed, the earlier order is back.
        IM::self()->setCurShowTip(1);
        QCOMPARE(ids(), (QList<int>{4, 3, 2, 1}));
        QCOMPARE(idAt(200, 150), 1);
        IM::self()->setCurShowTip(0);
        QCOMPARE(ids(), (QList<int>{4, 1, 3, 2}));

        // Hiding type 1 takes marker 1 out. Hiding type 8 as well takes out marker 2, the other
        // one on that place, so the hit test finds nothing there.
        IM::self()->setShowBbIcon(false);
        QCOMPARE(ids(), (QList<int>{4, 3, 2}));
        IM::self()->setShowJpIcon(false);
        QCOMPARE(idAt(200, 150), 0);
        IM::self()->setShowBbIcon(true);
        IM::self()->setShowJpIcon(true);

        // Raising, unlike opening a bubble, changes the layer's order itself: 4 moves from the
        // bottom to the top and the rest keep their sequence.
        layer.raise(layer.mapItemDic().value(4));
        QCOMPARE(ids(), (QList<int>{1, 3, 2, 4}));

        // A press on a marker presses it and goes on to the map under it.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 150), QPointF(200, 150), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Set to accepted beforehand, so that the check after delivery shows that the item itself
        // let the press go.
        press.setAccepted(true);
        QCoreApplication::sendEvent(&item, &press);
        QVERIFY(!press.isAccepted());
        QCOMPARE(IM::self()->curShowTip(), 2);
        // The layer's order is still 1, 3, 2, 4 after the raise; the press opened the bubble of 2,
        // which is therefore drawn after 4.
        QCOMPARE(ids(), (QList<int>{1, 3, 4, 2}));

        // The bubble of marker 2 is still set as open at this point, and it must not keep a marker
        // drawn or hit once the layer is empty.
        layer.clear();
        QVERIFY(item.drawn().empty());
        QCOMPARE(idAt(200, 150), 0);
    }

    // What draws the layer hears of each change to a marker's look, and of a
    // floor load once, at its end.
    void layerTellsWhatItDrawsChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("tellings");
        QTest::newRow("another floor's points") << "load" << 1;
        QTest::newRow("a station visited: its picture") << "station visit" << 1;
        QTest::newRow("a specimen visited: the same picture") << "specimen visit" << 0;
        QTest::newRow("specimens filtered out") << "filter" << 1;
        QTest::newRow("a bubble opened") << "tip" << 1;
        QTest::newRow("a marker raised") << "raise" << 1;
    }
    void layerTellsWhatItDrawsChanged()
    {
        QFETCH(QString, change);
        QFETCH(int, tellings);
        MapPointsLayer layer;
        // The records are kept here because the layer has to notice a change made on the very
        // record it was given, with no call to the layer.
        const auto station = point(1, 0, 100, 100);
        const auto specimen = point(2, 1, 200, 200);
        layer.placeFloorPoints({station, specimen, point(3, 8, 300, 300)});
        // The spy is attached after the first load, which would otherwise add its own telling to
        // every row.
        QSignalSpy told(&layer, &MapPointsLayer::contentChanged);
        if (change == "load")
            layer.placeFloorPoints(points(20, 10));
        else if (change == "station visit")
            station->setVisit(1);
        else if (change == "specimen visit")
            specimen->setVisit(1);
        else if (change == "filter")
            IM::self()->setShowBbIcon(false);
        else if (change == "tip")
            IM::self()->setCurShowTip(2);
        else if (change == "raise")
            layer.raise(layer.mapItemDic().value(1));
        // The load row replaces 3 markers with 20 and still expects a single telling, so a signal
        // sent per marker would fail it.
        QCOMPARE(told.count(), tellings);
    }

    // Every marker picture is in the atlas, with clear space between them.
    void markerAtlasHoldsEveryPicture_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("3x") << qreal(3);
    }
    void markerAtlasHoldsEveryPicture()
    {
        QFETCH(qreal, dpr);
        // The atlas and its slots are in device pixels, so the same ratio has to go to both calls.
        // At 3x a slot is 240 by 300.
        const QImage atlas = MapMarkersItem::atlasImage(dpr);
        const int pictures = int(MapPointItemRender::pictureNames().size());
        for (int slot = 0; slot < pictures; ++slot) {
            const QRect rect = MapMarkersItem::atlasSlot(slot, dpr).toRect();
            QCOMPARE(rect.size(), QSize(qRound(80 * dpr), qRound(100 * dpr)));
            QVERIFY(atlas.rect().contains(rect));
            // Counts the pixels that are not fully clear. More than a fifth must be painted, which
            // at 1x is over 1600 of 8000, so an empty slot or one with a picture that failed to
            // load is caught by name.
            int painted = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x)
                    painted += qAlpha(atlas.pixel(x, y)) > 0;
            }
            QVERIFY2(painted > rect.width() * rect.height() / 5, qPrintable(MapPointItemRender::pictureNames().at(slot)));
            // The column just left of the slot must be clear over the full height of the atlas;
            // paint there could bleed into the picture's edge when it is drawn scaled.
            for (int y = 0; y < atlas.height(); ++y)
                QCOMPARE(qAlpha(atlas.pixel(rect.left() - 1, y)), 0);
        }
    }

    // The layer is driven by bus events alone here. Dispatch calls the listeners before it
    // returns, so the result can be read on the next line.
    void layerHearsTheBus()
    {
        MapPointsLayer layer;
        GetFloorInfoEvent over(GetFloorInfoEvent::GET_FLOOR_INFO_OVER, 2, points(3));
        over.dispatch();
        QCOMPARE(layerIds(layer), (QList<int>{1, 2, 3}));
        // The marker travels as a plain QObject pointer, so the layer must find out for itself
        // whether the object is one of its markers.
        BusEvent raise(GlobalController::DEPTH_ONE_POINT, QVariant::fromValue<QObject *>(layer.mapItemDic().value(1)));
        raise.dispatch();
        QCOMPARE(layerIds(layer), (QList<int>{2, 3, 1}));
        QCOMPARE(layer.mapItemDic().value(1)->layerZ(), 2);
        // Something that is not on the layer changes nothing.
        QObject stranger;
        BusEvent(GlobalController::DEPTH_ONE_POINT, QVariant::fromValue<QObject *>(&stranger)).dispatch();
        QCOMPARE(layerIds(layer), (QList<int>{2, 3, 1}));
    }

    void layerFocusesTheOpenBubble_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("focused");
        QTest::newRow("no bubble open") << 0 << false;
        QTest::newRow("a point of the floor") << 2 << true;
        QTest::newRow("a point elsewhere") << 99 << false;
    }

    void layerFocusesTheOpenBubble()
    {
        QFETCH(int, tip);
        QFETCH(bool, focused);
        // The bubble is set open before the layer exists, so the request for focus can come from
        // the floor load alone and not from a change of the bubble.
        IM::self()->setCurShowTip(tip);
        MapPointsLayer layer;
        QSignalSpy focus(&layer, &MapPointsLayer::focusRequested);
        layer.placeFloorPoints(points(3));
        QCOMPARE(focus.count(), focused ? 1 : 0);
        if (focused) {
            // The marker's place in map-group pixels (map units x mapScale 2).
            QCOMPARE(focus.first().first().toPointF(), QPointF(20, 40));
            QCOMPARE(layer.markerPlace(tip), std::optional<QPointF>(QPointF(20, 40)));
        }
        // A place is given for markers on the layer and not for the open bubble as such: 99 has
        // none, even in the row where it is the open bubble.
        QVERIFY(!layer.markerPlace(99));
    }

    void layerKeepsHuntTargetsOfTheShownFloor_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("no game") << 0 << QList<int>{1, 2};
        // The targets of floor 2 join, sorted after the specimens, by y.
        QTest::newRow("a game") << 9 << QList<int>{1, 2, 33, 31};
    }

    void layerKeepsHuntTargetsOfTheShownFloor()
    {
        // Of the three targets, 32 is on floor 3 and stays away. 33 at y 1 comes before 31 at y
        // 50, and both follow the type 1 specimens because they are type 3.
        QFETCH(int, game);
        QFETCH(QList<int>, ids);
        IM *im = IM::self();
        MapPointsLayer layer;
        layer.placeFloorPoints(points(2));
        // A begin id other than 0 means that a game runs. In the row with 0 the target list is
        // filled all the same, and nothing of it may reach the layer.
        im->setCurXbyxBeginId(game);
        im->setCurXbyxMapPointVec(RecordList::of(std::vector<std::shared_ptr<PointVO>>{
            point(31, 3, 0, 50), point(32, 3, 0, 15, 3), point(33, 3, 0, 1)}));
        layer.placeHuntTargets(true);
        QCOMPARE(layerIds(layer), ids);
        QCOMPARE(layer.xbyxItems().size(), game ? 2 : 0);
        // Placed again, the targets are not doubled.
        layer.placeHuntTargets(true);
        QCOMPARE(layerIds(layer), ids);
    }

    // Every floor load ends sorted by depth: by type, bottom up, and within a
    // type the lower on the map above. Featured groups lie over specimens and
    // over a running game's hunt targets.
    void floorLoadSortsByDepth_data()
    {
        // Without a game: 3 is type 0, then 2 and 4 are type 1 at y 90 and 95, then 5 and 1 are
        // type 8 at y 5 and 10. A running game puts 31, of type 3, between types 1 and 8.
        QTest::addColumn<int>("game");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("no game") << 0 << QList<int>{3, 2, 4, 5, 1};
        QTest::newRow("a game") << 9 << QList<int>{3, 2, 4, 31, 5, 1};
    }

    void floorLoadSortsByDepth()
    {
        QFETCH(int, game);
        QFETCH(QList<int>, ids);
        IM *im = IM::self();
        // The game and its targets are in place before the load, and placeHuntTargets is not
        // called here, so the load itself has to bring the targets in and sort them with the rest.
        im->setCurXbyxBeginId(game);
        im->setCurXbyxMapPointVec(RecordList::of(std::vector<std::shared_ptr<PointVO>>{point(31, 3, 0, 50)}));
        MapPointsLayer layer;
        layer.placeFloorPoints({point(1, 8, 0, 10), point(2, 1, 0, 90), point(3, 0, 0, 70), point(4, 1, 0, 95),
                                point(5, 8, 0, 5)});
        QCOMPARE(layerIds(layer), ids);
        for (size_t i = 0; i < layer.layerItems().size(); ++i)
            QCOMPARE(layer.layerItems()[i]->layerZ(), int(i));
    }

    // --- The viewport

    void zoomTellsTheViewAroundItsTween_data()
    {
        // The viewport starts at scale 1. Points are hidden before either zoom; they come back at
        // 0.75 but stay hidden at 0.5. A zoom to 1 changes nothing, so nothing is said.
        QTest::addColumn<double>("scale");
        QTest::addColumn<QStringList>("atStart");
        QTest::addColumn<QStringList>("atEnd");
        QTest::newRow("to 0.75") << 0.75 << QStringList{"points hidden", "zoom to 0.75"}
                                 << QStringList{"zoom ended", "points shown"};
        QTest::newRow("to 0.5") << 0.5 << QStringList{"points hidden", "zoom to 0.5"}
                                << QStringList{"zoom ended", "points hidden"};
        QTest::newRow("to the scale in force") << 1.0 << QStringList{} << QStringList{};
    }

    void zoomTellsTheViewAroundItsTween()
    {
        QFETCH(double, scale);
        QFETCH(QStringList, atStart);
        QFETCH(QStringList, atEnd);
        MapViewport viewport;
        ViewportTalk talk(viewport);
        MapZoomEvent zoom(scale);
        zoom.dispatch();
        QCOMPARE(talk.take(), atStart);
        // Pinching is shut off while the tween runs, so that the two do not both write the scale,
        // and is taken up again at its end.
        QCOMPARE(viewport.pinchListening(), atStart.isEmpty());
        if (!atStart.isEmpty())
            finish(viewport.groupTween());
        // In the row without a tween both lists are empty, and this second look makes sure that
        // nothing was said late.
        QCOMPARE(talk.take(), atEnd);
        QCOMPARE(viewport.groupScaleX(), scale);
        QVERIFY(viewport.pinchListening());
    }

    // Pinch steps on the test's clock, then the snap to a level.
    void pinchSnapsOnTheInjectedClock_data()
    {
        // From scale 1, 0.9 goes on to 0.75 although 1 is nearer. 0.75 is a level already, so no
        // zoom runs and the points come back at once. At 0.5 the points stay hidden as the pinch
        // left them, so there is nothing to say.
        QTest::addColumn<double>("factor");
        QTest::addColumn<QStringList>("atSnap");
        QTest::addColumn<double>("scale");
        QTest::newRow("between levels") << 0.9 << QStringList{"points hidden", "zoom to 0.75"} << 0.75;
        QTest::newRow("on a level that shows points") << 0.75 << QStringList{"points shown"} << 0.75;
        QTest::newRow("on a level that hides them") << 0.5 << QStringList{} << 0.5;
    }

    void pinchSnapsOnTheInjectedClock()
    {
        QFETCH(double, factor);
        QFETCH(QStringList, atSnap);
        QFETCH(double, scale);
        qint64 now = 1000;
        MapViewport viewport;
        // The clock reads the local variable by reference, so adding to now moves the viewport's
        // time. The variable is declared before the viewport and so outlives it.
        viewport.setClock([&now] { return now; });
        ViewportTalk talk(viewport);
        viewport.pinchStep(factor);
        QCOMPARE(talk.take(), QStringList{"points hidden"});
        QVERIFY(viewport.snapPending());
        // One millisecond short of the delay, a timer that fires must change nothing and leave the
        // snap pending. With the next millisecond the delay is exactly reached, and that is
        // enough.
        now += MapViewport::PINCH_DELAY_MS - 1;
        viewport.snapTimerElapsed();
        QVERIFY(viewport.snapPending());
        QVERIFY(talk.take().isEmpty());
        now += 1;
        viewport.snapTimerElapsed();
        QVERIFY(!viewport.snapPending());
        QCOMPARE(talk.take(), atSnap);
        // Only the row between two levels starts a tween; in the others the pinch has already left
        // the scale at its final value.
        if (viewport.groupTween()->state() == QAbstractAnimation::Running)
            finish(viewport.groupTween());
        QCOMPARE(viewport.groupScaleX(), scale);
    }

    // A focus runs, sends a repeat request over the bus when its tween ends, and is run a second
    // time by whoever hears that. The listener plays the view's role here, and compassNum keeps
    // the repeat from causing another.
    void focusRunsTwiceThroughTheBus()
    {
        MapViewport viewport;
        QList<QPointF> moves;
        QList<std::optional<QPointF>> repeats;
        QObject listener;
        EventBus &bus = EventBus::instance();
        bus.listen(MapGpuViewEvent::MOVE_MAP_EVENT, &listener, [&](BusEvent &e) {
            const auto &move = static_cast<MapGpuViewEvent &>(e);
            moves.append({move.x, move.y});
        });
        // The view hears the repeat and focuses again.
        bus.listen(MapControllEvent::MAP_CONTROLL, &listener, [&](BusEvent &e) {
            repeats.append(static_cast<MapControllEvent &>(e).targetObj);
            viewport.focusMap(repeats.last());
        });
        // The point is brought to the middle of the 1080 by 1920 screen at scale 1: 540 - 100 =
        // 440 and 960 - 200 = 760.
        viewport.focusMap(QPointF(100, 200));
        QCOMPARE(moves, (QList<QPointF>{{440, 760}}));
        finish(viewport.groupTween());
        QCOMPARE(repeats, (QList<std::optional<QPointF>>{QPointF(100, 200)}));
        // The first finish has already started the second run, because the listener focuses from
        // inside the tween's end. That is why finish finds the tween running again.
        QCOMPARE(viewport.compassNum(), 1);
        finish(viewport.groupTween());
        // Back at 0 after the second run, with still one repeat and two moves in all: the chain
        // has stopped, and a later focus can begin afresh.
        QCOMPARE(viewport.compassNum(), 0);
        QCOMPARE(repeats.size(), 1);
        QCOMPARE(moves.size(), 2);
        QCOMPARE(viewport.groupX(), 440.0);
        QCOMPARE(viewport.groupY(), 760.0);
    }

    void centreAndPan()
    {
        MapViewport viewport;
        viewport.setGroupScaleX(0.5);
        viewport.setGroupScaleY(0.5);
        viewport.centre();
        // At scale 0.5 the map is 4096 wide and high, larger than the screen, so both offsets are
        // negative: -1508 and -1088.
        QCOMPARE(viewport.groupX(), (1080 - 8192 * 0.5) / 2);
        QCOMPARE(viewport.groupY(), (1920 - 8192 * 0.5) / 2);
        // A pan sets the place directly. A tween started here would go on moving the map after the
        // hand had placed it.
        viewport.panTo(-10, -20);
        QCOMPARE(viewport.groupX(), -10.0);
        QCOMPARE(viewport.groupY(), -20.0);
        QVERIFY(viewport.groupTween()->state() != QAbstractAnimation::Running);
    }

    // --- The detail dispatch

    void dispatchAsksByWhereTheTipCameFrom_data()
    {
        QTest::addColumn<bool>("isYhss");
        QTest::addColumn<QString>("request");
        QTest::newRow("a bubble on the map") << false << GetPointInfosEvent::GET_POINT_INFOS_EVENT;
        QTest::newRow("the collection search") << true << GetPointInfosEvent::GET_YHSS_SEARCH_BACK;
    }

    void dispatchAsksByWhereTheTipCameFrom()
    {
        QFETCH(bool, isYhss);
        QFETCH(QString, request);
        MapDetailDispatch dispatch;
        QObject listener;
        QStringList asked;
        std::shared_ptr<PointVO> askedFor;
        // Both request types are heard in both rows, so a request of the wrong type, or a second
        // one, shows up in the list.
        for (const QString &type : {GetPointInfosEvent::GET_POINT_INFOS_EVENT, GetPointInfosEvent::GET_YHSS_SEARCH_BACK}) {
            EventBus::instance().listen(type, &listener, [&](BusEvent &e) {
                asked << e.type;
                askedFor = static_cast<GetPointInfosEvent &>(e).pointVO;
            });
        }
        const auto p = point(7, 0, 0, 0);
        ShowTipSceEvent tip(p, isYhss);
        tip.dispatch();
        QCOMPARE(asked, QStringList{request});
        // Compares the pointers: the request carries the same record as the tip, not an equal one.
        QCOMPARE(askedFor, p);
    }

    // The detail opens as it was read; a detail read for nothing, or for a
    // type that opens nothing, opens nothing.
    void dispatchOpensWhatWasRead_data()
    {
        // The number serves as the point's type, and -1 stands for an empty detail. That last row
        // uses a type 0 point, which would open look-and-learn if the dispatch went by the type
        // alone.
        QTest::addColumn<int>("readAs");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("look-and-learn") << 0 << QStringList{"kanXue"};
        QTest::newRow("specimen") << 1 << QStringList{"specimen"};
        QTest::newRow("featured group") << 8 << QStringList{"featured"};
        QTest::newRow("hunt target") << 3 << QStringList{"huntPanel"};
        QTest::newRow("other type") << 5 << QStringList{};
        QTest::newRow("nothing read") << -1 << QStringList{};
    }

    void dispatchOpensWhatWasRead()
    {
        QFETCH(int, readAs);
        QFETCH(QStringList, opened);
        RecordingHost host;
        MapDetailDispatch dispatch;
        // The dispatch is given the address of a local host, which is declared first and so
        // outlives it.
        dispatch.setViewHost(&host);
        const auto p = point(7, readAs < 0 ? 0 : readAs, 0, 0);
        const PointDetail detail = readAs < 0 ? PointDetail()
                                              : PointDetail::fromReply(p, QJsonObject{{"summary", "线索"}}, {});
        GetPointInfosEvent done(GetPointInfosEvent::GET_POINT_INFOS_COMPLETE, p, detail);
        done.dispatch();
        // The hunt panel belongs to the dispatch and not to the host, so it is added to the list
        // by hand to let one comparison cover all the types.
        QStringList seen = host.shown;
        if (dispatch.xbyxPanelShown())
            seen << "huntPanel";
        QCOMPARE(seen, opened);
        QCOMPARE(dispatch.curXbyxVO(), readAs == 3 ? p : nullptr);
        // The title is the summary from the reply, and it stays empty for the other types although
        // their reply has the same summary.
        QCOMPARE(dispatch.xbyxTitle(), readAs == 3 ? QStringLiteral("线索") : QString());
        // Without a host the views open nowhere.
        const qsizetype before = host.shown.size();
        dispatch.setViewHost(nullptr);
        done.dispatch();
        QCOMPARE(host.shown.size(), before);
    }

    void huntCheckResults_data()
    {
        // Just the value 1 counts as a find; 0 shows the error picture in the same way as 2 does.
        QTest::addColumn<int>("data");
        QTest::addColumn<bool>("found");
        QTest::newRow("found") << 1 << true;
        QTest::newRow("not found") << 2 << false;
        QTest::newRow("anything else") << 0 << false;
    }

    void huntCheckResults()
    {
        QFETCH(int, data);
        QFETCH(bool, found);
        IM *im = IM::self();
        // A running game and visible hunt icons are set up first, so that the end of the test can
        // tell a game that was ended from one left alone.
        im->setCurXbyxBeginId(9);
        im->setShowXbIcon(true);
        MapDetailDispatch dispatch;
        QSignalSpy ended(&dispatch, &MapDetailDispatch::huntEnded);
        BusEvent(MapDetailDispatch::CHECK_GAME_OK, data).dispatch();
        QCOMPARE(dispatch.successShown(), found);
        QCOMPARE(dispatch.errShown(), !found);
        // The handler for the picture on show takes it down again. For a find it also ends the
        // game, resets the begin id to 0 and hides the hunt icons; after a miss the game goes on
        // with id 9.
        if (found)
            dispatch.successImgHandler();
        else
            dispatch.errImgHandler();
        QVERIFY(!dispatch.successShown() && !dispatch.errShown());
        // Only the find ends the game.
        QCOMPARE(ended.count(), found ? 1 : 0);
        QCOMPARE(im->curXbyxBeginId(), found ? 0 : 9);
        QCOMPARE(im->showXbIcon(), !found);
    }

    // --- Listeners and their event classes

    // A plain event of a type that the map hears with an event class of its
    // own is ignored. What a blind cast would read past it: a zoom to 0.5; a
    // focus on the visitor; floor 0; a pan to (0, 0); an empty floor.
    void plainEventsOfTypedListenersAreIgnored_data()
    {
        // The fill is chosen per type so that a wrong read would have a visible effect: the bytes
        // of 0.5 make a believable zoom scale, and those of 0.0 read as zero in numbers and as
        // null in pointers.
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("fill");
        QTest::newRow("zoomMapEvent") << MapZoomEvent::ZOOM_MAP << 0.5;
        QTest::newRow("mapControllEvent") << MapControllEvent::MAP_CONTROLL << 0.0;
        QTest::newRow("changeFloorEvent") << GetFloorInfoEvent::CHANGE_FLOOR << 0.0;
        QTest::newRow("moveMapTopGroupEvent") << MapGpuViewEvent::MOVE_GROUP_EVENT << 0.0;
        QTest::newRow("getFloorInfoOver") << GetFloorInfoEvent::GET_FLOOR_INFO_OVER << 0.0;
    }

    void plainEventsOfTypedListenersAreIgnored()
    {
        QFETCH(QString, type);
        QFETCH(double, fill);
        MapView map(0);
        // A proper event loads three points on floor 2 first. Without them an empty floor or floor
        // 0 taken from the plain event might look the same as no change.
        GetFloorInfoEvent(GetFloorInfoEvent::GET_FLOOR_INFO_OVER, 2, points(3)).dispatch();
        const QList<int> ids = layerIds(*map.points());
        const QPointF at(map.groupX(), map.groupY());
        QObject listener;
        // Some effects leave the view as bus events and would not show in its fields, so these are
        // recorded too. Listening starts after the floor load, which keeps events from that load
        // out of the list.
        QStringList toImageLayer;
        for (const QString &sent : {MapGpuViewEvent::CHANGE_FLOOR_EVENT, MapGpuViewEvent::ZOOM_MAP_EVENT,
                                    MapGpuViewEvent::MOVE_MAP_EVENT})
            EventBus::instance().listen(sent, &listener, [&](BusEvent &e) { toImageLayer << e.type; });

        PlainEventInFilledStorage plain(type, fill);
        plain.dispatch();
        QCOMPARE(toImageLayer, QStringList());
        QCOMPARE(QPointF(map.groupX(), map.groupY()), at);
        QCOMPARE(map.groupScaleX(), 1.0);
        QVERIFY(map.viewport()->groupTween()->state() != QAbstractAnimation::Running);
        QCOMPARE(IM::self()->curShowFloorCode(), 2);
        QCOMPARE(layerIds(*map.points()), ids);
        QVERIFY(map.pointsVisible());
    }

    // --- The view's relay of its parts' fields

    void viewRelaysItsPartsFields_data()
    {
        // Each value has to differ from the one the part starts with, since the test counts one
        // notification for the first write.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("groupX") << "groupX" << QVariant(12.5);
        QTest::newRow("groupY") << "groupY" << QVariant(-7.0);
        QTest::newRow("groupScaleX") << "groupScaleX" << QVariant(0.5);
        QTest::newRow("groupScaleY") << "groupScaleY" << QVariant(0.25);
        QTest::newRow("xbyxPanelShown") << "xbyxPanelShown" << QVariant(true);
        QTest::newRow("xbyxTitle") << "xbyxTitle" << QVariant(QStringLiteral("线索"));
        QTest::newRow("successShown") << "successShown" << QVariant(true);
        QTest::newRow("errShown") << "errShown" << QVariant(true);
    }

    void viewRelaysItsPartsFields()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        MapView map(0);
        const QByteArray name = field.toLatin1();
        // The viewport is asked first whether it has the field; anything it does not know is taken
        // to belong to the detail dispatch.
        QObject *part = map.viewport()->metaObject()->indexOfProperty(name) >= 0
                            ? static_cast<QObject *>(map.viewport())
                            : static_cast<QObject *>(map.detail());
        // An unknown name gives index -1 and an invalid property, which the check below stops
        // before its notify signal is used.
        const QMetaProperty shown = map.metaObject()->property(map.metaObject()->indexOfProperty(name));
        QVERIFY(shown.isValid() && shown.hasNotifySignal());
        // Two observers, each told once per change.
        QSignalSpy first(&map, shown.notifySignal());
        QSignalSpy second(&map, shown.notifySignal());
        // Written on the part, behind the view's back, so the two notifications and the value read
        // have to come through the view's relay.
        QVERIFY(part->setProperty(name, value));
        QCOMPARE(first.count(), 1);
        QCOMPARE(second.count(), 1);
        QCOMPARE(shown.read(&map), value);
        // Written through the view, the part holds it.
        QVERIFY(shown.write(&map, QVariant()));
        QCOMPARE(part->property(name), shown.read(&map));
        QCOMPARE(first.count(), 2);
    }
};

// The test class is declared in this .cpp, so its generated moc code is included below, after the
// class it refers to.
QTEST_MAIN(MapPartsTest)
#include "tst_mapparts.moc"
