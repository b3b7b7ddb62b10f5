#pragma once

#include <QString>

namespace zv {

// The server paths of a form's pictures, joined with "," in the order they
// were added: the path alone on an empty list, otherwise "," and the path.
QString appendPicturePath(const QString &joined, const QString &path);

} // namespace zv
