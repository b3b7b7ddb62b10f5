/*
 * Holds the app's shared state in one QObject whose fields come from the ZV_FIELD and ZV_RECORD
 * macros. A setter compares, stores and then emits, so a directly connected handler already reads
 * the new value and runs before the setter returns. Value fields are copied in and out and can be
 * written from QML; record fields hold a shared_ptr, compared by pointer, and QML can only read
 * the raw object. Changing a record in place therefore emits nothing here. Code reaches the
 * instance through self(), usually under the alias IM.
 */
#pragma once

#include "tools/ObservableField.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// Forward declarations are enough here because a shared_ptr to an incomplete type can be held,
// copied and compared. A source file that looks inside a record must include that record's own
// header.
class LocalStore;
class UserVO;
class PointVO;
class MyselfMapPointVO;
class AreaTipVO;
class PathPointVO;
class SearchItemVO;
class JpVO;
class JpListVO;
class HdsqGroupVO;
class HdsqGrupContentVO;
class HdsqSubjectVO;
class HdsqZhuanJiaVO;
class GameTaskVO;
class YycxVO;
class YycxChangCiVO;
class XxdQiPaoVO;
class XxdQuestionVO;
// List fields hold a RecordList by pointer. Setting the same list again after changing its
// contents is a write of the value already held, so only putting another list in its place emits
// the field's signal.
class RecordList;

// The code moc generates for a pointer property needs the complete class, while this header only
// declares it. Q_MOC_INCLUDE puts the include into moc's output alone. A new ZV_RECORD type needs
// both a forward declaration above and a line here.
Q_MOC_INCLUDE("platform/LocalStore.h")
Q_MOC_INCLUDE("vo/UserVO.h")
Q_MOC_INCLUDE("vo/PointVO.h")
Q_MOC_INCLUDE("vo/MyselfMapPointVO.h")
Q_MOC_INCLUDE("vo/AreaTipVO.h")
Q_MOC_INCLUDE("vo/PathPointVO.h")
Q_MOC_INCLUDE("vo/SearchItemVO.h")
Q_MOC_INCLUDE("vo/JpVO.h")
Q_MOC_INCLUDE("vo/JpListVO.h")
Q_MOC_INCLUDE("vo/hdsq/HdsqGroupVO.h")
Q_MOC_INCLUDE("vo/hdsq/HdsqGrupContentVO.h")
Q_MOC_INCLUDE("vo/hdsq/HdsqSubjectVO.h")
Q_MOC_INCLUDE("vo/hdsq/HdsqZhuanJiaVO.h")
Q_MOC_INCLUDE("vo/GameTaskVO.h")
Q_MOC_INCLUDE("vo/YycxVO.h")
Q_MOC_INCLUDE("vo/YycxChangCiVO.h")
Q_MOC_INCLUDE("vo/xxd/XxdQiPaoVO.h")
Q_MOC_INCLUDE("vo/xxd/XxdQuestionVO.h")
Q_MOC_INCLUDE("vo/RecordList.h")

using PointDic = QHash<int, std::shared_ptr<PointVO>>;
using PathCache = QHash<int, QList<QPointF>>;
using GameDic = QHash<int, std::shared_ptr<RecordList>>;
// The route being built in the routes menu, kept while the visitor logs in
// (the menu is dropped meanwhile): the built stops with their fields' texts,
// the keyword field with its pick, and whether the side menu was out.
struct CglxDraft
{
    struct Stop
    {
        // Shared with whoever else holds the item, so the draft keeps it alive after the menu is
        // gone.
        std::shared_ptr<SearchItemVO> point;
        QString txt;
        // The item is compared by pointer and the text by content: two stops with equal texts but
        // separately created items are different.
        bool operator==(const Stop &) const = default;
    };
    // List equality goes by position, so the same stops in another order make a different draft.
    QList<Stop> stops;
    QString keyword;
    // Null when nothing was picked; a typed keyword without a pick still makes the draft
    // non-empty.
    std::shared_ptr<SearchItemVO> pick;
    bool menuShown = false;

    // The menu's state is left out on purpose: a draft with no stops, no keyword and no pick
    // counts as empty even when menuShown is true, since it holds no route to restore.
    bool isEmpty() const { return stops.isEmpty() && keyword.isEmpty() && !pick; }
    // setCglxDraft() needs this operator, which it reaches through the generic zv::sameValue().
    // Every member takes part, so a draft that differs only in menuShown is stored and notified.
    // The texts use QString's own comparison, where null equals empty, unlike a plain QString
    // field of the manager.
    bool operator==(const CglxDraft &) const = default;
};

