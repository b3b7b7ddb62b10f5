#pragma once

#include "controll/event/xbyx/CheckGameEvent.h"
#include "tools/ObservableField.h"
#include "tools/PostForm.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>

class BusEvent;
class DetailViewHost;
class PointVO;
struct PointDetail;

// Opens what a pressed bubble's point shows: it asks for the point's detail
// and, by the point's type, hands the detail to the host of the exhibit
// views (look-and-learn, single exhibit, featured group), opens the web link
// in the browser or opens the hunt check panel. It owns the hunt check panel
// (xbyx_panel with its title) and its two result pictures (success_img,
// err_img). The map view owns it, closes its views with the scene over the
// map and hears when a found target ends the game.
class MapDetailDispatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the map view")
    ZV_FIELD(bool, xbyxPanelShown, setXbyxPanelShown, false)
    ZV_FIELD(QString, xbyxTitle, setXbyxTitle)
    ZV_FIELD(bool, successShown, setSuccessShown, false)
    ZV_FIELD(bool, errShown, setErrShown, false)

public:
    // The answer of the hunt check: data 1 found, anything else not found.
    static inline const QString CHECK_GAME_OK = CheckGameEvent::CHECK_GAME_OK_EVENT;
    static inline const QString &LOGIN_FIRST = zv::LOGIN_FIRST;

    explicit MapDetailDispatch(QObject *parent = nullptr);
    ~MapDetailDispatch() override;

    // The host of the exhibit views (not owned; none: a host that shows nothing).
    void setViewHost(DetailViewHost *host);
    DetailViewHost *viewHost() const { return m_host; }
    // The hunt target whose check panel is open.
    std::shared_ptr<PointVO> curXbyxVO() const { return m_curXbyxVO; }

    // Opens a point's detail as its type says.
    void open(const std::shared_ptr<PointVO> &point, const PointDetail &detail);

    // Closing the exhibit views.
    void removeKanXue();
    void removeJinPin();
    // The featured view's part of closing the scene: it steps back one stage
    // and stays, or goes.
    void closeJinPinScene();

    // The hunt check panel and its result pictures.
    void xbyxCloseHandler();
    void xbyxConfirmHandler();
    void successImgHandler();
    void errImgHandler();

Q_SIGNALS:
    // The found target's picture was pressed: the game is over.
    void huntEnded();

private:
    void requestDetail(const BusEvent &event);
    void showKanXue(const PointDetail &detail);
    void showJinPin(const PointDetail &detail, bool specimen);
    void openWebLink(const PointDetail &detail);
    void showHuntCheck(const std::shared_ptr<PointVO> &point, const PointDetail &detail);
    void checkResultHandler(int result);

    std::unique_ptr<DetailViewHost> m_nullHost;
    DetailViewHost *m_host = nullptr;
    std::shared_ptr<PointVO> m_curXbyxVO;
};
