/*
 * Runs the community menu: four sections of lists with search and filters, a form for posts and
 * replies, the detail of a post and the page of an interest group. The open post and open group
 * live in the shared state; their change signals update the panel, so opening and closing mean
 * writing that state. Requests carry handlers that turn the answered records into row objects.
 * Counters taken at the time of asking let late answers be recognised and ignored: one for the
 * section lists, one for group posts and one for each opening of the group page. Actions that need
 * a user pass through userOrLogin().
 */
#include "view/menuView/HdsqPanel.h"

#include "controll/EventBus.h"
#include "controll/GlobalController.h"
#include "controll/Lifetime.h"
#include "controll/event/hdsq/AddOrExitGroupEvent.h"
#include "controll/event/hdsq/GetGroupContentListEvent.h"
#include "controll/event/hdsq/GroupCheckEvent.h"
#include "controll/event/hdsq/GetGroupListEvent.h"
#include "controll/event/hdsq/GetZhuanJiaListBySubjectEvent.h"
#include "controll/event/CameraViewEvent.h"
#include "controll/event/hdsq/GroupContentReplyEvent.h"
#include "controll/event/hdsq/HdsqContentZanEvent.h"
#include "controll/event/hdsq/HdsqReplyEvent.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "tools/MediaUrl.h"
#include "tools/PostForm.h"
#include "view/TopUiView.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/hdsq/HdsqGroupVO.h"
#include "vo/hdsq/HdsqGrupContentVO.h"
#include "vo/hdsq/HdsqSubjectVO.h"
#include "vo/hdsq/HdsqZhuanJiaVO.h"

namespace {

// Keeps the records that are posts, in their order, and leaves out other types, so callers may
// index the result without gaps or null checks.
QList<std::shared_ptr<HdsqGrupContentVO>> postsOf(const QList<std::shared_ptr<Record>> &records)
{
    QList<std::shared_ptr<HdsqGrupContentVO>> posts;
    for (const auto &record : records) {
        if (auto post = std::dynamic_pointer_cast<HdsqGrupContentVO>(record))
            posts.append(std::move(post));
    }
    return posts;
}

// The filters all (0), hot (1) and essence (2).
bool passes(const HdsqGrupContentVO &post, int filter)
{
    // A filter outside 0 to 2 lets nothing pass. Hot and essence are separate marks, so one post
    // can appear under both.
    return filter == 0 || (filter == 1 && post.isHot() == 1) || (filter == 2 && post.isEssence() == 1);
}

} // namespace

HdsqPanel::HdsqPanel(QObject *parent) : MenuPanel(parent)
{
    // Keeps the QML engine's garbage collector from deleting the panel; its lifetime stays with
    // the C++ side.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    IM *im = IM::self();
    // The detail follows the open post, starting from the one open now: a
    // post written again unchanged notifies nobody, yet is open.
    connect(im, &IM::curSelGroupContentVOChanged, this, [this] { setOpenPost(IM::self()->curSelGroupContentVO()); });
    // Picture paths that give no address are left out, so the detail gets no blank pictures.
    // Closing the post empties the list as well.
    connect(this, &HdsqPanel::openPostChanged, this, [this] {
        QStringList pictures;
        if (const auto post = openPost(); post && post->picsList()) {
            for (const QString &path : post->picsList()->texts())
                if (const QString address = zv::mediaUrl(path); !address.isEmpty())
                    pictures.append(address);
        }
        setOpenPostPictures(pictures);
    });
    // The group page follows the open group.
    connect(im, &IM::curSelGroupVOChanged, this, &HdsqPanel::groupShowStart);
    connect(im, &IM::subjectListChanged, this, &HdsqPanel::fillPostSubjects);
    connect(im, &IM::zhuanJiaListChanged, this, &HdsqPanel::fillPostExperts);
    // The shared lists may have been loaded before this panel existed and then send no change
    // signal, so both choosers are also filled once here.
    fillPostSubjects();
    fillPostExperts();

    // A group left open in the shared state is closed first, so the panel begins on its section
    // rather than on a group page.
    im->setCurSelGroupVO(nullptr);
    changePage(im->curHdsqMenuName());

    m_subjectsListener = EventBus::instance().listen(GlobalController::GET_HDSQ_ZHUANJIA_SUBJEDCTS_OK, this,
                                                     [this](BusEvent &) { fillSubjectMenu(); });
    // The subscription handle is stored before this request goes out, because fillSubjectMenu()
    // needs it to unsubscribe, even if the answer comes during the dispatch.
    BusEvent subjects(GlobalController::GET_HDSQ_ZHUANJIA_SUBJEDCTS);
    subjects.dispatch();

    // The flag asks for the form on opening. It is cleared before the form is requested, so the
    // next panel does not open it again.
    if (im->haveZhuanJiaTiWen()) {
        im->setCurSelGroupVO(nullptr);
        im->setCurSelGroupContentVO(nullptr);
        im->setHaveZhuanJiaTiWen(false);
        sendNewBbs();
    }
    // Takes over a post handed in through the shared state and empties that slot, so it is opened
    // only once. A null slot leaves no post open.
    im->setCurSelGroupContentVO(im->curXtglQuestSelVO());
    im->setCurXtglQuestSelVO(nullptr);
    setOpenPost(im->curSelGroupContentVO());
}

