#pragma once

#include "view/itemRender/MapLayerItem.h"

#include <QMetaObject>
#include <functional>
#include <memory>

class PointVO;
class QPropertyAnimation;
Q_MOC_INCLUDE("vo/PointVO.h")

// The marker of one point on the map: the point type's picture with its tip
// at (pointX, pointY) x mapScale in the map group, and its bubble (tip1),
// open while curShowTip is the point's id. Pressing the marker opens the
// bubble and raises the marker; pressing the bubble asks for the point's
// detail. The icon filters hide markers by their point's type.
class MapPointItemRender : public MapLayerItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the map view")
    Q_PROPERTY(PointVO *pointInfo READ pointInfoObject NOTIFY pointInfoChanged)
    // The point's place in map-group pixels.
    Q_PROPERTY(double markerX READ markerX NOTIFY pointInfoChanged)
    Q_PROPERTY(double markerY READ markerY NOTIFY pointInfoChanged)
    // The packaged picture for the point's type and state.
    Q_PROPERTY(QString picture READ picture NOTIFY pictureChanged)
    // The bubble is open; its picture (infoImg) is taken when it opens.
    Q_PROPERTY(bool tipShown READ tipShown NOTIFY tipShownChanged)
    Q_PROPERTY(QString bubblePicture READ bubblePicture NOTIFY bubblePictureChanged)
    // The bubble's scale, played by its opening effect (showEff).
    ZV_FIELD(double, bubbleScale, setBubbleScale, 1)
    // The icon filters let the point's type show.
    Q_PROPERTY(bool filterShown READ filterShown NOTIFY filterShownChanged)

public:
    static constexpr int BUBBLE_EFFECT_MS = 800;
    static constexpr double BUBBLE_EFFECT_FROM = 0.2;

    explicit MapPointItemRender(QObject *parent = nullptr);
    ~MapPointItemRender() override;

    std::shared_ptr<PointVO> pointInfo() const { return m_pointInfo; }
    PointVO *pointInfoObject() const { return m_pointInfo.get(); }
    void setPointInfo(const std::shared_ptr<PointVO> &point);

    double markerX() const { return m_markerX; }
    double markerY() const { return m_markerY; }
    QString picture() const { return m_picture; }
    bool tipShown() const { return m_tipShown; }
    QString bubblePicture() const { return m_bubblePicture; }
    bool filterShown() const { return m_filterShown; }

    int depthKey() const override;
    double layerY() const override { return m_markerY; }
    bool isPointMarker() const override { return true; }

    // The picture's name for a point: look-and-learn stations by their
    // variant, grey once visited; the other types by type.
    static QString pictureName(int type, int positionType, int visit);
    // Every picture a marker can show, in a fixed order; a marker's picture
    // is the slot of its name in this list.
    static const QStringList &pictureNames();
    static int pictureSlotFor(int type, int positionType, int visit);
    // The slot of the picture shown, -1 without a point.
    int pictureSlot() const { return m_pictureSlot; }
    // Whether the icon filters in force show points of this type: hunt
    // targets (3) with showXbIcon, specimens (1) with showBbIcon, featured
    // groups (8) with showJpIcon, look-and-learn stations (0) and web links
    // (2) with showSpIcon; other types always show.
    static bool typeShown(int type);

    // A press on the marker's picture.
    Q_INVOKABLE void pressHandler();
    // A press on the open bubble.
    Q_INVOKABLE void bubblePressHandler();

    // The bubble's opening effect, for tests that drive time.
    QPropertyAnimation *showEff() const { return m_showEff; }

    // Called after pointInfoChanged, pictureChanged and filterShownChanged,
    // for what draws the marker: one direct call rather than connections
    // that a floor change would fire for every marker.
    void setLookChanged(std::function<void()> changed) { m_lookChanged = std::move(changed); }

Q_SIGNALS:
    void pointInfoChanged();
    void pictureChanged();
    void tipShownChanged();
    void bubblePictureChanged();
    void filterShownChanged();

protected:
    void onLayerSet() override { updateTip(); }

private:
    void lookChanged()
    {
        if (m_lookChanged)
            m_lookChanged();
    }
    void updatePicture();
    void updateTip();
    void updateFilter();
    void startEffect();
    void stopEffect();
    void effectEnded();

    std::shared_ptr<PointVO> m_pointInfo;
    std::function<void()> m_lookChanged;
    QMetaObject::Connection m_visitWatch;
    QPropertyAnimation *m_showEff = nullptr;
    double m_markerX = 0;
    double m_markerY = 0;
    QString m_picture;
    // -1 without a point.
    int m_pictureSlot = -1;
    QString m_bubblePicture;
    bool m_tipShown = false;
    bool m_filterShown = true;
};
