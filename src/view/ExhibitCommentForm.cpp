/*
 * Keeps the comment rows and the draft comment of an exhibit view, and carries requests out and
 * their answers back. Loading asks for a list and swaps the rows when the latest answer arrives;
 * sending checks login and text, then publishes. The handlers are bound to the owner, and the
 * sending flag holds off a second publish until the first has settled.
 */
#include "view/ExhibitCommentForm.h"

#include "controll/Lifetime.h"
#include "controll/event/CameraViewEvent.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "tools/PostForm.h"
#include "view/ExhibitComments.h"

ExhibitCommentForm::ExhibitCommentForm(QObject *parent) : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

ExhibitCommentForm::~ExhibitCommentForm()
{
    // takeAll empties the model first, so no row refers to an entry that is being deleted.
    qDeleteAll(m_rows.takeAll());
}

// Gives the object that the request handlers are bound to; a form made without a parent serves as
// its own.
QObject *ExhibitCommentForm::owner()
{
    // Answers go to the view: once it is dropped they are discarded.
    return parent() ? parent() : this;
}

bool ExhibitCommentForm::mayWrite() const
{
    if (IM::self()->userVO())
        return true;
    // Asking has a visible effect: without a user the login hint is put up, so callers need not
    // show one.
    AlertQueue::show(LOGIN_FIRST);
    return false;
}

void ExhibitCommentForm::opened()
{
    setThumbs({});
    setPhotoList(QString());
    setContent(QString());
}

void ExhibitCommentForm::addImgHandler(const QString &serverPath, const QString &localUrl)
{
    // Thumbnail and server path are added in the same call, which keeps the two in the same order.
    setThumbs(thumbs() << localUrl);
    setPhotoList(zv::appendPicturePath(photoList(), serverPath));
}

void ExhibitCommentForm::load(int jpType)
{
    // Each load takes a new number. If load(1) takes 1 and load(22) takes 2 before the first
    // answer comes, that answer finds m_lastList at 2 and is dropped, whatever order the two
    // arrive in.
    const int asked = ++m_lastList;
    ExhibitComments::list(jpType, Handler<ExhibitComments::Replies>(
                                      owner(), [this, asked](const ExhibitComments::Replies &replies) {
                                          if (asked == m_lastList)
                                              showReplies(replies);
                                      }));
}

void ExhibitCommentForm::clearRows()
{
    // A skin may still hold an entry for this turn of the event loop.
    zv::Lifetime::dropAll(m_rows.takeAll());
}

void ExhibitCommentForm::showReplies(const QList<std::shared_ptr<HdsqGroupContentReplyVO>> &replies)
{
    clearRows();
    for (qsizetype i = 0; i < replies.size(); ++i) {
        auto *entry = new HdsqReplyItemRender(this);
        m_rows.append(entry);
        entry->setPos(int(i % 2));
        entry->setRecord(replies.at(i));
    }
    // Set after the rows are in place; an empty answer leaves no rows and a count of 0.
    setReplyCount(int(replies.size()));
}

bool ExhibitCommentForm::send(int jpType, const std::function<void()> &beforeSend, std::function<void()> sent)
{
    if (sending())
        return false;
    // A logout while the scene stayed open leaves nobody to write as.
    if (!mayWrite())
        return false;
    const QString trimmedTitle = title().trimmed();
    const QString trimmedContent = content().trimmed();
    if (const QString problem = zv::postProblem(trimmedTitle, trimmedContent); !problem.isEmpty()) {
        AlertQueue::show(problem);
        return false;
    }
    // Runs only after every check has passed, so a refused send leaves the caller's state as it
    // was.
    if (beforeSend)
        beforeSend();
    // Raised before the request goes, so that a second call is turned away at the top. The settled
    // handler lowers it after success and failure alike.
    setSending(true);
    ExhibitComments::publish({trimmedContent, photoList(), trimmedTitle, jpType},
                             Handler<>(owner(),
                                       [sent = std::move(sent)] {
                                           if (sent)
                                               sent();
                                       }),
                             Handler<>(owner(), [this] { setSending(false); }));
    // True means the request was handed on, not that it succeeded; only the sent callback tells
    // that.
    return true;
}

void ExhibitCommentForm::askPicture(const QString &type)
{
    CameraViewEvent request(type, Handler<QString, QString>(owner(), [this](const QString &path, const QString &local) {
                                addImgHandler(path, local);
                            }));
    request.dispatch();
}

void ExhibitCommentForm::cameraHandler()
{
    askPicture(CameraViewEvent::START_CAMERA);
}

void ExhibitCommentForm::libraryHandler()
{
    askPicture(CameraViewEvent::SELECT_PIC);
}
