#include "view/menuView/XtglPanel.h"

#include "controll/GlobalController.h"
#include "controll/event/CameraViewEvent.h"
#include "controll/event/xtgl/DelPostAndReplyEvent.h"
#include "controll/event/xtgl/UserTourManagerEvent.h"
#include "controll/event/xtgl/ChangePswEvent.h"
#include "controll/event/xtgl/UserLoginEvent.h"
#include "controll/event/xtgl/UserRegEvent.h"
#include "tools/AccountStore.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"

#include <QRegularExpression>

namespace {

// The shared record that a row shows, found in the list it came from.
std::shared_ptr<HdsqGrupContentVO> sharedOf(const std::shared_ptr<RecordList> &list, const HdsqGrupContentVO *record)
{
    if (!list || !record)
        return nullptr;
    for (const auto &item : list->items()) {
        if (item.get() == record)
            return std::static_pointer_cast<HdsqGrupContentVO>(item);
    }
    return nullptr;
}

} // namespace

XtglPanel::XtglPanel(QObject *parent) : MenuPanel(parent)
{
    IM::self()->setCurXtglQuestSelVO(nullptr);
    // However the password form goes, it forgets what was typed into it.
    connect(this, &XtglPanel::showChangePswChanged, this, [this] {
        if (showChangePsw())
            return;
        setOld_psw_ti(QString());
        setNew_psw_ti(QString());
        setRetype_ti(QString());
    });
    showHandler();
}

QString XtglPanel::avatarUrl(const QString &portrait) const
{
    return portrait.isEmpty() ? QString() : IM::self()->resourceBaseUrl() + portrait;
}

void XtglPanel::showHandler()
{
    setShowReg(false);
    setShowLogin(false);
    setShowHeadSet(false);
    IM *im = IM::self();
    const std::shared_ptr<UserVO> user = im->userVO();
    if (!user) {
        setShowLogin(true);
        im->setShowXtgl_userinfo(false);
        return;
    }
    if (!user->portrait().isEmpty())
        setHeadImg1(avatarUrl(user->portrait()));
    im->setShowXtgl_userinfo(true);
    userinfo_gp_showHandler();
}

void XtglPanel::userinfo_gp_showHandler()
{
    // Sent together; each answer lands in shared state when it comes.
    UserTourManagerEvent tours;
    tours.dispatch();
    m_routeCards.reload();
    for (const QString &type : {GlobalController::XTGL_GET_MY_QUESTION, GlobalController::XTGL_GET_MY_PINLUN,
                                GlobalController::XTGL_GET_MY_GAME, GlobalController::GET_YYCX_LSIT}) {
        BusEvent request(type);
        request.dispatch();
    }
}

// --- Tabs and rows

void XtglPanel::showUserInfo(int tab)
{
    if (tab >= 1 && tab <= 5)
        IM::self()->setCurSelXtgl(tab);
}

void XtglPanel::openYycx()
{
    IM *im = IM::self();
    im->setCurYycxType(2);
    im->setCurMenuName(IM::Menu_yycx);
    im->setCurMenuLev(2);
}

void XtglPanel::openInHdsq(const HdsqGrupContentVO &record)
{
    IM *im = IM::self();
    switch (record.type()) {
    case 1:
        im->setCurHdsqMenuName(0);
        break;
    case 3:
        im->setCurHdsqMenuName(2);
        break;
    case 4:
        im->setCurHdsqMenuName(3);
        break;
    default:
        break;
    }
    // Opening the community drops this panel.
    im->setCurMenuName(IM::Menu_hdsq);
    im->setCurMenuLev(2);
}

void XtglPanel::openQuest(HdsqGrupContentVO *post)
{
    const std::shared_ptr<HdsqGrupContentVO> record = sharedOf(IM::self()->xtglQuesList(), post);
    if (!record)
        return;
    IM::self()->setCurXtglQuestSelVO(record);
    openInHdsq(*record);
}

void XtglPanel::openPinLun(HdsqGrupContentVO *comment)
{
    const std::shared_ptr<HdsqGrupContentVO> record = sharedOf(IM::self()->xtglPinLunList(), comment);
    if (!record)
        return;
    if (record->type() != 1)
        IM::self()->setXtgl_hdsqId(record->id());
    openInHdsq(*record);
}

void XtglPanel::delQuest(HdsqGrupContentVO *post)
{
    if (const auto record = sharedOf(IM::self()->xtglQuesList(), post)) {
        DelPostAndReplyEvent request(DelPostAndReplyEvent::DEL_XTGL_POST_EVENT, record);
        request.dispatch();
    }
}