HdsqPanel::~HdsqPanel() = default;

// Returns false after sending the visitor to the login, so a caller must give up its action then;
// nothing here resumes it.
bool HdsqPanel::userOrLogin()
{
    if (IM::self()->userVO())
        return true;
    TopUiView::loginRedirect(IM::Menu_hdsq);
    return false;
}

// --- Requests and their answers -----------------------------------------------

template <typename List>
Handler<List> HdsqPanel::latest(std::function<void(const List &)> show)
{
    // Wraps a handler so that only the newest list request may show its answer. If request 4
    // answers after request 5 was sent, 4 no longer equals the counter and is ignored. All
    // sections share the counter, so changing the section also discards the old section's answer.
    const quint64 request = ++m_listRequest;
    return Handler<List>(this, [this, request, show = std::move(show)](const List &list) {
        if (request == m_listRequest)
            show(list);
    });
}

void HdsqPanel::sendSection(const QString &type, const QString &title, int subject)
{
    // The request type also selects the display. It is captured by value because the answer may
    // come after this call has returned.
    auto show = [this, type](const Records &records) {
        if (type == GetGroupContentListEvent::GET_HDSQ_GROUP_CONTENT_LIST_EVENT)
            showGroupSearch(records);
        else if (type == GetGroupContentListEvent::GET_ZHUAN_JIA_POSTS_EVENT)
            showZhuanJiaAnswer(records);
        else
            showCards(records);
    };
    GetGroupContentListEvent request(type, title, latest<Records>(show), subject);
    request.dispatch();
}

void HdsqPanel::clearGroupList()
{
    zv::Lifetime::dropAll(m_groupList.takeAll());
}

void HdsqPanel::clearCards()
{
    zv::Lifetime::dropAll(m_leftCards.takeAll());
    zv::Lifetime::dropAll(m_rightCards.takeAll());
}

void HdsqPanel::clearZhuanJia()
{
    zv::Lifetime::dropAll(m_zhuanJiaList.takeAll());
}

void HdsqPanel::showGroupList(const QList<std::shared_ptr<HdsqGroupVO>> &groups)
{
    clearGroupList();
    for (const auto &group : groups) {
        auto *entry = new HdsqGroupItemRender(this);
        m_groupList.append(entry);
        entry->setRecord(group);
    }
}

void HdsqPanel::showGroupSearch(const Records &records)
{
    // Groups as group entries, posts as post entries.
    clearGroupList();
    // A record that is neither a group nor a post gets no entry.
    for (const auto &record : records) {
        if (auto group = std::dynamic_pointer_cast<HdsqGroupVO>(record)) {
            auto *entry = new HdsqGroupItemRender(this);
            m_groupList.append(entry);
            entry->setRecord(group);
        } else if (auto post = std::dynamic_pointer_cast<HdsqGrupContentVO>(record)) {
            auto *entry = new HdsqGroupContentItemRender(this);
            m_groupList.append(entry);
            entry->setRecord(post);
        }
    }
}

