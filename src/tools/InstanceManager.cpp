/*
 * Holds one shared InstanceManager with the server addresses and the selections that screens begin
 * with. self() creates it at first use; the host names live outside it, so they survive a reset
 * and can be set before it exists. The other functions work out menu titles, picture paths, filter
 * descriptions and date or time texts from their arguments and fixed tables.
 */
#include "tools/InstanceManager.h"

#include "platform/LocalStore.h"
#include "vo/AreaTipVO.h"
#include "vo/GameTaskVO.h"
#include "vo/JpListVO.h"
#include "vo/JpVO.h"
#include "vo/MyselfMapPointVO.h"
#include "vo/PathPointVO.h"
#include "vo/PointVO.h"
#include "vo/RecordList.h"
#include "vo/SearchItemVO.h"
#include "vo/UserVO.h"
#include "vo/YycxChangCiVO.h"
#include "vo/YycxVO.h"
#include "vo/hdsq/HdsqGroupVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/hdsq/HdsqZhuanJiaVO.h"
#include "vo/xxd/XxdQiPaoVO.h"
#include "vo/xxd/XxdQuestionVO.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {

InstanceManager *g_instance = nullptr;
QString g_publicHost = QStringLiteral("127.0.0.1");
QString g_inHouseHost = QStringLiteral("127.0.0.2");

void destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// Key -1 with a prompt as its value stands for no subject chosen yet.
std::shared_ptr<HdsqSubjectVO> placeholderSubject()
{
    auto subject = zv::makeRecord<HdsqSubjectVO>();
    subject->setKey(-1);
    subject->setValue(QStringLiteral("选择学科"));
    return subject;
}

// Shared by fontFilter() and lineFilter(), which differ only in alpha, 0.7 and 1.0.
QVariantMap glow(double alpha)
{
    return {{QStringLiteral("kind"), QStringLiteral("glow")},
            {QStringLiteral("color"), QStringLiteral("#FFFFFF")},
            {QStringLiteral("alpha"), alpha},
            {QStringLiteral("blurX"), 4},
            {QStringLiteral("blurY"), 4},
            {QStringLiteral("strength"), 10},
            {QStringLiteral("quality"), 1}};
}

} // namespace

InstanceManager::InstanceManager(QObject *parent) : QObject(parent)
{
    // A new instance starts on the public addresses, with any host that configureHosts() set
    // earlier.
    const QString base = publicServerUrl();
    m_APP_SERVER_URL = base;
    m_baseUrl = base + QStringLiteral("/museum/");
    m_resourceBaseUrl = base + QStringLiteral("/museum/");
    m_mySelfPos = zv::makeRecord<MyselfMapPointVO>();
    m_hdsqMenuNameArr = {QStringLiteral("兴趣小组"), QStringLiteral("活动派"), QStringLiteral("专家来了"),
                         QStringLiteral("随手拍")};
    m_hdsqMenuDesArr = {
        QStringLiteral("组建自己的兴趣小组，寻找志趣相投的小伙伴，一起聊一聊大自然的奇妙变化，追踪小萌物的成长足迹。"),
        QStringLiteral("活动派"),
        QStringLiteral("是不是经常碰到不知名的花花草草或小动物，又不知道该问谁？上传照片，写下你的疑惑，“专家来了”为你解答。"),
        QStringLiteral("参观过程中被哪个标本戳中萌点？哪个展区是你的最爱？拍一拍，传一传，随时随地分享自然体验和感受。")};
    m_curSelSubjectVO = placeholderSubject();
    m_curPostSelSubjectVO = placeholderSubject();
    m_curPostSelZhuanJiaVO = zv::makeRecord<HdsqZhuanJiaVO>();
    m_curPostSelZhuanJiaVO->setId(-1);
    m_curPostSelZhuanJiaVO->setName(QStringLiteral("选择专家"));
}

InstanceManager *InstanceManager::self()
{
    if (!g_instance) {
        g_instance = new InstanceManager;
        // Without this the QML engine could take ownership of the parentless object and delete it
        // while C++ still uses it.
        QQmlEngine::setObjectOwnership(g_instance, QQmlEngine::CppOwnership);
        static bool routineAdded = false;
        // The flag outlives the instance, so the routine is not added twice after resetForTests().
        // It deletes whichever instance exists when the QCoreApplication goes down.
        if (!routineAdded && QCoreApplication::instance()) {
            qAddPostRoutine(destroyInstance);
            routineAdded = true;
        }
    }
    return g_instance;
}

void InstanceManager::resetForTests()
{
    // Pointers taken from self() before this dangle afterwards.
    destroyInstance();
    self();
}

void InstanceManager::configureHosts(const QString &publicHost, const QString &inHouseHost)
{
    g_publicHost = publicHost;
    g_inHouseHost = inHouseHost;
    // An instance on the public server takes the new address at once; one on the in-house server
    // keeps its addresses until the next switch.
    if (g_instance && !g_instance->isIn())
        g_instance->switchToPublicServer();
}

QString InstanceManager::publicServerUrl()
{
    return QStringLiteral("http://") + g_publicHost + QStringLiteral(":8080");
}

QString InstanceManager::inHouseServerUrl()
{
    return QStringLiteral("http://") + g_inHouseHost + QStringLiteral(":8080");
}

void InstanceManager::switchToPublicServer()
{
    const QString base = publicServerUrl();
    setAPP_SERVER_URL(base);
    setBaseUrl(base + QStringLiteral("/museum/"));
    setResourceBaseUrl(base + QStringLiteral("/museum/"));
    // isIn is set last, so code that reacts to it finds the new addresses in place.
    setIsIn(false);
}

