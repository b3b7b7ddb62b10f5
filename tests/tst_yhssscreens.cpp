#include "ZodavIzarevOdu.h"
#include "support/AppHarness.h"
#include "tools/InstanceManager.h"
#include "view/SkinHost.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/YhssItemRender.h"
#include "view/menuView/YhssPanel.h"
#include "vo/SearchItemVO.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QTest>

Q_IMPORT_QML_PLUGIN(ZodavPlugin)

// Boots the app against the sample server, opens the collection search,
// looks an exhibit up, picks it, and photographs its card and its related
// exhibits.
class YhssScreensTest : public QObject
{
    Q_OBJECT
private:
    AppHarness m_app;

    YhssPanel *panel() const
    {
        QQuickItem *skin = m_app.find(QStringLiteral("yhssPanel"));
        return skin ? qobject_cast<YhssPanel *>(skin->property("view").value<QObject *>()) : nullptr;
    }

    void shoot(const QString &name)
    {
        m_app.runAnimations(500);
        QVERIFY2(!m_app.saveScreenshot(name).isEmpty(), qPrintable(name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_app.start());
        IM::self()->setCurMenuName(QStringLiteral("yhss"));
        IM::self()->setCurMenuLev(2);
        ZV_TRY_VERIFY(m_app, panel());
    }

    void cardAndRelated()
    {
        // Chinese cannot be typed by key clicks offscreen: the text reaches
        // the panel the way the field forwards an edit.
        panel()->keyTextEdited(QStringLiteral("龙"));
        ZV_TRY_VERIFY(m_app, panel()->popupShown() && panel()->popupRows().size() > 1);
        shoot(QStringLiteral("yhss_popup"));
        const QString title = panel()->popupRows().first()->curData()->pointTitle();
        panel()->popupRows().first()->clickHandler();
        ZV_TRY_VERIFY(m_app, panel()->cardShown() && panel()->sidReady());
        QCOMPARE(IM::self()->selPoint()->pointTitle(), title);
        QCOMPARE(SkinHost::instance().partOf(panel(), QStringLiteral("cardTitle"))->property("text").toString(), title);
        shoot(QStringLiteral("yhss_card"));

        QVERIFY(m_app.tap(QStringLiteral("related_btn")));
        ZV_TRY_VERIFY(m_app, panel()->relatedShown() && panel()->relatedItem(5)->shown());
        QCOMPARE(panel()->bigItem()->point()->pointTitle(), title);
        shoot(QStringLiteral("yhss_related"));

        // A related tile opens its own card.
        const auto next = panel()->relatedItem(0)->point();
        QVERIFY(m_app.tap(QStringLiteral("key_item0")));
        ZV_TRY_VERIFY(m_app, panel()->cardShown() && IM::self()->selPoint() == next && panel()->sidReady());
    }

    // The map button closes the menu and shows the exhibit's floor with its point.
    void locate()
    {
        const int before = IM::self()->curShowTip();
        QVERIFY(m_app.tap(QStringLiteral("map_btn")));
        ZV_TRY_VERIFY(m_app, IM::self()->curMenuLev() != 2 && IM::self()->curShowTip() != before);
        ZV_TRY_VERIFY(m_app, !panel());
        shoot(QStringLiteral("yhss_located"));
    }
};

QTEST_MAIN(YhssScreensTest)
#include "tst_yhssscreens.moc"