void HdsqPanel::showCards(const Records &records)
{
    clearCards();
    const auto posts = postsOf(records);
    // Posts are dealt to the two columns in turn: of five posts, 0, 2 and 4 go left, 1 and 3
    // right. The index counts posts only, so skipped records do not upset the balance.
    for (qsizetype i = 0; i < posts.size(); ++i) {
        auto *card = new HdpGroupContentItemRender(this);
        (i % 2 == 0 ? m_leftCards : m_rightCards).append(card);
        card->setRecord(posts[i]);
    }
}

void HdsqPanel::showZhuanJiaAnswer(const Records &records)
{
    // The whole answer is kept, so showZhuanJiaContent() can filter it later without another
    // request.
    m_zhuanJiaContentVec = postsOf(records);
    fillZhuanJia(m_zhuanJiaContentVec);
}

void HdsqPanel::fillZhuanJia(const QList<std::shared_ptr<HdsqGrupContentVO>> &posts)
{
    clearZhuanJia();
    for (const auto &post : posts) {
        auto *entry = new HdsqZhuanJiaLIstItemRender(this);
        m_zhuanJiaList.append(entry);
        entry->setRecord(post);
    }
}

// Shows a subject's posts without storing them; the filters 0 to 2 therefore still work on the
// last section or search answer.
void HdsqPanel::showZhuanJiaListBySubject(const Records &posts)
{
    fillZhuanJia(postsOf(posts));
}

// --- Sections, search and filters -----------------------------------------------

void HdsqPanel::changePage(int section)
{
    // An unknown section changes nothing, neither the shared section number nor the lists on show.
    if (section < 0 || section > 3)
        return;
    IM *im = IM::self();
    setSzMenuShown(false);
    im->setCurHdsqMenuName(section);
    // The field holds the placeholder as real text; searchTapped() recognises it by comparison and
    // empties the field.
    setSearch_txt(SEARCH_PLACEHOLDER);
    switch (section) {
    case 0: {
        // The old entries go before the request, so the list stays empty until its answer arrives.
        clearGroupList();
        GetGroupListEvent request(latest<GetGroupListEvent::Groups>(
                                      [this](const GetGroupListEvent::Groups &groups) { showGroupList(groups); }),
                                  GROUP_PAGE_SIZE);
        request.dispatch();
        break;
    }
    case 1:
        clearCards();
        sendSection(GetGroupContentListEvent::GET_HDSQ_HUO_DONG_PAI_CONTENT_LIST_EVENT, QString(), -1);
        break;
    case 2:
        // The new answer is shown unfiltered, so the filter mark goes back to all.
        setShowZhuanJiaType(0);
        clearZhuanJia();
        sendSection(GetGroupContentListEvent::GET_ZHUAN_JIA_POSTS_EVENT, QString(), -1);
        break;
    case 3:
        // The columns held another section's cards, or this one's from
        // before: they wait empty for the answer.
        clearCards();
        im->setCurSelTcSrcType(PHOTO_SOURCE);
        sendSection(GetGroupContentListEvent::GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT, QString(), PHOTO_SOURCE);
        break;
    }
}

void HdsqPanel::searchTapped()
{
    if (search_txt() == SEARCH_PLACEHOLDER)
        setSearch_txt(QString(""));
}

void HdsqPanel::searchChanged(const QString &text)
{
    IM *im = IM::self();
    setSearch_txt(text);
    setSzMenuShown(false);
    const QString title = text.trimmed();
    switch (im->curHdsqMenuName()) {
    case 0:
        clearGroupList();
        // A search leaves the group page: closing an open group makes groupShowStart() reset it.
        im->setCurSelGroupVO(nullptr);
        sendSection(GetGroupContentListEvent::GET_HDSQ_GROUP_CONTENT_LIST_EVENT, title, -1);
        break;
    case 1:
        clearCards();
        sendSection(GetGroupContentListEvent::GET_HDSQ_HUO_DONG_PAI_CONTENT_LIST_EVENT, title, -1);
        break;
    case 2:
        setShowZhuanJiaType(0);
        clearZhuanJia();
        sendSection(GetGroupContentListEvent::GET_ZHUAN_JIA_POSTS_EVENT, title, -1);
        break;
    case 3:
        // The search keeps the source chosen last, whereas entering the section sets PHOTO_SOURCE.
        // The old cards stay until showCards() replaces them.
        sendSection(GetGroupContentListEvent::GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT, title, im->curSelTcSrcType());
        break;
    default:
        break;
    }
}

