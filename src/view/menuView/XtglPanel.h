#pragma once

#include "tools/ObservableField.h"
#include "view/itemRender/RouteItemRender.h"
#include "view/menuView/MenuPanel.h"

#include <QQmlEngine>

class HdsqGrupContentVO;
Q_MOC_INCLUDE("vo/hdsq/HdsqGrupContentVO.h")

// The user centre: the login and registration forms, the avatar chooser, the
// user menu, the profile edit form and the password form. Everything the
// visitor types is held here, so that nothing is lost when a view changes;
// the skin only shows it and forwards taps. For a logged-in user it loads
// the user's lists, which live in shared state, and shows them in five tabs
// (curSelXtgl): today's tours, the saved routes as cards (lx_tj_hg), the
// user's posts, the user's comments and the game results.
class XtglPanel : public MenuPanel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the menu host")

    // Login form
    ZV_FIELD(QString, account_txt, setAccount_txt)
    ZV_FIELD(QString, psw_txt, setPsw_txt)
    // Registration form
    ZV_FIELD(QString, reg_account_txt, setReg_account_txt)
    ZV_FIELD(QString, reg_psw_txt, setReg_psw_txt)
    ZV_FIELD(QString, nick_txt, setNick_txt)
    ZV_FIELD(QString, mail_txt, setMail_txt)
    ZV_FIELD(QString, mobile_txt, setMobile_txt)
    // Profile edit form
    ZV_FIELD(QString, edit_nick_ti, setEdit_nick_ti)
    ZV_FIELD(QString, edit_mail_ti, setEdit_mail_ti)
    ZV_FIELD(QString, edit_mobile_ti, setEdit_mobile_ti)
    // Password form
    ZV_FIELD(QString, old_psw_ti, setOld_psw_ti)
    ZV_FIELD(QString, new_psw_ti, setNew_psw_ti)
    ZV_FIELD(QString, retype_ti, setRetype_ti)

    // Which views show (the user information and edit views follow the
    // shared flags showXtgl_userinfo and showXtgl_editUserinfo).
    ZV_FIELD(bool, showLogin, setShowLogin, false)
    ZV_FIELD(bool, showReg, setShowReg, false)
    ZV_FIELD(bool, showHeadSet, setShowHeadSet, false)
    ZV_FIELD(bool, showMenu, setShowMenu, false)
    ZV_FIELD(bool, showChangePsw, setShowChangePsw, false)
    ZV_FIELD(bool, regBtnEnabled, setRegBtnEnabled, true)

    // Avatar state of this opening.
    ZV_FIELD(bool, haveHead, setHaveHead, false)
    ZV_FIELD(QString, headImg, setHeadImg)
    ZV_FIELD(bool, headEdit, setHeadEdit, false)
    // Pictures: the user's avatar, the previews of a new upload, the edit
    // view's avatar.
    ZV_FIELD(QString, headImg1, setHeadImg1)
    ZV_FIELD(QString, headImg2, setHeadImg2)
    ZV_FIELD(QString, headImg3, setHeadImg3)
    ZV_FIELD(QString, headImg4, setHeadImg4)

    // The saved-route cards of the route tab.
    Q_PROPERTY(ObjectListModel *lx_tj_hg READ routeCardsModel CONSTANT)

public:
    explicit XtglPanel(QObject *parent = nullptr);

    QList<RouteItemRender *> routeCards() const { return m_routeCards.items(); }

    // The tabs, 1 to 5.
    Q_INVOKABLE void showUserInfo(int tab);
    // The bookings control: the booking menu at the user's bookings.
    Q_INVOKABLE void openYycx();
    // A tap on the body of one of the user's posts or comments opens it in
    // the community; a press on its delete icon deletes it.
    Q_INVOKABLE void openQuest(HdsqGrupContentVO *post);
    Q_INVOKABLE void openPinLun(HdsqGrupContentVO *comment);
    Q_INVOKABLE void delQuest(HdsqGrupContentVO *post);
    Q_INVOKABLE void delPinLun(HdsqGrupContentVO *comment);
    // A tap on a game type shows its results.
    Q_INVOKABLE void selectGameType(int id);

    // Decides which view shows when the panel opens.
    Q_INVOKABLE void showHandler();
    // Loads the logged-in user's lists.
    Q_INVOKABLE void userinfo_gp_showHandler();

    Q_INVOKABLE void login();
    Q_INVOKABLE void openReg();
    Q_INVOKABLE void reg();
    Q_INVOKABLE void regOkHanlder();
    Q_INVOKABLE void regFailHandler();

    Q_INVOKABLE void openHeadSet();
    Q_INVOKABLE void closeHeadSet();
    Q_INVOKABLE void setCamre();
    Q_INVOKABLE void setFile();
    Q_INVOKABLE void loadok(const QString &serverPath, const QString &localUrl);

    Q_INVOKABLE void toggleMenu();
    Q_INVOKABLE void openEditUser();
    Q_INVOKABLE void editUserInfo();
    Q_INVOKABLE void editOk();

    Q_INVOKABLE void openChangePsw();
    Q_INVOKABLE void closeChangePsw();
    Q_INVOKABLE void changePsw();

    Q_INVOKABLE void exitHandler();

    // The input tests: true when the text passes.
    Q_INVOKABLE static bool regName(const QString &text);
    Q_INVOKABLE static bool regEmail(const QString &text);
    Q_INVOKABLE static bool regPhoneNumber(const QString &text);

    // The texts of the refusals.
    static inline const QString NAME_EMPTY = QStringLiteral("用户名不能为空！");
    static inline const QString NAME_FORMAT = QStringLiteral("用户名请输入3-16位英文，数字或下划线！");
    static inline const QString PSW_EMPTY = QStringLiteral("密码不能为空！");
    static inline const QString NICK_EMPTY = QStringLiteral("昵称不能为空！");
    static inline const QString MAIL_EMPTY = QStringLiteral("邮箱不能为空！");
    static inline const QString MAIL_FORMAT = QStringLiteral("邮箱地址格式错误！");
    static inline const QString MOBILE_EMPTY = QStringLiteral("手机号不能为空！");
    static inline const QString MOBILE_FORMAT = QStringLiteral("手机号码格式错误！");
    static inline const QString SAVE_OK = QStringLiteral("保存成功！");
    static inline const QString OLD_PSW_EMPTY = QStringLiteral("原密码不能为空！");
    static inline const QString OLD_PSW_WRONG = QStringLiteral("原密码错误！");
    static inline const QString NEW_PSW_EMPTY = QStringLiteral("新密码不能为空！");
    static inline const QString PSW_MISMATCH = QStringLiteral("两次输入的密码不一致！");

private:
    QString avatarUrl(const QString &portrait) const;
    ObjectListModel *routeCardsModel() { return &m_routeCards; }
    void openInHdsq(const HdsqGrupContentVO &record);

    RouteCardList m_routeCards{this};
};
