#include "ZodavIzarevOdu.h"

#include "commands/Network.h"
#include "controll/GlobalController.h"
#include "platform/DeviceServices.h"
#include "platform/Platform.h"
#include "tools/AccountStore.h"
#include "tools/AlertQueue.h"
#include "tools/CameraView.h"
#include "tools/InstanceManager.h"
#include "tools/VersionFile.h"
#include "view/CustomAlert.h"
#include "view/MapGpuView.h"
#include "view/MapView.h"
#include "view/SkinHost.h"
#include "view/SystemPhotoPicker.h"
#include "view/TopUiView.h"
#include "vo/UserVO.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QFont>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Pictures (a floor is 16 MiB decoded) get mappings of their own, which go
// back to the system when the picture is freed. glibc would otherwise raise
// its threshold to the size of the first picture freed and keep the next
// ones' memory in its heap: one picture's worth more for the whole run.
void returnFreedPicturesToTheSystem()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

} // namespace

ZodavIzarevOdu::ZodavIzarevOdu(const AppConfig &config, Platform *platform, QObject *parent)
    : QObject(parent), m_config(config), m_platform(platform)
{
    returnFreedPicturesToTheSystem();
    // Before the camera picker or a video player loads a media back-end.
    chooseMediaBackend();
    AppConfig::current() = config;
    Platform::setCurrent(platform);
    InstanceManager::configureHosts(config.publicHost, config.inHouseHost);

    // Style defaults: the app's font, with the CJK font of the device as fallback.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QFont font(QStringLiteral("微软雅黑"));
        font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("WenQuanYi Micro Hei"),
                          QStringLiteral("Noto Sans CJK SC"), QStringLiteral("sans-serif")});
        QGuiApplication::setFont(font);
    }

    m_camera = new CameraView(this);
    m_controller = new GlobalController(this);
    CustomAlert::showQueue(this);
}

std::unique_ptr<Platform> ZodavIzarevOdu::devicePlatform()
{
    auto platform = Platform::system();
    platform->photoPicker = std::make_unique<SystemPhotoPicker>();
    return platform;
}

ZodavIzarevOdu::~ZodavIzarevOdu()
{
    if (m_verLoader)
        m_verLoader->abort();
    AlertQueue::instance().clear();
    SkinHost::instance().reset();
    if (IM::self()->so() == m_store.get())
        IM::self()->setSo(nullptr);
    m_engine.reset();
    Platform::setCurrent(nullptr);
}

bool ZodavIzarevOdu::start()
{
    preinitializeHandler();
    if (!createScreens())
        return false;
    creationCompleteHandler();
    return true;
}

void ZodavIzarevOdu::preinitializeHandler()
{
    if (m_platform->wakeLock)
        m_platform->wakeLock->keepAwake();
    if (m_platform->videoSurfaces)
        m_platform->videoSurfaces->setHardwareSurfacesEnabled(false);
    // Camera shots of the last run have served their previews.
    zv::captures::removeLeftovers();
    m_store = m_platform->openStore(STORE_NAME);
    IM::self()->setSo(m_store.get());
    restoreUser();
    readDeviceAddress();
}

void ZodavIzarevOdu::restoreUser()
{
    if (auto user = zv::account::restoreUser(CREDENTIAL_TIMEOUT_MS))
        IM::self()->setUserVO(user);
}

void ZodavIzarevOdu::readDeviceAddress()
{
    if (!m_platform->networkInfo)
        return;
    NetworkAddress address;
    if (m_platform->networkInfo->firstAddress(&address)) {
        IM::self()->setHost_ip(address.ip);
        IM::self()->setHost_mac(address.mac);
    }
}

