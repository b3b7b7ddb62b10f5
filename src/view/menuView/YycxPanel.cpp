/*
 * Keeps the tabs, the date strip and the rows in step with shared state. A tab or date choice
 * writes that state first and then dispatches GET_YYCX_LSIT; the OK event makes listOkHandler
 * rebuild the rows from curYycxListArr. The detail panel watches the same state by itself and
 * calls back only to switch tabs.
 */
#include "view/menuView/YycxPanel.h"

#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "tools/Booking.h"
#include "tools/Clock.h"
#include "tools/InstanceManager.h"
#include "view/menuView/YycxDetailPanel.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/YycxVO.h"

YycxPanel::YycxPanel(QObject *parent) : MenuPanel(parent)
{
    IM *im = IM::self();
    // Cleared before the detail panel is made, because its constructor would open at once on a
    // record left from earlier.
    im->setCurYycxVO(nullptr);
    EventBus::instance().listen(GlobalController::GET_YYCX_LSIT_OK, this, [this](BusEvent &) { listOkHandler(); });

    QList<YycxDateItemRender *> cells;
    for (const QDateTime &day : zv::booking::weekFrom(zv::clock::now()))
        cells.append(new YycxDateItemRender(day, this));
    // Must be set before selectTab, which writes it to yycx_date.
    m_today = cells.first()->dateVO();
    m_dates.append(cells);
    connect(im, &IM::yycx_dateChanged, this, &YycxPanel::markChosenDate);

    m_detail = new YycxDetailPanel(this);
    m_detail->showMyYuFun = [this](int tab) { selectTab(tab); };

    selectTab(im->curYycxType());
    // The bookings tab leaves the date alone, so no signal may have marked the strip yet.
    markChosenDate();
}

void YycxPanel::selectTab(int tab)
{
    if (tab < 0 || tab > 2)
        return;
    IM *im = IM::self();
    setChosenTab(tab);
    im->setCurYycxType(tab);
    if (tab != YycxVO::BOOKING) {
        im->setYycx_date(m_today);
        askList();
        return;
    }
    if (im->userVO()) {
        askList();
        return;
    }
    im->setLoginPreMenuName(IM::Menu_yycx);
    im->setCurMenuName(IM::Menu_xtgl);
    im->setCurMenuLev(2);
}

void YycxPanel::clickDate(int index)
{
    YycxDateItemRender *cell = m_dates.at(index);
    if (index < 0 || index >= m_dates.count() || !cell)
        return;
    // The old rows stay until the reply comes, unlike in askList, which clears them at once.
    IM::self()->setYycx_date(cell->dateVO());
    BusEvent request(GlobalController::GET_YYCX_LSIT);
    request.dispatch();
}

void YycxPanel::markChosenDate()
{
    const QDate day = IM::self()->yycx_date().date();
    for (YycxDateItemRender *cell : m_dates.items())
        cell->setChosen(cell->dateVO().date() == day);
}

void YycxPanel::askList()
{
    clearRows();
    BusEvent request(GlobalController::GET_YYCX_LSIT);
    request.dispatch();
}

void YycxPanel::clearRows()
{
    for (YycxListItemRender *row : m_rows.takeAll())
        zv::Lifetime::drop(row);
}

void YycxPanel::listOkHandler()
{
    clearRows();
    const std::shared_ptr<RecordList> list = IM::self()->curYycxListArr();
    QList<YycxListItemRender *> rows;
    for (int i = 0; list && i < list->count(); ++i) {
        const auto record = list->itemAt<YycxVO>(i);
        if (!record)
            continue;
        auto *row = new YycxListItemRender(record, this);
        connect(row, &YycxListItemRender::cancelled, this, [this, row] {
            // Gives -1 when clearRows has already taken the row out. The row is dropped, not
            // deleted, because it is still sending this signal.
            const qsizetype at = m_rows.indexOf(row);
            if (at >= 0)
                m_rows.removeAt(int(at));
            zv::Lifetime::drop(row);
        });
        rows.append(row);
    }
    m_rows.append(rows);
}
