#pragma once

#include "tools/ObservableField.h"
#include "tools/PostForm.h"
#include "view/ObjectListModel.h"
#include "view/itemRender/hdsq/HdsqReplyItemRender.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <functional>
#include <memory>

// The comments of an exhibit view and its comment form, the same in the
// featured view and the look-and-learn view: the rows with their count, the
// form's title and content, the photos added to it (thumbnails and the
// server paths joined with ","), and the rules of writing and sending.
// The rows are the community's reply entries, their sides alternating.
class ExhibitCommentForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of an exhibit view")
    ZV_FIELD(QString, title, setTitle, TITLE_HINT)
    ZV_FIELD(QString, content, setContent)
    // The photos: local addresses of the thumbnails, and the server paths.
    ZV_FIELD(QStringList, thumbs, setThumbs)
    ZV_FIELD(QString, photoList, setPhotoList)
    // The comment rows shown: one reply entry each, pos = its index mod 2.
    Q_PROPERTY(ObjectListModel *rows READ rowsModel CONSTANT)
    ZV_FIELD(int, replyCount, setReplyCount, 0)
    // A comment is on its way: the send control waits for it.
    ZV_FIELD(bool, sending, setSending, false)

public:
    static inline const QString &TITLE_HINT = zv::TITLE_PLACEHOLDER;
    static inline const QString &LOGIN_FIRST = zv::LOGIN_FIRST;
    static inline const QString &TITLE_EMPTY = zv::NO_TITLE;
    static inline const QString &CONTENT_EMPTY = zv::NO_CONTENT;
    static constexpr int THUMB_SIZE = 182;

    explicit ExhibitCommentForm(QObject *parent = nullptr);
    ~ExhibitCommentForm() override;

    QList<HdsqReplyItemRender *> rows() const { return m_rows.items(); }

    // Write: true when a user is logged in; otherwise "请先登录!".
    bool mayWrite() const;
    // The form's show effect starts: no photos, no content; the title stays.
    void opened();
    // A photo came back from the picker.
    void addImgHandler(const QString &serverPath, const QString &localUrl);
    // Asks for the comments of kind jpType; the rows are replaced when they come.
    void load(int jpType);
    // Checks and sends the form as a comment of kind jpType. beforeSend runs
    // just before the request goes (the look-and-learn view points the
    // comments at its specimen); sent runs on success. False when refused,
    // and while an earlier send is still under way (nothing is sent twice).
    bool send(int jpType, const std::function<void()> &beforeSend, std::function<void()> sent);

    // Asks the picker for a photo: the camera, or the library.
    Q_INVOKABLE void cameraHandler();
    Q_INVOKABLE void libraryHandler();

private:
    QObject *owner();
    ObjectListModel *rowsModel() { return &m_rows; }
    void askPicture(const QString &type);
    void showReplies(const QList<std::shared_ptr<HdsqGroupContentReplyVO>> &replies);
    void clearRows();

    ObjectList<HdsqReplyItemRender> m_rows;
    // Which list request is the latest: an earlier answer arriving after it
    // (another exhibit's, or one overtaken) is not shown.
    int m_lastList = 0;
};