// Registers the types with QVariant so that they can serve as property types. The hashes need
// their one-word aliases for the macros too: the comma inside QHash<int, ...> would be taken as an
// argument separator by ZV_FIELD and by this macro.
Q_DECLARE_METATYPE(PointDic)
Q_DECLARE_METATYPE(PathCache)
Q_DECLARE_METATYPE(GameDic)
Q_DECLARE_METATYPE(CglxDraft)

// The one holder of the app's shared state. Every field is an observable
// property; a write notifies its observers synchronously, and a write of the
// value already held notifies nobody. Fields are grouped by the feature that
// owns them.
class InstanceManager : public QObject
{
    Q_OBJECT

    // --- Device, layout and local store
    ZV_FIELD(LocalStore *, so, setSo, nullptr)
    ZV_FIELD(QString, host_mac, setHost_mac)
    ZV_FIELD(QString, host_ip, setHost_ip)
    ZV_FIELD(double, Real_WIDTH, setReal_WIDTH, 1080)
    ZV_FIELD(double, Real_HEIGHT, setReal_HEIGHT, 1920)
    ZV_FIELD(double, appScaleX, setAppScaleX, zv::NaN)
    ZV_FIELD(double, appScaleY, setAppScaleY, zv::NaN)
    // The stage: 1080 design units wide, scaled uniformly to the window by
    // stageScale, stageHeight units tall (1920 or more), its left edge at
    // window x stageX (the stage is centred on a window wider than 9:16).
    ZV_FIELD(double, stageScale, setStageScale, 1)
    ZV_FIELD(double, stageHeight, setStageHeight, 1920)
    ZV_FIELD(double, stageX, setStageX, 0)

    // --- Server
    ZV_FIELD(QString, APP_SERVER_URL, setAPP_SERVER_URL)
    ZV_FIELD(QString, baseUrl, setBaseUrl)
    ZV_FIELD(QString, resourceBaseUrl, setResourceBaseUrl)
    ZV_FIELD(bool, isIn, setIsIn, false)

    // --- Menus and loading overlay
    ZV_FIELD(QString, curMenuName, setCurMenuName)
    ZV_FIELD(int, curMenuLev, setCurMenuLev, 0)
    ZV_FIELD(QString, loginPreMenuName, setLoginPreMenuName)
    ZV_FIELD(QString, loading, setLoading)

    // --- The logged-in user
    ZV_RECORD(UserVO, userVO, setUserVO)

    // --- Floor map
    ZV_FIELD(double, mapScale, setMapScale, 2)
    ZV_FIELD(int, curShowFloorCode, setCurShowFloorCode, 2)
    ZV_FIELD(PointDic, mapPointDic, setMapPointDic)
    ZV_FIELD(bool, mapDrag, setMapDrag, false)
    ZV_FIELD(int, zoomLev, setZoomLev, 3)
    ZV_FIELD(double, zoomScale, setZoomScale, 1)
    ZV_FIELD(double, preScale, setPreScale, 1)
    ZV_FIELD(int, curShowTip, setCurShowTip, 0)
    ZV_FIELD(bool, qiPaoEffStart, setQiPaoEffStart, false)
    ZV_FIELD(bool, showXbIcon, setShowXbIcon, false)
    ZV_FIELD(bool, showBbIcon, setShowBbIcon, true)
    ZV_FIELD(bool, showJpIcon, setShowJpIcon, true)
    ZV_FIELD(bool, showSpIcon, setShowSpIcon, true)
    ZV_RECORD(MyselfMapPointVO, mySelfPos, setMySelfPos)
    ZV_FIELD(QString, curAreaId, setCurAreaId)
    ZV_RECORD(AreaTipVO, curAreaTip, setCurAreaTip)
    ZV_FIELD(int, curAreaTipNum, setCurAreaTipNum, 0)
    ZV_RECORD(PathPointVO, curPathBeginPoint, setCurPathBeginPoint)
    ZV_RECORD(PathPointVO, curPathEndPoint, setCurPathEndPoint)
    ZV_FIELD(PathCache, curPathCache, setCurPathCache)
    ZV_FIELD(bool, showMapLine, setShowMapLine, true)
    ZV_FIELD(bool, lineMenuIsClose, setLineMenuIsClose, false)