void XtglPanel::delPinLun(HdsqGrupContentVO *comment)
{
    if (const auto record = sharedOf(IM::self()->xtglPinLunList(), comment)) {
        DelPostAndReplyEvent request(DelPostAndReplyEvent::DEL_XTGL_REPLY_EVENT, record);
        request.dispatch();
    }
}

void XtglPanel::selectGameType(int id)
{
    zv::userCentre::selectGameType(id);
}

// --- Input tests

bool XtglPanel::regName(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{3,16}")));
    return pattern.match(text).hasMatch();
}

bool XtglPanel::regEmail(const QString &text)
{
    // Searched for anywhere in the text, not anchored.
    static const QRegularExpression pattern(QStringLiteral(
        "[A-Za-z0-9_]+([-+.][A-Za-z0-9_]+)*@[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*\\.[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*"));
    return pattern.match(text).hasMatch();
}

bool XtglPanel::regPhoneNumber(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{11}")));
    return pattern.match(text).hasMatch();
}

// --- Login and registration

void XtglPanel::login()
{
    const QString name = account_txt().trimmed();
    const QString password = psw_txt().trimmed();
    if (name.isEmpty()) {
        AlertQueue::show(NAME_EMPTY);
        return;
    }
    if (password.isEmpty()) {
        AlertQueue::show(PSW_EMPTY);
        return;
    }
    UserLoginEvent event(name, password, Handler<>(this, [this] { regOkHanlder(); }));
    event.dispatch();
}

void XtglPanel::openReg()
{
    setShowLogin(false);
    setShowReg(true);
}

void XtglPanel::reg()
{
    // The button is off while a registration is out.
    if (!regBtnEnabled())
        return;
    const QString name = reg_account_txt().trimmed();
    const QString password = reg_psw_txt().trimmed();
    const QString nickname = nick_txt().trimmed();
    const QString mail = mail_txt().trimmed();
    const QString mobile = mobile_txt().trimmed();
    const std::pair<bool, QString> tests[] = {
        {name.isEmpty(), NAME_EMPTY},
        {!regName(name), NAME_FORMAT},
        {password.isEmpty(), PSW_EMPTY},
        {nickname.isEmpty(), NICK_EMPTY},
        {mail.isEmpty(), MAIL_EMPTY},
        {!regEmail(mail), MAIL_FORMAT},
        {mobile.isEmpty(), MOBILE_EMPTY},
        {!regPhoneNumber(mobile), MOBILE_FORMAT},
    };
    for (const auto &[failed, text] : tests) {
        if (failed) {
            AlertQueue::show(text);
            return;
        }
    }
    auto user = zv::makeRecord<UserVO>();
    user->setAccount(name);
    user->setPwd(password);
    user->setNickname(nickname);
    user->setMail(mail);
    user->setMobile(mobile);
    if (haveHead())
        user->setPortrait(headImg());
    setRegBtnEnabled(false);
    UserRegEvent event(user, Handler<>(this, [this] { regOkHanlder(); }),
                       Handler<>(this, [this] { regFailHandler(); }));
    event.dispatch();
}

void XtglPanel::regOkHanlder()
{
    setRegBtnEnabled(true);
    setShowLogin(false);
    setShowReg(false);
    // The typed passwords have served their purpose.
    setPsw_txt(QString());
    setReg_psw_txt(QString());
    IM *im = IM::self();
    if (const std::shared_ptr<UserVO> user = im->userVO(); user && !user->portrait().isEmpty())
        setHeadImg1(avatarUrl(user->portrait()));
    im->setShowXtgl_userinfo(true);

    const QString waiting = im->loginPreMenuName();
    if (!waiting.isEmpty()) {
        // Opening the waiting menu drops this panel: from here on only
        // shared state is touched, never a member.
        im->setCurMenuName(waiting);
        im->setCurMenuLev(2);
        im->setLoginPreMenuName(QString());
        return;
    }
    userinfo_gp_showHandler();
}

void XtglPanel::regFailHandler()
{
    setRegBtnEnabled(true);
}

// --- Avatar

void XtglPanel::openHeadSet()
{
    setShowHeadSet(true);
}

void XtglPanel::closeHeadSet()
{
    setShowHeadSet(false);
}

void XtglPanel::setCamre()
{
    CameraViewEvent event(CameraViewEvent::START_CAMERA,
                          Handler<QString, QString>(this, [this](const QString &path, const QString &local) {
                              loadok(path, local);
                          }));
    event.dispatch();
}