void HdsqPanel::showZhuanJiaContent(int filter)
{
    if (filter < 0 || filter > 3)
        return;
    setSzMenuShown(false);
    setShowZhuanJiaType(filter);
    // Filter 3 only opens the subject menu; the list keeps its content until a subject is picked
    // there.
    if (filter == 3) {
        setSzMenuShown(true);
        return;
    }
    // What the visitor asked for last is shown: a subject's answer still
    // under way is dropped.
    ++m_listRequest;
    QList<std::shared_ptr<HdsqGrupContentVO>> shown;
    for (const auto &post : m_zhuanJiaContentVec) {
        if (passes(*post, filter))
            shown.append(post);
    }
    fillZhuanJia(shown);
}

void HdsqPanel::zhuanJiaListTouched()
{
    setSzMenuShown(false);
}

void HdsqPanel::toggleMenu()
{
    setMenuShown(!menuShown());
}

// --- The subject filter menu ----------------------------------------------------

void HdsqPanel::fillSubjectMenu()
{
    // Once per panel: the first notice ends the subscription.
    EventBus::instance().unlisten(m_subjectsListener);
    const auto subjects = IM::self()->subjectList();
    QList<HdsqSubjectMenuItemRender *> rows;
    // A missing list ends the loop at once, and entries of another type are skipped, so the menu
    // may be empty but holds no null subject.
    for (int i = 0; subjects && i < subjects->count(); ++i) {
        if (auto subject = subjects->itemAt<HdsqSubjectVO>(i))
            rows.append(new HdsqSubjectMenuItemRender(
                subject, [this](const std::shared_ptr<HdsqSubjectVO> &picked) { pickFilterSubject(picked); }, this));
    }
    // Appending without clearing is enough because this runs once per panel.
    m_szMenu.append(rows);
}

void HdsqPanel::pickFilterSubject(const std::shared_ptr<HdsqSubjectVO> &subject)
{
    // A dropped panel can still receive a pick before it is freed; it must not change the shared
    // state or send a request then.
    if (zv::Lifetime::isDropped(this))
        return;
    IM::self()->setCurSelSubjectVO(subject);
    // Going through latest() makes this answer replace a section or search answer still under way.
    GetGroupContentListEvent request(GetGroupContentListEvent::GET_ZHUAN_JIA_POSTS_EVENT, QString(),
                                     latest<Records>([this](const Records &posts) { showZhuanJiaListBySubject(posts); }),
                                     subject->key());
    request.dispatch();
    setSzMenuShown(false);
}

// --- The form ---------------------------------------------------------------------

void HdsqPanel::sendNewBbs()
{
    if (!userOrLogin())
        return;
    setMenuShown(false);
    // No open post is what marks the form as one for a new post; showForm() and faBiaoContent()
    // both decide by it.
    IM::self()->setCurSelGroupContentVO(nullptr);
    showForm();
}

// The open post stays set, so the form opens as a reply to it.
void HdsqPanel::openHuiFuHandler()
{
    if (userOrLogin())
        showForm();
}

void HdsqPanel::showForm()
{
    // Emptied at each showing, not at hiding.
    setPreviews({});
    setAddImgStr(QString(""));
    setContent_txt(QString(""));
    const auto post = IM::self()->curSelGroupContentVO();
    // A reply shows the title of its post, a new post the placeholder, which titleTapped() removes
    // at the first tap.
    setTitle_txt(post ? post->title() : TITLE_PLACEHOLDER);
    setFormShown(true);
}

void HdsqPanel::closeForm()
{
    closeChoosers();
    setFormShown(false);
}

void HdsqPanel::titleTapped()
{
    if (!IM::self()->curSelGroupContentVO() && title_txt() == TITLE_PLACEHOLDER)
        setTitle_txt(QString(""));
}

// The subject and expert choosers exclude each other: opening one closes the other, and a second
// press closes it again.
void HdsqPanel::toggleXkMenu()
{
    setZjMenuShown(false);
    setXkMenuShown(!xkMenuShown());
}

void HdsqPanel::toggleZjMenu()
{
    setXkMenuShown(false);
    setZjMenuShown(!zjMenuShown());
}