    // --- Routes and search
    ZV_FIELD(int, cglx_route_type, setCglx_route_type, 1)
    ZV_FIELD(int, xtglLuXianNum, setXtglLuXianNum, 0)
    ZV_RECORD(SearchItemVO, selPoint, setSelPoint)
    ZV_FIELD(CglxDraft, cglxDraft, setCglxDraft)

    // --- Exhibit views
    ZV_RECORD(JpVO, jpVO, setJpVO)
    ZV_RECORD(RecordList, curJpList, setCurJpList)
    ZV_FIELD(int, curJpSelIndex, setCurJpSelIndex, 0)
    ZV_RECORD(JpListVO, curSelJpListVO, setCurSelJpListVO)
    ZV_RECORD(JpListVO, curYhssThumVO, setCurYhssThumVO)
    ZV_FIELD(bool, isShowBiaoBenXieZheng, setIsShowBiaoBenXieZheng, false)
    ZV_FIELD(int, curPicShowIndex, setCurPicShowIndex, 0)
    ZV_FIELD(int, curSelBackReplyId, setCurSelBackReplyId, 0)

    // --- Community
    ZV_FIELD(int, curHdsqMenuName, setCurHdsqMenuName, 0)
    ZV_FIELD(QStringList, hdsqMenuNameArr, setHdsqMenuNameArr)
    ZV_FIELD(QStringList, hdsqMenuDesArr, setHdsqMenuDesArr)
    ZV_RECORD(HdsqGroupVO, curSelGroupVO, setCurSelGroupVO)
    ZV_RECORD(HdsqGrupContentVO, curSelGroupContentVO, setCurSelGroupContentVO)
    ZV_FIELD(int, curSelTcSrcType, setCurSelTcSrcType, 0)
    ZV_FIELD(bool, haveZhuanJiaTiWen, setHaveZhuanJiaTiWen, false)
    ZV_RECORD(RecordList, subjectList, setSubjectList)
    ZV_RECORD(RecordList, zhuanJiaList, setZhuanJiaList)
    ZV_RECORD(HdsqSubjectVO, curSelSubjectVO, setCurSelSubjectVO)
    ZV_RECORD(HdsqSubjectVO, curPostSelSubjectVO, setCurPostSelSubjectVO)
    ZV_RECORD(HdsqZhuanJiaVO, curPostSelZhuanJiaVO, setCurPostSelZhuanJiaVO)

    // --- User centre
    ZV_FIELD(int, curSelXtgl, setCurSelXtgl, 1)
    ZV_FIELD(bool, showXtgl_userinfo, setShowXtgl_userinfo, false)
    ZV_FIELD(bool, showXtgl_editUserinfo, setShowXtgl_editUserinfo, false)
    ZV_FIELD(int, xtglBackNum, setXtglBackNum, 0)
    ZV_RECORD(RecordList, xtglBackList, setXtglBackList)
    ZV_RECORD(RecordList, xtglQuesList, setXtglQuesList)
    ZV_RECORD(RecordList, xtglPinLunList, setXtglPinLunList)
    ZV_RECORD(HdsqGrupContentVO, curXtglQuestSelVO, setCurXtglQuestSelVO)
    ZV_FIELD(int, xtgl_hdsqId, setXtgl_hdsqId, -1)
    ZV_RECORD(RecordList, xtglGameList, setXtglGameList)
    ZV_RECORD(RecordList, xtglGameTypeList, setXtglGameTypeList)
    ZV_FIELD(int, curXtglGameSelectType, setCurXtglGameSelectType, 0)
    ZV_FIELD(GameDic, xtglGameDic, setXtglGameDic)
    ZV_FIELD(int, xtglGameNum, setXtglGameNum, 0)

    // --- Treasure hunt
    ZV_FIELD(int, curXbyxType, setCurXbyxType, 0)
    ZV_RECORD(GameTaskVO, curSelTaskVO, setCurSelTaskVO)
    ZV_FIELD(int, curXbyxBeginId, setCurXbyxBeginId, 0)
    ZV_FIELD(int, curXbyxBeginType, setCurXbyxBeginType, 0)
    ZV_RECORD(GameTaskVO, curXbyxBeginTaskVO, setCurXbyxBeginTaskVO)
    ZV_FIELD(double, curXbyxBeginTime, setCurXbyxBeginTime, zv::NaN)
    ZV_RECORD(RecordList, curXbyxMapPointVec, setCurXbyxMapPointVec)