bool ZodavIzarevOdu::createScreens()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    SkinHost::instance().setEngine(m_engine.get());
    m_engine->load(QUrl(QStringLiteral("qrc:/Zodav/Main.qml")));
    const auto roots = m_engine->rootObjects();
    if (roots.isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(roots.first());
    if (!m_window)
        return false;
    // The stage takes the window's shape before anything is laid out on it.
    updateStage();
    QQuickItem *stage = SkinHost::findItem(m_window->contentItem(), QStringLiteral("stage"));
    for (const QString &layer : {QStringLiteral("map"), QStringLiteral("topUi"), QStringLiteral("alerts")})
        SkinHost::instance().setLayer(layer, SkinHost::findItem(stage, layer + QStringLiteral("Layer")));
    // The floor map lives for the whole run: the image layer under the map view.
    if (!m_mapView)
        m_mapView = new MapView(m_config.positioningPort, this, m_routeClock);
    if (!m_mapGpuView)
        m_mapGpuView = new MapGpuView(this);
    m_mapGpuView->attachWindow(m_window);
    SkinHost::instance().present(m_mapGpuView, SkinHost::instance().layer(QStringLiteral("map")));
    SkinHost::instance().present(m_mapView, SkinHost::instance().layer(QStringLiteral("map")));
    // The top bar and its menus live for the whole run.
    if (!m_topUi)
        m_topUi = new TopUiView(this);
    SkinHost::instance().present(m_topUi, SkinHost::instance().layer(QStringLiteral("topUi")));
    connect(m_window, &QWindow::widthChanged, this, &ZodavIzarevOdu::updateScale);
    connect(m_window, &QWindow::heightChanged, this, &ZodavIzarevOdu::updateScale);
    return true;
}

void ZodavIzarevOdu::creationCompleteHandler()
{
    updateScale();
    if (m_mapGpuView)
        m_mapGpuView->start();
    startVersionCheck();
}

std::optional<ZodavIzarevOdu::StageGeometry> ZodavIzarevOdu::stageGeometry(const QSizeF &window)
{
    if (!(window.width() > 0 && window.height() > 0))
        return std::nullopt;
    const double byWidth = window.width() / IM::MAX_WIDTH;
    const double byHeight = window.height() / IM::MAX_HEIGHT;
    // 9:16 or taller: the width's scale, and the stage grows downwards.
    if (byWidth <= byHeight)
        return StageGeometry{byWidth, window.height() / byWidth, 0};
    // Wider: the height's scale, the stage centred across.
    return StageGeometry{byHeight, IM::MAX_HEIGHT, (window.width() - IM::MAX_WIDTH * byHeight) / 2};
}

void ZodavIzarevOdu::updateStage()
{
    if (!m_window)
        return;
    // A minimised window has no size; the stage keeps its last geometry.
    const auto stage = stageGeometry(m_window->size());
    if (!stage)
        return;
    IM *im = IM::self();
    im->setStageScale(stage->scale);
    im->setStageHeight(stage->height);
    im->setStageX(stage->x);
}

void ZodavIzarevOdu::updateScale()
{
    if (!m_window)
        return;
    updateStage();
    const double width = m_window->width();
    const double height = m_window->height();
    // A minimised window has no size; keep the last scale rather than zero.
    if (width <= 0 || height <= 0)
        return;
    IM *im = IM::self();
    im->setReal_WIDTH(width);
    im->setReal_HEIGHT(height);
    im->setAppScaleX(width / IM::MAX_WIDTH);
    im->setAppScaleY(height / IM::MAX_HEIGHT);
}

void ZodavIzarevOdu::startVersionCheck()
{
    const QUrl address(QStringLiteral("http://") + m_config.webHost + VERSION_PATH);
    QNetworkRequest request(address);
    QNetworkReply *reply = zv::network().get(request);
    m_verLoader = reply;
    // The reader refuses a larger file anyway: no need to load it whole.
    zv::limitReplySize(reply, zv::VERSION_FILE_MAX_BYTES);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        m_verLoader = nullptr;
        if (reply->error() == QNetworkReply::NoError)
            applyVersionFile(reply->readAll());
        Q_EMIT versionCheckFinished();
    });
}

void ZodavIzarevOdu::applyVersionFile(const QByteArray &body)
{
    // A file that is not well formed, or names no version, offers nothing.
    const std::optional<zv::VersionFile> file = zv::readVersionFile(body);
    if (!file)
        return;
    const auto &[ver, url, des] = *file;
    LocalStore *store = m_store.get();
    const QString stored = store ? store->value(QStringLiteral("ver")).toString() : QString();
    const bool hasStored = store && store->contains(QStringLiteral("ver"));
    if (m_platform->appVersion != ver && (!hasStored || stored != ver)) {
        m_updateUrl = url;
        AlertQueue::show(QStringLiteral("有新版本了！\n更新说明：") + des, 1, Handler<>(this, [this] { preAlertHandler(); }),
                          QStringLiteral("left"));
    }
    if (store)
        store->setValue(QStringLiteral("ver"), ver);
}

void ZodavIzarevOdu::preAlertHandler()
{
    const QUrl url(m_updateUrl);
    // Only a web address leaves the app.
    if (isWebUrl(url) && m_platform->urlOpener)
        m_platform->urlOpener->open(url);
}