void HdsqPanel::closeChoosers()
{
    setXkMenuShown(false);
    setZjMenuShown(false);
}

void HdsqPanel::faBiaoContent()
{
    closeChoosers();
    if (!userOrLogin())
        return;
    IM *im = IM::self();
    const QString title = title_txt().trimmed();
    const QString content = content_txt().trimmed();
    // Only a new post needs a title and, in section 0, an open group. A reply skips both checks
    // and needs content alone.
    if (!im->curSelGroupContentVO()) {
        if (im->curHdsqMenuName() == 0 && !im->curSelGroupVO()) {
            AlertQueue::show(NO_GROUP);
            return;
        }
        if (zv::titleMissing(title)) {
            AlertQueue::show(NO_TITLE);
            return;
        }
    }
    if (content.isEmpty()) {
        AlertQueue::show(NO_CONTENT);
        return;
    }
    // A second press while a post is being sent is ignored, so the same text is not sent twice.
    if (m_publishing)
        return;
    m_publishing = true;
    HdsqReplyEvent request = HdsqReplyEvent::withChosenSubject(
        content, addImgStr(), Handler<>(this, [this] { publishDone(); }), title, 1);
    // This releases the guard and must be attached before the dispatch; publishDone() does not
    // release it.
    request.settled = Handler<>(this, [this] { m_publishing = false; });
    request.dispatch();
}

// Refreshes whatever shows the new text: the replies of the open post, the posts of the open
// group, or otherwise the whole section.
void HdsqPanel::publishDone()
{
    closeForm();
    IM *im = IM::self();
    if (im->curSelGroupContentVO())
        groupContentShowHandler();
    else if (im->curHdsqMenuName() == 0 && im->curSelGroupVO())
        // A new post of the open group shows on its page.
        loadGroupPosts();
    else
        changePage(im->curHdsqMenuName());
}

void HdsqPanel::takePhoto()
{
    CameraViewEvent request(CameraViewEvent::START_CAMERA,
                            Handler<QString, QString>(this, [this](const QString &path, const QString &local) {
                                addPicture(path, local);
                            }));
    request.dispatch();
}

void HdsqPanel::choosePhoto()
{
    CameraViewEvent request(CameraViewEvent::SELECT_PIC,
                            Handler<QString, QString>(this, [this](const QString &path, const QString &local) {
                                addPicture(path, local);
                            }));
    request.dispatch();
}

void HdsqPanel::addPicture(const QString &serverPath, const QString &localUrl)
{
    // The form previews the picture from its local address, while the server path joins the string
    // that faBiaoContent() sends.
    setPreviews(previews() << localUrl);
    setAddImgStr(zv::appendPicturePath(addImgStr(), serverPath));
}

// --- The post detail -----------------------------------------------------------------

void HdsqPanel::clearReplies()
{
    zv::Lifetime::dropAll(m_bestReplies.takeAll());
    zv::Lifetime::dropAll(m_otherReplies.takeAll());
    setBestShown(false);
}

void HdsqPanel::groupContentShowHandler()
{
    // Cleared before asking, so the replies of the post shown before do not stand under the new
    // one, and none remain when no post is open.
    clearReplies();
    if (!IM::self()->curSelGroupContentVO())
        return;
    GroupContentReplyEvent request(Handler<GroupContentReplyEvent::Replies>(
        this, [this](const GroupContentReplyEvent::Replies &replies) { showGroupReply(replies); }));
    request.dispatch();
}

void HdsqPanel::showGroupReply(const QList<std::shared_ptr<HdsqGroupContentReplyVO>> &replies)
{
    clearReplies();
    int others = 0;
    for (const auto &reply : replies) {
        auto *entry = new HdsqReplyItemRender(this);
        // Correct replies go to the best list with position 0; the others alternate. One correct
        // reply followed by three others gives these the positions 0, 1, 0 and a label counting 3.
        if (reply->isCorrect() > 0) {
            setBestShown(true);
            m_bestReplies.append(entry);
            entry->setPos(0);
            others = 0;
        } else {
            m_otherReplies.append(entry);
            entry->setPos(others % 2);
            ++others;
        }
        entry->setRecord(reply);
    }
    setOtherLabel(QStringLiteral("其他 ") + QString::number(others) + QStringLiteral(" 条回答"));
}

