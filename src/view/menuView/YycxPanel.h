#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"
#include "view/itemRender/yycx/YycxDateItemRender.h"
#include "view/itemRender/yycx/YycxListItemRender.h"
#include "view/menuView/MenuPanel.h"

#include <QDateTime>
#include <QQmlEngine>

class YycxDetailPanel;
Q_MOC_INCLUDE("view/menuView/YycxDetailPanel.h")

// The booking menu: three tabs (films, activities, my bookings), the strip
// of seven days from today, the rows of the last list, and the booking
// detail over them. The tab, the day and the list live in shared state
// (curYycxType, yycx_date, curYycxListArr).
class YycxPanel : public MenuPanel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the menu host")
    Q_PROPERTY(ObjectListModel *dates READ datesModel CONSTANT)
    Q_PROPERTY(ObjectListModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(YycxDetailPanel *detail READ detail CONSTANT)
    // The tab whose label is white; the others are 0xADBE9F.
    ZV_FIELD(int, chosenTab, setChosenTab, -1)
    // Where the arrows scroll the date strip: 0 its start, 1 its end.
    ZV_FIELD(int, stripEnd, setStripEnd, 0)

public:
    explicit YycxPanel(QObject *parent = nullptr);

    static constexpr int DAYS = 7;
    static inline const QStringList TAB_CAPTIONS = {QStringLiteral("电影"), QStringLiteral("活动"),
                                                    QStringLiteral("我的预约")};

    QDateTime today() const { return m_today; }
    YycxDetailPanel *detail() const { return m_detail; }
    QList<YycxDateItemRender *> dates() const { return m_dates.items(); }
    QList<YycxListItemRender *> rows() const { return m_rows.items(); }

    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void clickDate(int index);
    Q_INVOKABLE void scrollLeft() { setStripEnd(0); }
    Q_INVOKABLE void scrollRight() { setStripEnd(1); }

private:
    ObjectListModel *datesModel() { return &m_dates; }
    ObjectListModel *rowsModel() { return &m_rows; }
    void askList();
    void clearRows();
    void listOkHandler();
    void markChosenDate();

    QDateTime m_today;
    YycxDetailPanel *m_detail;
    ObjectList<YycxDateItemRender> m_dates{this};
    ObjectList<YycxListItemRender> m_rows{this};
};
