#pragma once

#include "view/itemRender/MapLayerItem.h"

#include <QMetaObject>
#include <memory>

class PointVO;
Q_MOC_INCLUDE("vo/PointVO.h")

// The marker of one point on the map: the point type's picture with its tip
// at (pointX, pointY) x mapScale in the map group. Pressing it opens its
// bubble and raises it above the other markers.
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

public:
    explicit MapPointItemRender(QObject *parent = nullptr);
    ~MapPointItemRender() override;

    std::shared_ptr<PointVO> pointInfo() const { return m_pointInfo; }
    PointVO *pointInfoObject() const { return m_pointInfo.get(); }
    void setPointInfo(const std::shared_ptr<PointVO> &point);

    double markerX() const { return m_markerX; }
    double markerY() const { return m_markerY; }
    QString picture() const { return m_picture; }

    int depthKey() const override;
    double layerY() const override { return m_markerY; }
    bool isPointMarker() const override { return true; }

    // The picture's name for a point: look-and-learn stations by their
    // variant, grey once visited; the other types by type.
    static QString pictureName(int type, int positionType, int visit);

    // A press on the marker's picture.
    Q_INVOKABLE void pressHandler();

Q_SIGNALS:
    void pointInfoChanged();
    void pictureChanged();

private:
    void updatePicture();

    std::shared_ptr<PointVO> m_pointInfo;
    QMetaObject::Connection m_visitWatch;
    double m_markerX = 0;
    double m_markerY = 0;
    QString m_picture;
};
