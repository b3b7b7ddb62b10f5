#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"
#include "view/SearchWebPage.h"
#include "view/itemRender/jp/JpItemRender.h"
#include "view/itemRender/jp/JpPIcItemRender.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <functional>

class ExhibitCommentForm;
Q_MOC_INCLUDE("view/ExhibitCommentForm.h")

// The exhibit view: a featured group's list of exhibits, the page of one
// exhibit with its pictures, its comments, the web search page about it and
// the comment form. The stage shown is curJpSelIndex: 0 list, 1 comments,
// 2 exhibit page, 3 web page, 4 comment form. On the map it shows a group
// (isSHowXq false) or one exhibit (isSHowXq and isBiaoBen); inside the
// look-and-learn view it is the portrait view (isBiaoBen alone). Its host
// says how the scene closes for ask-an-expert.
class JinPinGuanCangView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the map or the look-and-learn view")
    ZV_FIELD(bool, isSHowXq, setIsSHowXq, false)
    ZV_FIELD(bool, isBiaoBen, setIsBiaoBen, false)
    // The web page: open only between the end of the container's show
    // effect and the start of its hide.
    Q_PROPERTY(SearchWebPage *webView READ webView CONSTANT)
    Q_PROPERTY(ExhibitCommentForm *comments READ comments CONSTANT)
    Q_PROPERTY(ObjectListModel *tiles READ tilesModel CONSTANT)
    Q_PROPERTY(ObjectListModel *pictures READ picturesModel CONSTANT)
    // Praise is offered where there is a map point to praise.
    Q_PROPERTY(bool canPraise READ canPraise NOTIFY canPraiseChanged)
    // The group's picture under the resource base.
    Q_PROPERTY(QString headerPicture READ headerPicture NOTIFY canPraiseChanged)

public:
    static constexpr int STAGE_LIST = 0;
    static constexpr int STAGE_COMMENTS = 1;
    static constexpr int STAGE_PAGE = 2;
    static constexpr int STAGE_WEB = 3;
    static constexpr int STAGE_FORM = 4;
    // Comment kinds: a group's exhibit, a specimen or portrait.
    static constexpr int KIND_GROUP = 1;
    static constexpr int KIND_SPECIMEN = 22;
    // The community's expert section.
    static constexpr int EXPERT_SECTION = 2;

    explicit JinPinGuanCangView(QObject *parent = nullptr);
    ~JinPinGuanCangView() override;

    ExhibitCommentForm *comments() const { return m_comments; }
    QList<JpItemRender *> tileItems() const { return m_tiles.items(); }
    QList<JpPIcItemRender *> pictureItems() const { return m_pictures.items(); }
    SearchWebPage *webView() { return &m_webView; }
    bool webViewOpen() const { return m_webView.isOpen(); }
    QUrl webAddress() const { return m_webView.url(); }
    bool canPraise() const;
    QString headerPicture() const;

    // How the scene that hosts the view closes for ask-an-expert.
    void setCloseScene(std::function<void()> close) { m_closeScene = std::move(close); }

    // Ask-an-expert: the community opens on its expert section with a new
    // question (the scene is closed by the caller).
    static void openExpertQuestion();

    // The start step: once the view is made and laid out (again when the map
    // reuses it for another point).
    Q_INVOKABLE void start();

    // The controls.
    Q_INVOKABLE void pageHandler();
    Q_INVOKABLE void pinLun();
    Q_INVOKABLE void writeHandler();
    Q_INVOKABLE void zanHandler();
    Q_INVOKABLE void openZhuanJia();
    Q_INVOKABLE void webSearchHandler();
    Q_INVOKABLE void faBiaoContent();
    // The web page container's show effect has ended: the web view opens.
    Q_INVOKABLE void webContainerShown();
    // Closes the web view if one is open (the container hides, the view goes).
    Q_INVOKABLE void hideGroupContentEff_effectEndHandler();

Q_SIGNALS:
    void canPraiseChanged();

private:
    ObjectListModel *tilesModel() { return &m_tiles; }
    ObjectListModel *picturesModel() { return &m_pictures; }
    void stageChanged();
    void rebuildTiles();
    void rebuildPictures();
    int kind() const { return isBiaoBen() ? KIND_SPECIMEN : KIND_GROUP; }

    ExhibitCommentForm *m_comments;
    ObjectList<JpItemRender> m_tiles;
    ObjectList<JpPIcItemRender> m_pictures;
    std::function<void()> m_closeScene;
    SearchWebPage m_webView;
    int m_stage = 0;
    QMetaObject::Connection m_picListWatch;
};
