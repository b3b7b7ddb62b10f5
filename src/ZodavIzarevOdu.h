#pragma once

#include "AppConfig.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

class CameraView;
class FrameClock;
class GlobalController;
class LocalStore;
class MapGpuView;
class MapView;
class Platform;
class QNetworkReply;
class QQmlApplicationEngine;
class TopUiView;

// The application object: owns the photo picker, the controller, the stage
// and its screens for the whole run, prepares the device, restores the user
// and checks the version file.
class ZodavIzarevOdu : public QObject
{
    Q_OBJECT
public:
    ZodavIzarevOdu(const AppConfig &config, Platform *platform, QObject *parent = nullptr);
    ~ZodavIzarevOdu() override;

    // The real device, with the photo picker that shows the app's camera
    // page and library dialog.
    static std::unique_ptr<Platform> devicePlatform();

    // The whole start: pre-initialisation, the screens, then completion.
    bool start();
    // Before the screens exist: the clock the map's route drawing runs on
    // (tests drive it by hand). The map view takes it over.
    void setRouteClock(FrameClock *clock) { m_routeClock = clock; }

    // The stages, public so that tests can run them one by one.
    void preinitializeHandler();
    bool createScreens();
    void creationCompleteHandler();
    void startVersionCheck();

    // The version check's decision, once the file has been read.
    void applyVersionFile(const QByteArray &body);

    // Where the 1080-wide stage stands on a window of this size: one scale
    // on both axes (the width's, or the height's on a window wider than
    // 9:16), its height in design units and its left edge on the window.
    // None for a window without a size.
    struct StageGeometry {
        double scale;
        double height;
        double x;
    };
    static std::optional<StageGeometry> stageGeometry(const QSizeF &window);

    QQuickWindow *window() const { return m_window; }
    MapView *mapView() const { return m_mapView; }
    MapGpuView *mapGpuView() const { return m_mapGpuView; }
    TopUiView *topUi() const { return m_topUi; }
    QString updateUrl() const { return m_updateUrl; }

    static inline const QString STORE_NAME = QStringLiteral("zodavizarevodu");
    static inline const QString VERSION_PATH = QStringLiteral("/museum/uploadFiles/up/ver_mobile.xml");
    // How long start-up waits for the credential store before going on.
    static constexpr int CREDENTIAL_TIMEOUT_MS = 3000;

Q_SIGNALS:
    void versionCheckFinished();

private:
    void restoreUser();
    void readDeviceAddress();
    void updateStage();
    void updateScale();
    void preAlertHandler();

    AppConfig m_config;
    Platform *m_platform;
    CameraView *m_camera = nullptr;
    GlobalController *m_controller = nullptr;
    MapView *m_mapView = nullptr;
    FrameClock *m_routeClock = nullptr;
    MapGpuView *m_mapGpuView = nullptr;
    TopUiView *m_topUi = nullptr;
    std::unique_ptr<LocalStore> m_store;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QPointer<QNetworkReply> m_verLoader;
    QString m_updateUrl;
};
