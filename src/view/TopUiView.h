#pragma once

#include "tools/ObservableField.h"
#include "tools/PostForm.h"
#include "view/menuView/MenuPanel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlListProperty>
#include <QStringList>

class MenuBtnItemRender;
Q_MOC_INCLUDE("view/itemRender/MenuBtnItemRender.h")

// The layer of controls over the floor map: the top bar (zoom, compass, route
// and camera buttons, reminders, the information panel, the home-page link),
// the right menu bar with its seven menu buttons, and the host of the one
// open menu panel. It runs the menu-level machine (senTypeChange), which
// level -1 takes whoever writes it.
class TopUiView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application object")

    // Width of the view on the stage; the skin keeps it up to date.
    ZV_FIELD(double, viewWidth, setViewWidth, 1080)
    // The right menu list is slid out (level 1) rather than tucked in.
    ZV_FIELD(bool, rightBarOut, setRightBarOut, false)
    // The information panel info_tip is shown.
    ZV_FIELD(bool, infoTipShown, setInfoTipShown, false)
    // Key of the open menu as the host settled it (the user centre after the
    // login detour); none while no menu is open.
    ZV_FIELD(QString, hostedMenu, setHostedMenu)
    // The quick photo post's panel suiShouPai_sc: shown, its title and text,
    // the local addresses of its thumbnails (img_hg) and the server paths of
    // its pictures joined with "," (addImgStr).
    ZV_FIELD(bool, suiShouPaiShown, setSuiShouPaiShown, false)
    ZV_FIELD(QString, title_ti, setTitle_ti, TITLE_PLACEHOLDER)
    ZV_FIELD(QString, content_ti, setContent_ti)
    ZV_FIELD(QStringList, img_hg, setImg_hg)
    ZV_FIELD(QString, addImgStr, setAddImgStr, QStringLiteral(""))
    // x of the right bar within the view; the skin slides the bar to it.
    Q_PROPERTY(double rightBarX READ rightBarX NOTIFY rightBarXChanged)
    // Picture of the zoom-cycle button for the current zoom level.
    Q_PROPERTY(QString zoomPicture READ zoomPicture NOTIFY zoomPictureChanged)
    Q_PROPERTY(QQmlListProperty<MenuBtnItemRender> menuButtons READ menuButtonList CONSTANT)

public:
    explicit TopUiView(QObject *parent = nullptr);
    ~TopUiView() override;

    // How much of the right bar shows: its level controls alone, or the
    // menu list beside them.
    static constexpr double RIGHT_BAR_SHUT = 200;
    static constexpr double RIGHT_BAR_OPEN = 658;
    // Map scale of each zoom level.
    static constexpr double ZOOM_SCALES[4] = {0.25, 0.5, 0.75, 1};

    static inline const QString NO_TIP = QStringLiteral("暂无提醒！");
    static inline const QString SHOW_TIP_SCE = QStringLiteral("showTipSce");
    static inline const QString &LOGIN_FIRST = zv::LOGIN_FIRST;
    static inline const QString &TITLE_PLACEHOLDER = zv::TITLE_PLACEHOLDER;
    static inline const QString &NO_TITLE = zv::NO_TITLE;
    static inline const QString &NO_CONTENT = zv::NO_CONTENT;

    double rightBarX() const;
    QString zoomPicture() const;
    QList<MenuBtnItemRender *> menuButtons() const { return m_menuButtons; }
    QQmlListProperty<MenuBtnItemRender> menuButtonList();

    // The panel in mainViewGroup, or null.
    MenuPanel *openPanel() const { return m_panel; }

    // The open panel under its kind; at most one is set.
    QPointer<MenuPanel> view_cglx;
    QPointer<MenuPanel> view_xxd;
    QPointer<MenuPanel> view_yhss;
    QPointer<MenuPanel> view_yycx;
    QPointer<MenuPanel> view_xbyx;
    QPointer<MenuPanel> view_hdsq;
    QPointer<MenuPanel> view_xtgl;

    // The menu host: runs on each change of curMenuName, with the new key.
    void setMenuName(const QString &name);

    // A feature that needs a logged-in user and finds none: remember its menu
    // and open the user centre with its login form.
    static void loginRedirect(const QString &menuKey);

    // The level change: -1 a scene over the map, 0 the plain map, 1 the menu
    // list slid out.
    Q_INVOKABLE void senTypeChange(int level);
    void showTipSceHandler();
    void hideAllMenu();

    // 0 zooms in, anything else zooms out.
    Q_INVOKABLE void zoomMap(int direction);
    Q_INVOKABLE void clickChangeMap();
    void zoomMapHandler();
    // The compass: the map locates the visitor.
    Q_INVOKABLE void compassHandler();

    Q_INVOKABLE void openLuXian();
    // The quick photo post. The camera button: a photo for the panel, for a
    // logged-in visitor only.
    Q_INVOKABLE void openSuiShuiPai();
    // A camera photo arrived: the panel shows, then takes it.
    void loadok(const QString &serverPath, const QString &localUrl);
    // The panel's add-picture button: a photo from the library.
    Q_INVOKABLE void openImgFile();
    void addImgHandler(const QString &serverPath, const QString &localUrl);
    // The title input was pressed: the placeholder goes.
    Q_INVOKABLE void titlePressed();
    // Checks the title and the text, then publishes them as a photo post;
    // nothing more goes out while a publish is under way.
    Q_INVOKABLE void faBiaoContent();
    // The publish succeeded.
    void replyHandler();
    // The close control.
    Q_INVOKABLE void closeSuiShouPai();

    Q_INVOKABLE void showYycxTipInfo();
    Q_INVOKABLE void showAreaTipInfo();
    // The two reminders that have nothing to tell yet.
    Q_INVOKABLE void showNoTipInfo();

    Q_INVOKABLE void showInfoTip();
    Q_INVOKABLE void hideInfoTip();
    Q_INVOKABLE void closeEditUserinfo();
    Q_INVOKABLE void openHomePage();

    // Texts of the two reminders, as the pop-up shows them.
    static QString yycxTipText(int count);
    static QString areaTipText(const QString &title, const QString &contents, bool hasTip);

    // The packaged picture of the bar by name.
    Q_INVOKABLE static QString art(const QString &name);

Q_SIGNALS:
    void rightBarXChanged();
    void zoomPictureChanged();

private:
    void hostMenu(const QString &key);
    void clearPanelRefs();
    QPointer<MenuPanel> *panelRef(const QString &key);
    // Shows the quick photo panel; going from hidden to shown starts its show
    // effect, which empties its pictures.
    void showSuiShouPai();
    // Asks the photo picker for a picture, which goes to the handler.
    void askPicture(const QString &type, void (TopUiView::*handler)(const QString &, const QString &));

    QList<MenuBtnItemRender *> m_menuButtons;
    QPointer<MenuPanel> m_panel;
    bool m_hosting = false;
    // A quick photo post is on its way.
    bool m_publishing = false;
    bool m_ownWrite = false;
};
