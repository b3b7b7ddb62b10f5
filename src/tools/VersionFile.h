#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zv {

// What the web host's version file offers: the newest version, the address
// of its download and its release notes.
struct VersionFile
{
    QString ver;
    QString url;
    QString des;
};

// The file comes over plain HTTP before the visitor does anything, so it is
// read with bounds on its size and on its nesting.
inline constexpr qsizetype VERSION_FILE_MAX_BYTES = 64 * 1024;
inline constexpr int VERSION_FILE_MAX_DEPTH = 8;

// Reads ver, url and des from the root's direct children: the first non-empty
// one of each, ver and url trimmed, the text of nested elements included.
// Nothing for a file that is not well formed, names no version, is larger
// than VERSION_FILE_MAX_BYTES or nests deeper than VERSION_FILE_MAX_DEPTH.
std::optional<VersionFile> readVersionFile(const QByteArray &body);

} // namespace zv