void XtglPanel::setFile()
{
    CameraViewEvent event(CameraViewEvent::SELECT_PIC,
                          Handler<QString, QString>(this, [this](const QString &path, const QString &local) {
                              loadok(path, local);
                          }));
    event.dispatch();
}

void XtglPanel::loadok(const QString &serverPath, const QString &localUrl)
{
    setHaveHead(true);
    setHeadImg(serverPath);
    setHeadImg2(localUrl);
    setHeadImg3(localUrl);
    if (IM::self()->showXtgl_editUserinfo()) {
        setHeadEdit(true);
        setHeadImg4(localUrl);
    }
}

// --- User menu and profile

void XtglPanel::toggleMenu()
{
    setShowMenu(!showMenu());
}

void XtglPanel::openEditUser()
{
    IM *im = IM::self();
    im->setShowXtgl_editUserinfo(true);
    setHeadEdit(false);
    setShowMenu(false);
    const std::shared_ptr<UserVO> user = im->userVO();
    setHeadImg4(user ? avatarUrl(user->portrait()) : QString());
}

void XtglPanel::editUserInfo()
{
    const std::shared_ptr<UserVO> user = IM::self()->userVO();
    if (!user)
        return;
    QString nickname = user->nickname();
    QString portrait = user->portrait();
    QString mail = user->mail();
    QString mobile = user->mobile();
    if (headEdit())
        portrait = headImg();
    // An empty input keeps the current value.
    if (const QString typed = edit_nick_ti().trimmed(); !typed.isEmpty())
        nickname = typed;
    if (const QString typed = edit_mail_ti().trimmed(); !typed.isEmpty()) {
        if (!regEmail(typed)) {
            AlertQueue::show(MAIL_FORMAT);
            return;
        }
        mail = typed;
    }
    if (const QString typed = edit_mobile_ti().trimmed(); !typed.isEmpty()) {
        if (!regPhoneNumber(typed)) {
            AlertQueue::show(MOBILE_FORMAT);
            return;
        }
        mobile = typed;
    }
    auto record = zv::makeRecord<UserVO>();
    record->setUid(user->uid());
    record->setAccount(user->account());
    record->setNickname(nickname);
    record->setPortrait(portrait);
    record->setMail(mail);
    record->setMobile(mobile);
    UserRegEvent event(record, Handler<>(this, [this] { editOk(); }));
    event.dispatch();
}

void XtglPanel::editOk()
{
    IM *im = IM::self();
    im->setShowXtgl_editUserinfo(false);
    AlertQueue::show(SAVE_OK);
    if (const std::shared_ptr<UserVO> user = im->userVO(); user && !user->portrait().isEmpty())
        setHeadImg1(avatarUrl(user->portrait()));
}

// --- Password

void XtglPanel::openChangePsw()
{
    setShowChangePsw(true);
}

void XtglPanel::closeChangePsw()
{
    setShowChangePsw(false);
}

void XtglPanel::changePsw()
{
    const QString oldPassword = old_psw_ti().trimmed();
    if (oldPassword.isEmpty()) {
        AlertQueue::show(OLD_PSW_EMPTY);
        return;
    }
    const std::shared_ptr<UserVO> user = IM::self()->userVO();
    if (!user || zv::account::passwordDigest(oldPassword) != user->pwd()) {
        AlertQueue::show(OLD_PSW_WRONG);
        closeChangePsw();
        return;
    }
    const QString newPassword = new_psw_ti().trimmed();
    if (newPassword.isEmpty()) {
        AlertQueue::show(NEW_PSW_EMPTY);
        return;
    }
    const QString retyped = retype_ti().trimmed();
    if (retyped.isEmpty() || retyped != newPassword) {
        AlertQueue::show(PSW_MISMATCH);
        closeChangePsw();
        return;
    }
    ChangePswEvent event(newPassword);
    event.dispatch();
    closeChangePsw();
}

// --- Logout

void XtglPanel::exitHandler()
{
    IM *im = IM::self();
    im->setShowXtgl_editUserinfo(false);
    im->setShowXtgl_userinfo(false);
    setShowMenu(false);
    setShowReg(false);
    setShowChangePsw(false);
    setShowHeadSet(false);
    setShowLogin(true);
    // The avatar shown was the user's own.
    setHeadImg1(QString());
    im->setUserVO(nullptr);
    zv::account::forgetUser();
    // Nothing of this user stays for the next one.
    zv::userCentre::clearLists();
    m_routeCards.dropAll();
}