    // --- Booking
    ZV_FIELD(int, curYycxType, setCurYycxType, 0)
    ZV_FIELD(QDateTime, yycx_date, setYycx_date, QDateTime::currentDateTime())
    ZV_RECORD(RecordList, curYycxListArr, setCurYycxListArr)
    ZV_RECORD(YycxVO, curYycxVO, setCurYycxVO)
    ZV_RECORD(YycxVO, curMapClicYycxVO, setCurMapClicYycxVO)
    ZV_FIELD(int, curYycxPersonType, setCurYycxPersonType, 0)
    ZV_FIELD(QString, yycx_menu_sz, setYycx_menu_sz, QStringLiteral("教育活动"))
    ZV_RECORD(YycxChangCiVO, curChangCiVo, setCurChangCiVo)
    ZV_FIELD(int, curYycxTipNum, setCurYycxTipNum, 0)

    // --- Study sheets
    ZV_RECORD(RecordList, xxdStudyArr, setXxdStudyArr)
    ZV_RECORD(XxdQiPaoVO, xxdCurSelQiPaoVO, setXxdCurSelQiPaoVO)
    ZV_RECORD(RecordList, xxdQuestionsArr, setXxdQuestionsArr)
    ZV_RECORD(XxdQuestionVO, xxdCurSelQuestionVO, setXxdCurSelQuestionVO)
    ZV_FIELD(int, xxdCurSelQuestionIndex, setXxdCurSelQuestionIndex, 0)
    ZV_FIELD(QString, xxdCurSelQuestionRealAnswer, setXxdCurSelQuestionRealAnswer)
    ZV_FIELD(int, xxdCurQuestionsScore, setXxdCurQuestionsScore, 0)
    ZV_FIELD(int, xxdCurQuestionsUsedTime, setXxdCurQuestionsUsedTime, 0)
    ZV_RECORD(RecordList, xxdCurQuestionsUsedTimeList, setXxdCurQuestionsUsedTimeList)
    ZV_FIELD(int, xxdTimeCount, setXxdTimeCount, 0)
    ZV_RECORD(RecordList, xxdRankList, setXxdRankList)
    ZV_FIELD(int, xxdSeeRankType, setXxdSeeRankType, 0)
    ZV_FIELD(bool, xxdSeeAnswer, setXxdSeeAnswer, false)
    ZV_FIELD(QString, Answer_A, setAnswer_A, QStringLiteral("a"))
    ZV_FIELD(QString, Answer_B, setAnswer_B, QStringLiteral("b"))
    ZV_FIELD(QString, Answer_C, setAnswer_C, QStringLiteral("c"))
    ZV_FIELD(QString, Answer_D, setAnswer_D, QStringLiteral("d"))

    // --- Constants
    Q_PROPERTY(double MAX_WIDTH READ maxWidth CONSTANT)
    Q_PROPERTY(double MAX_HEIGHT READ maxHeight CONSTANT)
    Q_PROPERTY(double MAP_WIDTH READ mapWidth CONSTANT)
    Q_PROPERTY(double MAP_HEIGHT READ mapHeight CONSTANT)
    Q_PROPERTY(QVariantMap fontFilter READ fontFilter CONSTANT)
    Q_PROPERTY(QVariantMap lineFilter READ lineFilter CONSTANT)
    Q_PROPERTY(QVariantMap blurFilter READ blurFilter CONSTANT)
    Q_PROPERTY(QVariantMap disabledFilter READ disabledFilter)

public:
    // The design size, which Real_WIDTH and Real_HEIGHT also start from. MAX_HEIGHT is not an
    // upper limit for the stage, whose stageHeight is 1920 or more.
    static constexpr double MAX_WIDTH = 1080;
    static constexpr double MAX_HEIGHT = 1920;
    // Kept as doubles like the stage size, so a ratio is not cut to an integer: MAX_WIDTH /
    // MAP_WIDTH is about 0.132, where integer division would give 0.
    static constexpr double MAP_WIDTH = 8192;
    static constexpr double MAP_HEIGHT = 8192;

