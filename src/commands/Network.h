#pragma once

#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;

namespace zv {
// The app's one HTTP client.
QNetworkAccessManager &network();

// Aborts the reply as soon as its body is known to pass maxBytes: by its
// Content-Length, or by what has arrived so far. The reply then finishes
// with an error, as a failed load does.
void limitReplySize(QNetworkReply *reply, qint64 maxBytes);
} // namespace zv