void HdsqPanel::closeDetail()
{
    // Writing the shared state is enough: its change signal sets openPost to null, which also
    // empties the pictures.
    IM::self()->setCurSelGroupContentVO(nullptr);
}

void HdsqPanel::zanHandler()
{
    // Only one praise is under way at a time; further presses are ignored until the handler clears
    // m_praising.
    if (!userOrLogin() || m_praising || !IM::self()->curSelGroupContentVO())
        return;
    m_praising = true;
    HdsqContentZanEvent request(Handler<>(this, [this] { m_praising = false; }));
    request.dispatch();
}

void HdsqPanel::fillPostSubjects()
{
    // Unlike the filter menu, this one is rebuilt at each change of the shared list, so the old
    // rows must go first.
    zv::Lifetime::dropAll(m_xkMenu.takeAll());
    const auto subjects = IM::self()->subjectList();
    QList<HdsqPostSubjectMenuItemRender *> rows;
    for (int i = 0; subjects && i < subjects->count(); ++i) {
        if (auto subject = subjects->itemAt<HdsqSubjectVO>(i))
            rows.append(new HdsqPostSubjectMenuItemRender(
                subject, [this](const std::shared_ptr<HdsqSubjectVO> &picked) { pickPostSubject(picked); }, this));
    }
    m_xkMenu.append(rows);
}

void HdsqPanel::fillPostExperts()
{
    zv::Lifetime::dropAll(m_zjMenu.takeAll());
    const auto experts = IM::self()->zhuanJiaList();
    QList<HdsqPostZhuanJiaMenuItemRender *> rows;
    for (int i = 0; experts && i < experts->count(); ++i) {
        if (auto expert = experts->itemAt<HdsqZhuanJiaVO>(i))
            rows.append(new HdsqPostZhuanJiaMenuItemRender(
                expert, [this](const std::shared_ptr<HdsqZhuanJiaVO> &picked) { pickPostExpert(picked); }, this));
    }
    m_zjMenu.append(rows);
}

void HdsqPanel::pickPostSubject(const std::shared_ptr<HdsqSubjectVO> &subject)
{
    if (zv::Lifetime::isDropped(this))
        return;
    IM *im = IM::self();
    // An expert of another subject cannot stay chosen.
    const auto before = im->curPostSelSubjectVO();
    // The comparison is by key, so picking the same subject again keeps the expert. A change of
    // key, or a first pick, puts the NONE record in place instead of null.
    if (!before || before->key() != subject->key())
        im->setCurPostSelZhuanJiaVO(zv::makeRecord<HdsqZhuanJiaVO>(HdsqZhuanJiaVO::NONE, HdsqZhuanJiaVO::NONE_NAME));
    im->setCurPostSelSubjectVO(subject);
    // When the shared expert list changes, fillPostExperts() rebuilds the expert chooser.
    GetZhuanJiaListBySubjectEvent request(subject->key());
    request.dispatch();
    setXkMenuShown(false);
}

void HdsqPanel::pickPostExpert(const std::shared_ptr<HdsqZhuanJiaVO> &expert)
{
    if (zv::Lifetime::isDropped(this))
        return;
    IM::self()->setCurPostSelZhuanJiaVO(expert);
    setZjMenuShown(false);
}

// --- The interest-group page ----------------------------------------------------------

void HdsqPanel::groupShowStart()
{
    // Whatever the page showed belongs to the last opening.
    ++m_groupOpening;
    // Posts still under way for the last group now fail the comparison in loadGroupPosts() and
    // cannot fill this page.
    ++m_groupPostsRequest;
    // 0 means that no join or exit is under way, so a request left from the last opening does not
    // block the buttons here.
    m_membershipBusy = 0;
    setGroupPostsShown(false);
    // An unset list means that no answer has come yet, unlike an empty list, which means a group
    // without posts.
    m_groupContentVec.reset();
    zv::Lifetime::dropAll(m_groupContentList.takeAll());
    setShowGroupType(0);
    // Both buttons stay hidden until the membership is known, so the visitor is not offered the
    // wrong one.
    setJoinShown(false);
    setExitShown(false);
    const auto group = IM::self()->curSelGroupVO();
    setGroupTitlePicUrl(group ? zv::mediaUrl(group->titlePic()) : QString());
    setGroupPortraitUrl(group ? zv::mediaUrl(group->portrait()) : QString());
    // Set last, so that whatever reacts to openGroup finds the page already reset.
    setOpenGroup(group);
}

