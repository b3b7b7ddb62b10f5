/*
 * Ties event type strings to the commands that serve them. Constructing a controller registers one
 * bus listener per table row, with the controller as context; from then on a dispatched event
 * whose type equals the row's string has its command built, parented to the controller and
 * executed before dispatch returns. When the controller is destroyed, the bus stops calling those
 * listeners.
 */
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class Command;

// One row of the command table: an event type and the command that serves it.
struct CommandRow
{
    // Compared as an exact, case-sensitive key. Two rows with the same type both run, in table
    // order.
    QString type;
    // Called once per event and must return a new, non-null command, because the result is given a
    // parent and executed without a check.
    std::function<Command *()> make;
};

// The front controller: for every event of a registered type it creates a
// fresh command and runs it. The table itself is data (CommandTable.cpp).
class GlobalController : public QObject
{
    Q_OBJECT
public:
    // The plain event types that the controller names itself.
    static inline const QString GET_SYSTEMS = QStringLiteral("getSystems");
    // The bus matches the value, not the constant's name, and the two can differ: here the value
    // ends in a plural "Menus".
    static inline const QString HIDE_ALL_MENU = QStringLiteral("hideAllMenus");
    static inline const QString YYCX_GET_PERSON_TYPES = QStringLiteral("yycxGetPersonTypes");
    static inline const QString YYCX_GET_PERSON_TYPES_OK = QStringLiteral("yycxGetPersonTypesOk");
    static inline const QString GET_XBYX_TYPE = QStringLiteral("getXbyxTypeEvent");
    static inline const QString GET_XBYX_TYPE_Ok = QStringLiteral("getXbyxTypeOkEvent");
    static inline const QString SHOW_XBYX_MAP_ICON = QStringLiteral("showXbyxMapIconEvent");
    static inline const QString SHOW_XBYX_MAP_ICON_Ok = QStringLiteral("showXbyxMapIconOkEvent");
    static inline const QString GET_YYCX_LSIT = QStringLiteral("getYycxListEvent");
    static inline const QString GET_YYCX_LSIT_OK = QStringLiteral("getYycxListOkEvent");
    static inline const QString DEPTH_ONE_POINT = QStringLiteral("depthOnePoint");
    static inline const QString GET_YHSS_SID = QStringLiteral("getYhssSid");
    static inline const QString GET_HDSQ_ZHUANJIA_SUBJEDCTS = QStringLiteral("getHdsqZhuanJiaSubjects");
    // Ends in "OK", while "getYycxListOkEvent" above uses "Ok"; a literal typed with the wrong
    // case would reach no listener.
    static inline const QString GET_HDSQ_ZHUANJIA_SUBJEDCTS_OK = QStringLiteral("getHdsqZhuanJiaSubjectsOK");
    static inline const QString GET_JP_GROUP_LIST = QStringLiteral("getJPGroupList");
    static inline const QString XTGL_GET_MY_QUESTION = QStringLiteral("xtglGetMyQuestion");
    static inline const QString XTGL_GET_MY_PINLUN = QStringLiteral("xtglGetMyPinLun");
    static inline const QString XTGL_GET_MY_GAME = QStringLiteral("xtglGetMyGame");
    static inline const QString HDSQ_CONTENT_ZAN = QStringLiteral("hdsqContentZanEvent");
    static inline const QString XXD_GET_STUDY_LIST = QStringLiteral("xxdGetStudyListEvent");
    static inline const QString XXD_GET_STUDY_LIST_OK = QStringLiteral("xxdGetStudyListOkEvent");
    static inline const QString XXD_GET_QUESTIONS_LIST = QStringLiteral("xxdGetQuestionsListEvent");
    static inline const QString XXD_GET_QUESTIONS_LIST_OK = QStringLiteral("xxdGetQuestionsListOkEvent");
    static inline const QString XXD_GET_USERD_TIME_LIST = QStringLiteral("xxdGetUserdTimeList");
    static inline const QString XXD_TIME_BEGIN = QStringLiteral("xxdTimeBeginEvent");
    static inline const QString XXD_TIME_END = QStringLiteral("xxdTimeEndEvent");
    static inline const QString XXD_ALL_QUESTIONS_FINISHED = QStringLiteral("xxdAllQuestionsFinishedEvent");
    static inline const QString XXD_GET_RANK_LSIT = QStringLiteral("xxdGetRankListEvent");

    // Subscribes at once, so a second live controller would make every table event run its command
    // twice.
    explicit GlobalController(QObject *parent = nullptr);

    // The rows of the table, in registration order.
    static const std::vector<CommandRow> &commandTable();

private:
    // Meant to run once, from the constructor: the bus does not filter duplicates, so another call
    // would double every row.
    void initialiseCommands();
};
