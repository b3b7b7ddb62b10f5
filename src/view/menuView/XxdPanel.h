#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"
#include "view/menuView/MenuPanel.h"

#include <QPointer>
#include <QQmlEngine>

#include "view/itemRender/xxd/XxdAnswerItemRender.h"
#include "view/itemRender/xxd/XxdPinTuItemRender.h"
#include "view/itemRender/xxd/XxdQiPaoItemRender.h"
#include "view/itemRender/xxd/XxdRankItemRend.h"
#include "view/itemRender/xxd/XxdUserTimeItemRender.h"

class Carousel;
class TickTimer;
Q_MOC_INCLUDE("view/Carousel.h")

// The study-sheet menu. Sheets stand as bubbles on a ring; an opened sheet
// shows up to ten jigsaw pieces, a piece its question with the answer timer
// running; an answer is scored and a result notice leads to the next open
// question or finishes the sheet; a finished sheet offers two rankings and
// the review of the right answers. Everything but the visibility of its
// views lives in the study-sheet fields of the shared state.
class XxdPanel : public MenuPanel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the menu host")

    // The sheet view all_gp, the ranking view rank_gp, the result notice
    // answer_gp, and the ranking entry rank_img.
    ZV_FIELD(bool, allShown, setAllShown, false)
    ZV_FIELD(bool, rankShown, setRankShown, false)
    ZV_FIELD(bool, answerShown, setAnswerShown, false)
    ZV_FIELD(bool, rankImgShown, setRankImgShown, false)
    // The notice's right and wrong picture and text, and its button caption.
    ZV_FIELD(bool, okShown, setOkShown, false)
    ZV_FIELD(bool, failShown, setFailShown, false)
    ZV_FIELD(QString, fail_lab, setFail_lab)
    ZV_FIELD(QString, answerAlertBtn_lab, setAnswerAlertBtn_lab)

    Q_PROPERTY(QString ok_lab READ okLab CONSTANT)
    Q_PROPERTY(Carousel *carousel READ carousel CONSTANT)
    Q_PROPERTY(ObjectListModel *pieces READ piecesModel CONSTANT)
    Q_PROPERTY(ObjectListModel *options READ optionsModel CONSTANT)
    Q_PROPERTY(ObjectListModel *timeCells READ timeCellsModel CONSTANT)
    Q_PROPERTY(ObjectListModel *rankRows READ rankRowsModel CONSTANT)

public:
    explicit XxdPanel(QObject *parent = nullptr);
    ~XxdPanel() override;

    static constexpr int PIECE_COUNT = 10;
    static constexpr int TICK_MS = 1000;
    // The ring: wide enough for one bubble and narrow enough that every
    // bubble's scale stays above 0, whatever their number.
    static constexpr double RING_WIDTH = 1080;
    static constexpr double RING_HEIGHT = 1719;
    struct PiecePlace
    {
        double x;
        double y;
    };
    static constexpr PiecePlace PIECE_PLACES[PIECE_COUNT] = {
        {291, 166.15}, {570, 162.75}, {18, 507.2},  {294, 507.2}, {636, 439.8},
        {15, 851.9},   {363, 787.75}, {636, 781.7}, {84, 1126},   {357, 1126.3}};

    static inline const QString OK_LAB = QStringLiteral("回答正确，\n真棒！");
    static inline const QString FAIL_LAB = QStringLiteral("选择错误，\n请继续努力哦！");
    static inline const QString NEXT = QStringLiteral("下一题");
    static inline const QString FINISH = QStringLiteral("完成测试");

    Carousel *carousel() const { return m_carousel; }
    QString okLab() const { return OK_LAB; }
    QList<XxdQiPaoItemRender *> bubbles() const { return m_bubbles.items(); }
    QList<XxdPinTuItemRender *> pieces() const { return m_pieces.items(); }
    QList<XxdAnswerItemRender *> options() const { return m_options.items(); }
    QList<XxdUserTimeItemRender *> timeCells() const { return m_timeCells.items(); }
    QList<XxdRankItemRend *> rankRows() const { return m_rankRows.items(); }
    TickTimer *timer() const { return m_timer; }

    // The top bar's back step.
    bool stepBack() override;

    // The result notice's button.
    Q_INVOKABLE void answerAlertBtnHandler();
    // rank_img, the two tabs and the review entry.
    Q_INVOKABLE void showRank();
    Q_INVOKABLE void seeRank(int kind);
    Q_INVOKABLE void seeAnswer();

private:
    ObjectListModel *piecesModel() { return &m_pieces; }
    ObjectListModel *optionsModel() { return &m_options; }
    ObjectListModel *timeCellsModel() { return &m_timeCells; }
    ObjectListModel *rankRowsModel() { return &m_rankRows; }

    void fillRing();
    void showSheet();
    void showResult(const QString &answer);
    void timeBegin();
    void timeEnd();
    void rebuildOptions();
    void rebuildTimeCells();
    void rebuildRankRows();

    Carousel *m_carousel;
    ObjectList<XxdQiPaoItemRender> m_bubbles;
    ObjectList<XxdPinTuItemRender> m_pieces;
    ObjectList<XxdAnswerItemRender> m_options;
    ObjectList<XxdUserTimeItemRender> m_timeCells;
    ObjectList<XxdRankItemRend> m_rankRows;
    TickTimer *m_timer = nullptr;
};
