#pragma once

#include "controll/Handler.h"
#include "tools/ObservableField.h"
#include "tools/PostForm.h"
#include "view/ObjectListModel.h"
#include "view/itemRender/hdsq/HdsqGroupItemRender.h"
#include "view/itemRender/hdsq/HdsqMenuItemRenders.h"
#include "view/itemRender/hdsq/HdsqPostEntry.h"
#include "view/itemRender/hdsq/HdsqReplyItemRender.h"
#include "view/menuView/MenuPanel.h"

#include <QQmlEngine>
#include <optional>

class Record;
class HdsqGroupVO;
class HdsqGrupContentVO;
class HdsqGroupContentReplyVO;
Q_MOC_INCLUDE("vo/hdsq/HdsqGrupContentVO.h")
Q_MOC_INCLUDE("vo/hdsq/HdsqGroupVO.h")

// The community: four sections (curHdsqMenuName) of groups or posts, each
// fetched from the server, a search field that asks again at every change,
// the expert section's filters and its subject menu, and the new-post form
// with its subject and expert choosers. The lists hold entries whose records
// the server's answers gave; only the answer to the latest list request is
// shown, so that a late answer to an older search never replaces a newer one.
class HdsqPanel : public MenuPanel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the menu host")

    // The search field's text.
    ZV_FIELD(QString, search_txt, setSearch_txt)
    // The expert filter: 0 all, 1 hot, 2 essence, 3 the subject menu open.
    ZV_FIELD(int, showZhuanJiaType, setShowZhuanJiaType, 0)
    // Overlays: the drop-down menu menu_gp, the subject filter menu sz_menu,
    // the form's subject and expert choosers xk_menu and zj_menu.
    ZV_FIELD(bool, menuShown, setMenuShown, false)
    ZV_FIELD(bool, szMenuShown, setSzMenuShown, false)
    ZV_FIELD(bool, xkMenuShown, setXkMenuShown, false)
    ZV_FIELD(bool, zjMenuShown, setZjMenuShown, false)
    // The post form and its two texts.
    ZV_FIELD(bool, formShown, setFormShown, false)
    ZV_FIELD(QString, title_txt, setTitle_txt)
    ZV_FIELD(QString, content_txt, setContent_txt)
    // The post whose detail is open: curSelGroupContentVO as this panel
    // found it at its creation and at every change since.
    ZV_RECORD(HdsqGrupContentVO, openPost, setOpenPost)
    // The open post's pictures, as addresses.
    ZV_FIELD(QStringList, openPostPictures, setOpenPostPictures)
    // The detail: the best-answer box and the label of the other replies.
    ZV_FIELD(bool, bestShown, setBestShown, false)
    ZV_FIELD(QString, otherLabel, setOtherLabel)
    // The form's attached pictures: their previews, and their server paths
    // joined with ",".
    ZV_FIELD(QStringList, previews, setPreviews)
    ZV_FIELD(QString, addImgStr, setAddImgStr)

    // The interest-group page: its group (curSelGroupVO as this panel found
    // it), the header's pictures as addresses, whether its post list shows,
    // the filter shown (0 all, 1 hot, 2 essence) and the two membership
    // buttons, at most one of them shown.
    ZV_RECORD(HdsqGroupVO, openGroup, setOpenGroup)
    ZV_FIELD(QString, groupTitlePicUrl, setGroupTitlePicUrl)
    ZV_FIELD(QString, groupPortraitUrl, setGroupPortraitUrl)
    ZV_FIELD(bool, groupPostsShown, setGroupPostsShown, false)
    ZV_FIELD(int, showGroupType, setShowGroupType, 0)
    ZV_FIELD(bool, joinShown, setJoinShown, false)
    ZV_FIELD(bool, exitShown, setExitShown, false)
    Q_PROPERTY(ObjectListModel *groupContentList READ groupContentListModel CONSTANT)

    // Section 0's list: group entries, or post entries for a search's hits.
    Q_PROPERTY(ObjectListModel *groupList READ groupListModel CONSTANT)
    // The two card columns of sections 1 and 3.
    Q_PROPERTY(ObjectListModel *leftCards READ leftCardsModel CONSTANT)
    Q_PROPERTY(ObjectListModel *rightCards READ rightCardsModel CONSTANT)
    // Section 2's expert questions.
    Q_PROPERTY(ObjectListModel *zhuanJiaList READ zhuanJiaListModel CONSTANT)
    Q_PROPERTY(ObjectListModel *sz_menu READ szMenuModel CONSTANT)
    Q_PROPERTY(ObjectListModel *xk_menu READ xkMenuModel CONSTANT)
    Q_PROPERTY(ObjectListModel *zj_menu READ zjMenuModel CONSTANT)
    // The detail's replies: best answers, and the others.
    Q_PROPERTY(ObjectListModel *bestReplies READ bestRepliesModel CONSTANT)
    Q_PROPERTY(ObjectListModel *otherReplies READ otherRepliesModel CONSTANT)

