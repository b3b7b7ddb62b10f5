#pragma once

#include <QString>
#include <QUrl>

namespace zv {

// The address of a picture or video named by a reply: the resource base and
// the server's path joined as text, never resolved as a relative URL (a path
// "//host/x" would then switch the host). The result must keep the base's
// scheme, host and port; otherwise, or for an empty path, it is empty.
QUrl mediaAddress(const QString &resourceBase, const QString &path);

} // namespace zv

namespace zv {

// The search engine's result page for a query: "http://" + host + "/s" with
// the query as its "wd" value, percent-encoded, so that "&", "#" or "?" in
// an exhibit's name stay inside the value. Empty for a host that is no host.
QUrl searchPageUrl(const QString &host, const QString &query);

} // namespace zv
