#pragma once

#include <QString>

// The address of a picture or video the server names by path: the resource
// base and the path joined as text, never resolved as a relative URL. The
// result must stay on the base's scheme, host and port; otherwise, or for an
// empty path or base, it is empty.
namespace zv {

QString resourceAddress(const QString &base, const QString &path);
// The same under IM's resourceBaseUrl.
QString resourceAddress(const QString &path);

} // namespace zv
