#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"
#include "view/menuView/MenuPanel.h"

#include <QQmlEngine>

#include "view/itemRender/xbyx/XbyxTaskItemRender.h"
#include "view/itemRender/xbyx/XbyxTypeBtnItemRender.h"

class QPropertyAnimation;
class RecordList;
class TickTimer;

// The treasure-hunt menu: the theme row (type_hg), the task grid of the
// listed theme (task_tg) with its count of done tasks (num_lab), the task
// detail of curSelTaskVO with its begin control, and the information group
// (info_gp) of the running game with its clock. The running game itself
// lives in the hunt fields of the shared state, since this panel goes with
// the next menu change.
class XbyxPanel : public MenuPanel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the menu host")

    // Seconds since the running game's start, as the clock counts them.
    ZV_FIELD(double, beginTime, setBeginTime, 0)
    ZV_FIELD(QString, num_lab, setNum_lab, QStringLiteral("0/0"))
    // The information group's x: 0 in view, INFO_HIDDEN_X slid out.
    ZV_FIELD(double, infoX, setInfoX, 0)
    Q_PROPERTY(QString clockText READ clockText NOTIFY beginTimeChanged)
    Q_PROPERTY(ObjectListModel *typeButtons READ typeButtonsModel CONSTANT)
    Q_PROPERTY(ObjectListModel *taskCards READ taskCardsModel CONSTANT)
    Q_PROPERTY(double infoWidth READ infoWidth CONSTANT)
    Q_PROPERTY(double infoHandle READ infoHandle CONSTANT)

public:
    explicit XbyxPanel(QObject *parent = nullptr);
    ~XbyxPanel() override;

    static constexpr int TICK_MS = 1000;
    static constexpr int EFFECT_MS = 300;
    static constexpr double INFO_WIDTH = 1000;
    // Slid out, the group keeps a handle of this width in view.
    static constexpr double INFO_HANDLE = 120;
    static constexpr double INFO_HIDDEN_X = -(INFO_WIDTH - INFO_HANDLE);

    QString clockText() const;
    double infoWidth() const { return INFO_WIDTH; }
    double infoHandle() const { return INFO_HANDLE; }
    QList<XbyxTypeBtnItemRender *> typeButtons() const { return m_typeButtons.items(); }
    QList<XbyxTaskItemRender *> taskCards() const { return m_taskCards.items(); }
    TickTimer *timer() const { return m_timer; }
    bool effectPlaying() const;

    // A press on info_gp: slides it out when it stands in view, back otherwise.
    Q_INVOKABLE void infoPressHandler();
    // The detail's close and begin controls.
    Q_INVOKABLE void closeDetail();
    Q_INVOKABLE void beginHandler();

private:
    ObjectListModel *typeButtonsModel() { return &m_typeButtons; }
    ObjectListModel *taskCardsModel() { return &m_taskCards; }

    void showThemes(const QVariant &themes);
    void showTasks(const RecordList *tasks);
    void startClock();

    ObjectList<XbyxTypeBtnItemRender> m_typeButtons;
    ObjectList<XbyxTaskItemRender> m_taskCards;
    TickTimer *m_timer = nullptr;
    QPropertyAnimation *m_showEff;
    QPropertyAnimation *m_hideEff;
    int m_themesListener = 0;
};