    // Menu keys and their titles.
    static inline const QString Menu_cgls = QStringLiteral("cgls");
    // Being inline, these strings may be defined in a header and still exist once in the program.
    // They are built during static initialisation, so the initialiser of a global in another
    // source file must not count on them being ready.
    static inline const QString Menu_hdsq = QStringLiteral("hdsq");
    static inline const QString Menu_xtgl = QStringLiteral("xtgl");
    static inline const QString Menu_xxd = QStringLiteral("xxd");
    static inline const QString Menu_yhss = QStringLiteral("yhss");
    static inline const QString Menu_yycx = QStringLiteral("yycx");
    static inline const QString Menu_xbyx = QStringLiteral("xbyx");
    // Each title pairs with the key of the same suffix: Menu_yhss, "yhss", goes with
    // Menu_Name_yhss. The pairing is by name only, so a new menu needs a constant in both groups.
    static inline const QString Menu_Name_cgls = QStringLiteral("参观路线");
    static inline const QString Menu_Name_hdsq = QStringLiteral("互动社区");
    static inline const QString Menu_Name_xtgl = QStringLiteral("系统管理");
    static inline const QString Menu_Name_xxd = QStringLiteral("学习单");
    static inline const QString Menu_Name_yhss = QStringLiteral("藏品零距离");
    static inline const QString Menu_Name_yycx = QStringLiteral("预约查询");
    static inline const QString Menu_Name_xbyx = QStringLiteral("寻宝游戏");

    // The seven menus in the order of the right menu bar: key and title.
    static QList<QPair<QString, QString>> menus();
    // Takes a key such as "xxd", not a title. QML can call it on the object although it is static;
    // menus() is for C++ only.
    Q_INVOKABLE static QString menuTitle(const QString &key);

    // Outside code cannot construct a manager, because the constructor is private, so this is
    // where it gets one. The change signals belong to this object, and observers connect to it.
    static InstanceManager *self();
    // Puts every field back to its initial value (each test starts afresh).
    static void resetForTests();

    // The two app-server hosts are configuration; the bases start public.
    static void configureHosts(const QString &publicHost, const QString &inHouseHost);
    // Static like configureHosts(), so asking for an address takes no instance, while the two
    // switch methods below are called on one.
    static QString publicServerUrl();
    static QString inHouseServerUrl();
    void switchToPublicServer();
    void switchToInHouseServer();

    // Packaged pictures by name ("map_2", "point_1", "floor_3_press", ...).
    Q_INVOKABLE static QString picture(const QString &name);

    // The constants are static members, which a property cannot name in READ, hence these getters.
    // Their values never change, which is what allows the properties to be CONSTANT: QML reads
    // them without watching for a signal.
    double maxWidth() const { return MAX_WIDTH; }
    double maxHeight() const { return MAX_HEIGHT; }
    double mapWidth() const { return MAP_WIDTH; }
    double mapHeight() const { return MAP_HEIGHT; }
    // The properties over these three maps are declared CONSTANT, so a binding does not read them
    // again and their content has to stay the same for the whole run. The disabledFilter property
    // is not CONSTANT and has no change signal either.
    static QVariantMap fontFilter();
    static QVariantMap lineFilter();
    static QVariantMap blurFilter();
    // A new grey colour-matrix filter on every read.
    static QVariantMap disabledFilter();

    // The one notifier of every field's change signal.
    static QObject *staticEventDispatcher() { return self(); }

    // Text helpers.
    static QString format(const QString &pattern, const QStringList &args);
    // This helper and the two below are invokable, so QML can call them on the object. The
    // format() helper above is left to C++.
    Q_INVOKABLE static QString convertDateStr(const QString &dateTime);
    Q_INVOKABLE static QString formatTime(int seconds);
    Q_INVOKABLE static QString formatTimeNotHour(int seconds);

private:
    // Only the class's own static functions can call this. Initial values come from the macros'
    // member initialisers: a field declared without one starts value-initialised, such as an empty
    // string or a null record. The default of yycx_date is evaluated at construction, so it keeps
    // that moment until it is set. Fields starting at NaN mean "not set yet" to a reader using
    // std::isnan, since NaN never equals itself; their setters still treat NaN as unchanged.
    explicit InstanceManager(QObject *parent = nullptr);
    static QString timeToStr(int value);
};

using IM = InstanceManager;
