#pragma once

#include <QString>

namespace zv {

// The address of a server path: resourceBaseUrl + path, concatenated, never
// resolved as a relative URL. A path that would lead to another scheme, host
// or port gives "" (nothing is loaded), and so does an empty path.
QString mediaUrl(const QString &path);

} // namespace zv
