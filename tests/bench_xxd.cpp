// Speed of the study-sheet ring: one layout pass of a ring of 12 bubbles,
// and the frames of one rotation drawn by the software renderer with the
// panel's skin. Not a CTest test: run
//   QT_QPA_PLATFORM=offscreen build/tests/bench_xxd
#include "controll/BusEvent.h"
#include "controll/GlobalController.h"
#include "support/TestEnvironment.h"
#include "tools/InstanceManager.h"
#include "view/Carousel.h"
#include "view/SkinHost.h"
#include "view/menuView/XxdPanel.h"
#include "vo/RecordList.h"
#include "vo/xxd/XxdQiPaoVO.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

class XxdBench : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { zvtest::resetApp(); }

    // One layout pass: place, scale, fade and depth of 12 bubbles.
    void layoutPass12()
    {
        Carousel ring(QSizeF(XxdPanel::RING_WIDTH, XxdPanel::RING_HEIGHT));
        std::vector<std::unique_ptr<QObject>> children;
        for (int i = 0; i < 12; ++i) {
            children.push_back(std::make_unique<QObject>());
            ring.addChild(children.back().get(), QSizeF(623, 1146));
        }
        ring.flush();
        double p = 0;
        QBENCHMARK {
            p += 0.013;
            ring.setCurrentPosition(p);
        }
    }

    // A half turn of a ring of 12 bubbles (six places, 2.4 s) in a
    // 1080 x 1920 window: the time from each frame's synchronisation to its
    // swap, and the number of frames.
    void rotationFrames()
    {
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(1080, 1920);
        SkinHost::instance().setEngine(&engine);
        auto *panel = new XxdPanel;
        std::vector<std::shared_ptr<XxdQiPaoVO>> sheets;
        for (int i = 0; i < 12; ++i) {
            auto sheet = zv::makeRecord<XxdQiPaoVO>();
            sheet->setId(i + 1);
            sheet->setName(QStringLiteral("学习单%1").arg(i + 1));
            sheets.push_back(sheet);
        }
        IM::self()->setXxdStudyArr(RecordList::of(sheets));
        BusEvent ok(GlobalController::XXD_GET_STUDY_LIST_OK);
        ok.dispatch();
        QVERIFY(SkinHost::instance().present(panel, window.contentItem()));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        (void)window.grabWindow();

        QElapsedTimer frame;
        std::vector<double> work;
        connect(&window, &QQuickWindow::beforeSynchronizing, this, [&] { frame.start(); }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::frameSwapped, this, [&] {
            if (frame.isValid())
                work.push_back(frame.nsecsElapsed() / 1e6);
        }, Qt::DirectConnection);
        Carousel *ring = panel->carousel();
        ring->setSelectedIndex(6);
        ring->flush();
        QVERIFY(ring->rotating());
        QVERIFY(QTest::qWaitFor([&] { return !ring->rotating(); }, 10000));
        QVERIFY(!work.empty());
        std::sort(work.begin(), work.end());
        double sum = 0;
        for (double w : work)
            sum += w;
        qInfo("rotation: %zu frames, per frame %.2f ms mean, %.2f ms median, %.2f ms 95th percentile, %.2f ms max",
              work.size(), sum / work.size(), work[work.size() / 2], work[work.size() * 95 / 100], work.back());
        SkinHost::instance().dismiss(panel);
        delete panel;
    }
};

QTEST_MAIN(XxdBench)
#include "bench_xxd.moc"