void InstanceManager::switchToInHouseServer()
{
    const QString base = inHouseServerUrl();
    setAPP_SERVER_URL(base);
    setBaseUrl(base + QStringLiteral("/museum/"));
    setResourceBaseUrl(base + QStringLiteral("/museum/"));
    setIsIn(true);
}

QList<QPair<QString, QString>> InstanceManager::menus()
{
    return {{Menu_cgls, Menu_Name_cgls}, {Menu_yhss, Menu_Name_yhss}, {Menu_xxd, Menu_Name_xxd},
            {Menu_xbyx, Menu_Name_xbyx}, {Menu_yycx, Menu_Name_yycx}, {Menu_hdsq, Menu_Name_hdsq},
            {Menu_xtgl, Menu_Name_xtgl}};
}

QString InstanceManager::menuTitle(const QString &key)
{
    for (const auto &menu : menus())
        if (menu.first == key)
            return menu.second;
    return QString();
}

QString InstanceManager::picture(const QString &name)
{
    // Pictures are packaged under qrc:/res/<kind>/<name>.svg; the floor
    // textures are chosen by the map's image layer itself.
    static const QHash<QString, QString> kinds = [] {
        // Built once, at the first call. A new map picture must be entered here, or its path will
        // point to common.
        QHash<QString, QString> k;
        const QStringList mapPictures = {
            QStringLiteral("map_bg"), QStringLiteral("point_0_0"), QStringLiteral("point_0_1"),
            QStringLiteral("point_0_vis"), QStringLiteral("point_1"), QStringLiteral("point_2"),
            QStringLiteral("point_3"), QStringLiteral("point_8"), QStringLiteral("mapZoom0"),
            QStringLiteral("mapZoom1"), QStringLiteral("mapZoom2"), QStringLiteral("mapZoom3")};
        for (const QString &p : mapPictures)
            k.insert(p, QStringLiteral("map"));
        for (int floor = 1; floor <= 5; ++floor) {
            k.insert(QStringLiteral("floor_icon_%1").arg(floor), QStringLiteral("map"));
            k.insert(QStringLiteral("floor_%1").arg(floor), QStringLiteral("map"));
            k.insert(QStringLiteral("floor_%1_press").arg(floor), QStringLiteral("map"));
        }
        k.insert(QStringLiteral("loading_eff"), QStringLiteral("common"));
        return k;
    }();
    // The "xxd" prefix goes before the table. "point_1" gives res/map/point_1.svg, and a name the
    // table lacks falls to common; whether the picture exists is not checked.
    const QString kind = name.startsWith(QLatin1String("xxd")) ? QStringLiteral("xxd")
                                                               : kinds.value(name, QStringLiteral("common"));
    return QStringLiteral("qrc:/res/%1/%2.svg").arg(kind, name);
}

QVariantMap InstanceManager::fontFilter()
{
    return glow(0.7);
}

QVariantMap InstanceManager::lineFilter()
{
    return glow(1.0);
}

QVariantMap InstanceManager::blurFilter()
{
    return {{QStringLiteral("kind"), QStringLiteral("blur")},
            {QStringLiteral("blurX"), 8},
            {QStringLiteral("blurY"), 8},
            {QStringLiteral("quality"), 3}};
}

QVariantMap InstanceManager::disabledFilter()
{
    // The weights add up to 1, so white stays white and other colours turn grey: pure red at 255
    // gives about 57 in all three channels. The fourth row leaves alpha as it is.
    const QVariantList grey = {0.2225, 0.7169, 0.0606, 0, 0};
    const QVariantList matrix = {QVariant(grey), QVariant(grey), QVariant(grey), QVariant(QVariantList{0, 0, 0, 1, 0})};
    return {{QStringLiteral("kind"), QStringLiteral("colorMatrix")}, {QStringLiteral("matrix"), matrix}};
}

QString InstanceManager::format(const QString &pattern, const QStringList &args)
{
    QString out = pattern;
    // "{0}-{1}" with "a" and "b" gives "a-b". A number can occur more than once, and one without
    // an argument stays in the text.
    for (int i = 0; i < args.size(); ++i)
        out.replace(QLatin1Char('{') + QString::number(i) + QLatin1Char('}'), args.at(i));
    return out;
}

QString InstanceManager::convertDateStr(const QString &dateTime)
{
    // Cuts at the first blank: "2015-3-7 10:00:00" becomes "2015/3/7 10:00:00 GMT", the form
    // bookingStart() in Booking.cpp matches. Without a blank the time part is empty and two blanks
    // stand before GMT.
    const int blank = dateTime.indexOf(QLatin1Char(' '));
    QString datePart = blank < 0 ? dateTime : dateTime.left(blank);
    const QString timePart = blank < 0 ? QString() : dateTime.mid(blank + 1);
    datePart.replace(QLatin1Char('-'), QLatin1Char('/'));
    return format(QStringLiteral("{0} {1} {2}"), {datePart, timePart, QStringLiteral("GMT")});
}

QString InstanceManager::timeToStr(int value)
{
    // Expects 0 or more; a minus sign would land behind the zero.
    return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

QString InstanceManager::formatTime(int seconds)
{
    // 3725 gives 1, then 125 / 60 = 2, then 5: "01:02:05". Hours run on past 24, so 90000 reads
    // "25:00:00".
    return timeToStr(seconds / 3600) + QLatin1Char(':') + timeToStr((seconds % 3600) / 60) + QLatin1Char(':')
           + timeToStr(seconds % 60);
}

QString InstanceManager::formatTimeNotHour(int seconds)
{
    // Whole hours are dropped: 3725 reads "02:05", the same as 125.
    return timeToStr((seconds % 3600) / 60) + QLatin1Char(':') + timeToStr(seconds % 60);
}
