#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"
#include "view/itemRender/PicItemRender.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <functional>

class ExhibitCommentForm;
class JinPinGuanCangView;
class PointVO;
class QPropertyAnimation;
class VideoPlayerView;
Q_MOC_INCLUDE("view/ExhibitCommentForm.h")
Q_MOC_INCLUDE("view/JinPinGuanCangView.h")
Q_MOC_INCLUDE("vo/PointVO.h")
Q_MOC_INCLUDE("view/VideoPlayerView.h")

// The look-and-learn view over the map for one specimen point. The look side
// shows an AR picture with a link to another app, a video, or a column of
// picture pages turned by vertical swipes; the learn side, opened by a left
// swipe, holds two study pages, the study-information page (the long picture
// or the comments, under a loading cover), the specimen's portraits (a
// nested exhibit view), praise, the comment form and ask-an-expert.
class KanXueViewPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the map")
    ZV_RECORD(PointVO, pointVO, setPointVO)
    ZV_FIELD(QString, xuePic_1, setXuePic_1)
    ZV_FIELD(QString, xuePic_2, setXuePic_2)
    ZV_FIELD(QString, xuePic_3, setXuePic_3)
    ZV_FIELD(bool, haveQuestion, setHaveQuestion, true)
    ZV_FIELD(bool, isVideoXue, setIsVideoXue, false)
    ZV_FIELD(bool, isVideoAr, setIsVideoAr, false)
    // The AR picture's address, and the video player's source and title
    // (full addresses under the resource base).
    ZV_FIELD(QString, videoArSource, setVideoArSource)
    ZV_FIELD(QString, videoSource, setVideoSource)
    ZV_FIELD(QString, videoTitle, setVideoTitle)
    // The player: enlarged, and playing. Both follow the player and drive
    // it: playing false stops it, true plays.
    ZV_FIELD(bool, videoBig, setVideoBig, false)
    ZV_FIELD(bool, videoPlaying, setVideoPlaying, false)
    // The video player of the look side; the video fields above drive it.
    Q_PROPERTY(VideoPlayerView *player READ player CONSTANT)
    Q_PROPERTY(QStringList picArr READ picArr WRITE setPicArr NOTIFY picArrChanged)

    // What shows: the learn side (xue_gp), the second study page (xueGp_2),
    // the study-information page (xueInfo_gp) with the long picture or the
    // comments (pl_img), the loading cover, the form, the portrait view and
    // the selection mark (xz_sel).
    ZV_FIELD(bool, xueShown, setXueShown, false)
    ZV_FIELD(bool, xue2Shown, setXue2Shown, false)
    ZV_FIELD(bool, xueInfoShown, setXueInfoShown, false)
    ZV_FIELD(bool, longPicShown, setLongPicShown, true)
    ZV_FIELD(bool, plShown, setPlShown, false)
    ZV_FIELD(bool, loadingShown, setLoadingShown, false)
    ZV_FIELD(bool, formShown, setFormShown, false)
    ZV_FIELD(bool, portraitShown, setPortraitShown, false)
    ZV_FIELD(bool, xzSelShown, setXzSelShown, false)
    // The long picture has finished loading.
    ZV_FIELD(bool, longPicLoaded, setLongPicLoaded, false)

    // The page column's top in the look window, and the window's size.
    ZV_FIELD(double, columnTop, setColumnTop, 0)
    ZV_FIELD(double, windowWidth, setWindowWidth, 0)
    ZV_FIELD(double, windowHeight, setWindowHeight, 0)

    Q_PROPERTY(ObjectListModel *pages READ pagesModel CONSTANT)
    Q_PROPERTY(ExhibitCommentForm *comments READ comments CONSTANT)
    Q_PROPERTY(JinPinGuanCangView *jinPinGuanCang READ jinPinGuanCang CONSTANT)

public:
    static constexpr int SLIDE_MS = 600;
    static constexpr int COMMENT_KIND = 0;
    static constexpr double REPLY_SCALE = 0.8;
    static inline const QString OTHER_APP = QStringLiteral("quenderscope://name=");

    explicit KanXueViewPanel(QObject *parent = nullptr);
    ~KanXueViewPanel() override;

    QStringList picArr() const { return m_picArr; }
    // Appends one page per path: animated for ".gif", else a picture.
    void setPicArr(const QStringList &paths);
    QList<PicItemRender *> pageItems() const { return m_pages.items(); }
    ExhibitCommentForm *comments() const { return m_comments; }
    JinPinGuanCangView *jinPinGuanCang() const { return m_jinPin; }
    QPropertyAnimation *slide() const { return m_slide; }

    // The address of the other app for a specimen's title, the title
    // encoded as a URI component.
    static QByteArray otherAppAddress(const QString &title);

    // How the map closes the view (for ask-an-expert).
    void setCloseScene(std::function<void()> close) { m_closeScene = std::move(close); }

    // A study picture's address under the resource base.
    Q_INVOKABLE QString picture(const QString &path) const;

    // Resets the view for a new specimen.
    Q_INVOKABLE void initView();
    // The map closes the view: the second study page and the study page
    // hide, the video stops and loses its source.
    void closing();

    // The look window's size, from the layout.
    Q_INVOKABLE void setLayout(double width, double height);
    // One finger over the look window or the learn side, in screen pixels;
    // a move outside them ends the drag there.
    Q_INVOKABLE void touchPress(double x, double y);
    Q_INVOKABLE void touchMove(double x, double y, bool inside = true);
    Q_INVOKABLE void touchRelease(double x, double y);

    // A screen reader's way to turn a page: step +1 or -1, as a swipe would.
    Q_INVOKABLE void turnPage(int step);

    // The controls.
    Q_INVOKABLE void learnHandler();
    Q_INVOKABLE void lookHandler();
    Q_INVOKABLE void xue2Handler();
    Q_INVOKABLE void xueInfoHandler();
    Q_INVOKABLE void portraitsHandler();
    Q_INVOKABLE void longPicTab();
    Q_INVOKABLE void pinLunTab();
    Q_INVOKABLE void zanHandler();
    Q_INVOKABLE void writeHandler();
    Q_INVOKABLE void openZhuanJia();
    Q_INVOKABLE void xzSelHandler();
    Q_INVOKABLE void arLinkHandler();
    Q_INVOKABLE void formCloseHandler();
    Q_INVOKABLE void faBiaoContent();
    // The long picture has loaded, or failed to.
    Q_INVOKABLE void longPicFinished(bool ok);

Q_SIGNALS:
    void picArrChanged();
    // The study-information page goes back to its top.
    void xueInfoScrollReset();

public:
    VideoPlayerView *player() const { return m_player; }

private:
    void connectPlayer();
    void syncPlaying();
    ObjectListModel *pagesModel() { return &m_pages; }
    void openXue();
    void stopVideo();
    void xueInfoShownHandler();
    void loadComments();
    void slideTo(double top);
    double scaleY() const;
    int relationshipId() const;

    QStringList m_picArr;
    ObjectList<PicItemRender> m_pages;
    ExhibitCommentForm *m_comments;
    JinPinGuanCangView *m_jinPin;
    VideoPlayerView *m_player;
    QPropertyAnimation *m_slide;
    std::function<void()> m_closeScene;
    // The drag: finger down, start position, last y.
    // Set while the player's own state is copied into videoPlaying.
    bool m_syncingPlaying = false;
    bool m_down = false;
    double m_startX = 0;
    double m_startY = 0;
    double m_lastY = 0;
};
