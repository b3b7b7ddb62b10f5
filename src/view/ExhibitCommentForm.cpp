#include "view/ExhibitCommentForm.h"

#include "controll/event/CameraViewEvent.h"
#include "tools/AlertQueue.h"
#include "tools/InstanceManager.h"
#include "tools/PicturePaths.h"
#include "view/ExhibitComments.h"
#include "vo/RecordList.h"

ExhibitCommentForm::ExhibitCommentForm(QObject *parent) : QObject(parent), m_replies(RecordList::make())
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

ExhibitCommentForm::~ExhibitCommentForm() = default;

QObject *ExhibitCommentForm::owner()
{
    // Answers go to the view: once it is dropped they are discarded.
    return parent() ? parent() : this;
}

bool ExhibitCommentForm::mayWrite() const
{
    if (IM::self()->userVO())
        return true;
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
    setThumbs(thumbs() << localUrl);
    setPhotoList(zv::appendPicturePath(photoList(), serverPath));
}

void ExhibitCommentForm::load(int jpType)
{
    ExhibitComments::list(jpType, Handler<const ExhibitComments::Replies &>(
                                      owner(), [this](const ExhibitComments::Replies &rows) { showReplies(rows); }));
}

void ExhibitCommentForm::showReplies(const std::vector<std::shared_ptr<QObject>> &replies)
{
    auto rows = RecordList::make();
    for (const auto &reply : replies)
        rows->append(reply);
    m_replies = rows;
    Q_EMIT repliesChanged();
    setReplyCount(static_cast<int>(replies.size()));
}

bool ExhibitCommentForm::send(int jpType, const std::function<void()> &beforeSend, std::function<void()> sent)
{
    // A logout while the scene stayed open leaves nobody to write as.
    if (!mayWrite())
        return false;
    const QString trimmedTitle = title().trimmed();
    if (trimmedTitle.isEmpty() || trimmedTitle == TITLE_HINT) {
        AlertQueue::show(TITLE_EMPTY);
        return false;
    }
    const QString trimmedContent = content().trimmed();
    if (trimmedContent.isEmpty()) {
        AlertQueue::show(CONTENT_EMPTY);
        return false;
    }
    if (beforeSend)
        beforeSend();
    ExhibitComments::publish({trimmedContent, photoList(), trimmedTitle, jpType},
                             Handler<>(owner(), [sent = std::move(sent)] {
                                 if (sent)
                                     sent();
                             }));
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
