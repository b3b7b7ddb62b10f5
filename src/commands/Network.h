#pragma once

class QNetworkAccessManager;

namespace zv {
// The app's one HTTP client.
QNetworkAccessManager &network();
} // namespace zv
