#pragma once

#include <QString>

// What the app's post forms share: the community's new post and reply, the
// quick photo post and the exhibit comment.
namespace zv {

inline const QString LOGIN_FIRST = QStringLiteral("请先登录!");
// A title input's initial text, which counts as no title.
inline const QString TITLE_PLACEHOLDER = QStringLiteral("输入标题");
inline const QString NO_TITLE = QStringLiteral("标题不能为空！");
inline const QString NO_CONTENT = QStringLiteral("内容不能为空！");

// A title, trimmed, that is empty or the placeholder.
bool titleMissing(const QString &trimmedTitle);
// The message for a title and a text, both trimmed, that cannot be posted,
// the title checked first; empty when both may go.
QString postProblem(const QString &trimmedTitle, const QString &trimmedContent);

// The server paths of a form's pictures, joined with "," in the order they
// were added: the path alone on an empty list, otherwise "," and the path.
QString appendPicturePath(const QString &joined, const QString &path);

} // namespace zv