public:
    explicit HdsqPanel(QObject *parent = nullptr);
    ~HdsqPanel() override;

    static inline const QString SEARCH_PLACEHOLDER = QStringLiteral("点此输入");
    static inline const QString &TITLE_PLACEHOLDER = zv::TITLE_PLACEHOLDER;
    static constexpr int GROUP_PAGE_SIZE = 150;
    // The photo section's source type: photo posts.
    static constexpr int PHOTO_SOURCE = 4;

    QList<QObject *> groupEntries() const { return m_groupList.items(); }
    QList<HdpGroupContentItemRender *> leftCards() const { return m_leftCards.items(); }
    QList<HdpGroupContentItemRender *> rightCards() const { return m_rightCards.items(); }
    QList<HdsqZhuanJiaLIstItemRender *> zhuanJiaEntries() const { return m_zhuanJiaList.items(); }
    QList<HdsqSubjectMenuItemRender *> subjectMenu() const { return m_szMenu.items(); }
    QList<HdsqPostSubjectMenuItemRender *> postSubjectMenu() const { return m_xkMenu.items(); }
    QList<HdsqPostZhuanJiaMenuItemRender *> postZhuanJiaMenu() const { return m_zjMenu.items(); }
    const QList<std::shared_ptr<HdsqGrupContentVO>> &zhuanJiaContentVec() const { return m_zhuanJiaContentVec; }
    QList<HdsqReplyItemRender *> bestReplies() const { return m_bestReplies.items(); }
    QList<HdsqReplyItemRender *> otherReplies() const { return m_otherReplies.items(); }

    static inline const QString NO_GROUP = QStringLiteral("请先选择一个兴趣小组！");
    static inline const QString &NO_TITLE = zv::NO_TITLE;
    static inline const QString &NO_CONTENT = zv::NO_CONTENT;
    static constexpr int PREVIEW_SIZE = 182;

    // The detail, at the end of its show transition: loads the open post's replies.
    Q_INVOKABLE void groupContentShowHandler();
    void showGroupReply(const QList<std::shared_ptr<HdsqGroupContentReplyVO>> &replies);
    // The detail's back control.
    Q_INVOKABLE void closeDetail();
    // The reply control, and the praise count and icon.
    Q_INVOKABLE void openHuiFuHandler();
    Q_INVOKABLE void zanHandler();
    // The form's camera and library buttons, and their answer.
    Q_INVOKABLE void takePhoto();
    Q_INVOKABLE void choosePhoto();
    void addPicture(const QString &serverPath, const QString &localUrl);

    // Shows a section: 0 groups, 1 activity party, 2 experts, 3 photos.
    Q_INVOKABLE void changePage(int section);
    // The expert filters: 0 all, 1 hot, 2 essence, 3 the subject menu.
    Q_INVOKABLE void showZhuanJiaContent(int filter);
    // Shows the answer of the subject filter in the expert list.
    void showZhuanJiaListBySubject(const QList<std::shared_ptr<Record>> &posts);
    // A touch on the expert list closes the subject menu.
    Q_INVOKABLE void zhuanJiaListTouched();
    // The new-post button and the ask-an-expert opening.
    Q_INVOKABLE void sendNewBbs();
    Q_INVOKABLE void toggleMenu();

    // The search field: a tap, and every change the visitor makes.
    Q_INVOKABLE void searchTapped();
    Q_INVOKABLE void searchChanged(const QString &text);

    // The form: its cancel control, its title field's tap, the two choosers.
    Q_INVOKABLE void closeForm();
    Q_INVOKABLE void titleTapped();
    Q_INVOKABLE void toggleXkMenu();
    Q_INVOKABLE void toggleZjMenu();
    Q_INVOKABLE void closeChoosers();
    Q_INVOKABLE void faBiaoContent();

    // The group page, at the end of its show transition: the membership, then
    // the group's posts.
    Q_INVOKABLE void groupShowEnd();
    // The group page's filters: 0 all, 1 hot, 2 essence.
    Q_INVOKABLE void showGroupContent(int filter);
    // The membership buttons: 0 join, 1 leave.
    Q_INVOKABLE void addOrExitGroup(int gType);
    // The group page's back control.
    Q_INVOKABLE void closeGroup();
    QList<HdsqGroupContentItemRender *> groupContentEntries() const { return m_groupContentList.items(); }
    // The open group's posts of the last answer; none while they load.
    using Posts = QList<std::shared_ptr<HdsqGrupContentVO>>;
    const std::optional<Posts> &groupContentVec() const { return m_groupContentVec; }

    // A user is logged in; otherwise the user centre opens for the login and
    // brings the visitor back here afterwards.
    static bool userOrLogin();