// Loads the content of an opened group. Without a user the join button shows at once; with one,
// the membership is asked first. The posts load in both cases.
void HdsqPanel::groupShowEnd()
{
    IM *im = IM::self();
    if (!im->curSelGroupVO())
        return;
    if (!im->userVO()) {
        setJoinShown(true);
    } else {
        const quint64 opening = m_groupOpening;
        GroupCheckEvent check(Handler<int>(this, [this, opening](int code) {
            if (opening != m_groupOpening)
                return;
            // A member is in the same state as after a join, a non-member as after an exit, so the
            // action codes are reused. Other answers leave both buttons hidden.
            if (code == GroupCheckEvent::MEMBER)
                membershipIs(AddOrExitGroupEvent::JOIN);
            else if (code == GroupCheckEvent::NOT_MEMBER)
                membershipIs(AddOrExitGroupEvent::EXIT);
        }));
        check.dispatch();
    }
    loadGroupPosts();
}

void HdsqPanel::loadGroupPosts()
{
    // Group posts have a counter of their own, so loading them does not cancel a section list
    // under way, nor the reverse.
    const quint64 request = ++m_groupPostsRequest;
    GetGroupContentListEvent list(GetGroupContentListEvent::GET_HDSQ_GROUP_CONTENT_LIST_EVENT, QString(""),
                                  Handler<Records>(this, [this, request](const Records &records) {
                                      if (request != m_groupPostsRequest)
                                          return;
                                      setGroupPostsShown(true);
                                      m_groupContentVec = postsOf(records);
                                      // A fresh answer starts unfiltered, even if the visitor had
                                      // chosen a filter while waiting.
                                      showGroupContent(0);
                                  }));
    list.dispatch();
}

void HdsqPanel::showGroupContent(int filter)
{
    if (filter < 0 || filter > 2)
        return;
    setShowGroupType(filter);
    zv::Lifetime::dropAll(m_groupContentList.takeAll());
    // Before the first answer the filter is only noted and the list stays empty.
    if (!m_groupContentVec)
        return;
    for (const auto &post : *m_groupContentVec) {
        if (passes(*post, filter)) {
            auto *entry = new HdsqGroupContentItemRender(this);
            m_groupContentList.append(entry);
            entry->setRecord(post);
        }
    }
}

void HdsqPanel::membershipIs(int gType)
{
    // After a join the visitor may leave, and after leaving join again.
    const bool member = gType == AddOrExitGroupEvent::JOIN;
    setJoinShown(!member);
    setExitShown(member);
}

void HdsqPanel::addOrExitGroup(int gType)
{
    if (gType != AddOrExitGroupEvent::JOIN && gType != AddOrExitGroupEvent::EXIT)
        return;
    // The opening number serves as the busy mark, so a request blocks further presses only during
    // the opening that sent it.
    if (!userOrLogin() || !IM::self()->curSelGroupVO() || m_membershipBusy == m_groupOpening)
        return;
    const quint64 opening = m_groupOpening;
    m_membershipBusy = opening;
    AddOrExitGroupEvent request(gType, Handler<int>(this, [this, opening](int done) {
                                    if (opening != m_groupOpening)
                                        return;
                                    m_membershipBusy = 0;
                                    // The answered value, not the requested one, decides which
                                    // button shows.
                                    membershipIs(done);
                                }));
    // Frees the buttons when the request ends without the answer above. The comparison protects a
    // newer request: after reopening, the end of opening 7 must not clear the mark of opening 8.
    request.settled = Handler<>(this, [this, opening] {
        if (m_membershipBusy == opening)
            m_membershipBusy = 0;
    });
    request.dispatch();
}

void HdsqPanel::closeGroup()
{
    // The change signal runs groupShowStart(), which empties the page and makes answers still
    // under way for this group count as outdated.
    IM::self()->setCurSelGroupVO(nullptr);
}
