#pragma once

#include "view/DetailViewHost.h"
#include "view/JinPinGuanCangView.h"
#include "view/KanXueViewPanel.h"

#include <QObject>
#include <QPointer>

class QQuickItem;

// The map's host of the exhibit views in its viewGroup: at most one
// look-and-learn view and one featured view, made when a detail needs one
// and dropped when its scene closes. A view dropped from inside one of its
// own handlers is freed after that handler has returned.
class MapExhibitHost : public QObject, public DetailViewHost
{
    Q_OBJECT
public:
    // mapView: the map view whose skin holds viewGroup.
    explicit MapExhibitHost(QObject *mapView, QObject *parent = nullptr);
    ~MapExhibitHost() override;

    KanXueViewPanel *kanXuePanel() const { return m_kanXue; }
    JinPinGuanCangView *jinPinPanel() const { return m_jinPin; }

    void showKanXue(const KanXueDetail &detail) override;
    void showJinPin(bool singleExhibit) override;
    bool hasJinPin() const override { return m_jinPin; }
    bool jinPinOnSingleExhibit() const override;
    void jinPinCloseWebPage() override;
    void removeKanXue() override;
    void removeJinPin() override;

private:
    QQuickItem *viewGroup() const;
    void present(QObject *view);

    QObject *m_mapView;
    QPointer<KanXueViewPanel> m_kanXue;
    QPointer<JinPinGuanCangView> m_jinPin;
};