private:
    ObjectListModel *groupListModel() { return &m_groupList; }
    ObjectListModel *leftCardsModel() { return &m_leftCards; }
    ObjectListModel *rightCardsModel() { return &m_rightCards; }
    ObjectListModel *zhuanJiaListModel() { return &m_zhuanJiaList; }
    ObjectListModel *szMenuModel() { return &m_szMenu; }
    ObjectListModel *xkMenuModel() { return &m_xkMenu; }
    ObjectListModel *zjMenuModel() { return &m_zjMenu; }

    using Records = QList<std::shared_ptr<Record>>;
    // A handler for the answer to a new list request; any earlier request's
    // answer is dropped from then on.
    template <typename List>
    Handler<List> latest(std::function<void(const List &)> show);
    void sendSection(const QString &type, const QString &title, int subject);
    void clearGroupList();
    void clearCards();
    void clearZhuanJia();
    void showGroupList(const QList<std::shared_ptr<HdsqGroupVO>> &groups);
    void showGroupSearch(const Records &records);
    void showCards(const Records &records);
    void showZhuanJiaAnswer(const Records &records);
    void fillZhuanJia(const QList<std::shared_ptr<HdsqGrupContentVO>> &posts);
    void fillSubjectMenu();
    void fillPostSubjects();
    void fillPostExperts();
    void pickFilterSubject(const std::shared_ptr<HdsqSubjectVO> &subject);
    void pickPostSubject(const std::shared_ptr<HdsqSubjectVO> &subject);
    void pickPostExpert(const std::shared_ptr<HdsqZhuanJiaVO> &expert);
    void showForm();
    void publishDone();
    ObjectListModel *bestRepliesModel() { return &m_bestReplies; }
    ObjectListModel *otherRepliesModel() { return &m_otherReplies; }
    void clearReplies();
    ObjectListModel *groupContentListModel() { return &m_groupContentList; }
    void groupShowStart();
    void loadGroupPosts();
    void membershipIs(int gType);

    ObjectList<QObject> m_groupList;
    ObjectList<HdpGroupContentItemRender> m_leftCards;
    ObjectList<HdpGroupContentItemRender> m_rightCards;
    ObjectList<HdsqZhuanJiaLIstItemRender> m_zhuanJiaList;
    ObjectList<HdsqSubjectMenuItemRender> m_szMenu;
    ObjectList<HdsqPostSubjectMenuItemRender> m_xkMenu;
    ObjectList<HdsqPostZhuanJiaMenuItemRender> m_zjMenu;
    QList<std::shared_ptr<HdsqGrupContentVO>> m_zhuanJiaContentVec;
    ObjectList<HdsqReplyItemRender> m_bestReplies;
    ObjectList<HdsqReplyItemRender> m_otherReplies;
    quint64 m_listRequest = 0;
    // A publish or a praise under way: a second tap sends nothing.
    bool m_publishing = false;
    bool m_praising = false;
    int m_subjectsListener = 0;
    ObjectList<HdsqGroupContentItemRender> m_groupContentList;
    std::optional<Posts> m_groupContentVec;
    // Each opening of the group page, and each load of its posts, counts
    // one up: an answer meant for an earlier one is dropped.
    quint64 m_groupOpening = 0;
    quint64 m_groupPostsRequest = 0;
    // The opening whose join or leave is under way (0 none): a second tap
    // sends nothing.
    quint64 m_membershipBusy = 0;
};
