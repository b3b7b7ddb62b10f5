#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"
#include "view/itemRender/CglxCreateItemRender.h"
#include "view/itemRender/RouteItemRender.h"
#include "view/menuView/MenuPanel.h"
#include "vo/CglxLineVO.h"
#include "vo/SearchItemVO.h"

#include <QList>
#include <QPointer>
#include <QQmlEngine>

class CglxKeyItemRender;
class CglxRouteItemRender;
Q_MOC_INCLUDE("vo/SearchItemVO.h")
Q_MOC_INCLUDE("view/itemRender/CglxKeyItemRender.h")
Q_MOC_INCLUDE("view/itemRender/CglxRouteItemRender.h")

// The visiting-routes menu. Its tabs show the most praised route, the
// recommended routes and the visitor's own routes as cards; its side menu
// builds a route from stops found by keyword (build mode) or finds the way to
// a public facility (facility mode). The mode is cglx_route_type of the
// shared state, so a new panel opens in the last mode. Routes go to the map
// with "showPathEvent".
class CglxPanel : public MenuPanel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the menu host")

    // The suggestion picked for the keyword field and not yet added.
    ZV_RECORD(SearchItemVO, curSelPoint, setCurSelPoint)
    // The facility picked as target.
    ZV_RECORD(SearchItemVO, curGgss, setCurGgss)
    // Guard of the keyword field: change notices while it is below
    // SEL_COUNT_FULL only raise it and start no lookup.
    ZV_FIELD(int, isSelCount, setIsSelCount, SEL_COUNT_FULL)
    // The popup answers an edit of a built stop, not the keyword field.
    ZV_FIELD(bool, isEdit, setIsEdit, false)

    // The keyword field key_txt; every change of it is a change notice.
    ZV_FIELD(QString, key_txt, setKey_txt)
    // The target label next_txt and its opacity.
    ZV_FIELD(QString, next_txt, setNext_txt, NEXT_TARGET)
    ZV_FIELD(double, next_alpha, setNext_alpha, NEXT_ALPHA_START)

    // Which tab shows: the most praised list, the recommended list or the
    // custom group.
    ZV_FIELD(bool, pariseShown, setPariseShown, false)
    ZV_FIELD(bool, allShown, setAllShown, false)
    ZV_FIELD(bool, customShown, setCustomShown, false)
    // The side menu menu_gp, the suggestion popup and the add button add_btn.
    ZV_FIELD(bool, menuShown, setMenuShown, false)
    ZV_FIELD(bool, popupShown, setPopupShown, false)
    ZV_FIELD(bool, addBtnShown, setAddBtnShown, true)

    Q_PROPERTY(ObjectListModel *pariseList READ pariseListModel CONSTANT)
    Q_PROPERTY(ObjectListModel *allList READ allListModel CONSTANT)
    Q_PROPERTY(ObjectListModel *addGroup READ addGroupModel CONSTANT)
    Q_PROPERTY(ObjectListModel *popupRows READ popupRowsModel CONSTANT)
    Q_PROPERTY(ObjectListModel *routsList READ routsListModel CONSTANT)

public:
    explicit CglxPanel(QObject *parent = nullptr);
    ~CglxPanel() override;

    static constexpr int SEL_COUNT_FULL = 2;
    static constexpr double NEXT_ALPHA_START = 0.5;
    static constexpr int BUILD_MODE = 1;
    static constexpr int GGSS_MODE = 2;
    static inline const QString NEXT_TARGET = QStringLiteral("下一个目标");
    static inline const QString MORE_TITLE = QStringLiteral("更多。。。");

    // The more row that ends the list of nearby facilities.
    static std::shared_ptr<SearchItemVO> makeMoreRow();
    static bool isMoreRow(const SearchItemVO *item);

    QList<CglxRouteItemRender *> pariseList() const;
    QList<CglxRouteItemRender *> allList() const;
    QList<CglxCreateItemRender *> addGroup() const;
    QList<CglxKeyItemRender *> popupRows() const;
    QList<RouteItemRender *> routsList() const { return m_routsList.items(); }
    CglxCreateItemRender *curEditItem() const { return m_curEditItem; }

    // Tabs.
    Q_INVOKABLE void showParise();
    Q_INVOKABLE void showAll();
    Q_INVOKABLE void showCustom();
    // The side-menu button; hiding the side menu hides the popup too.
    Q_INVOKABLE void toggleMenu();
    Q_INVOKABLE void hideMenu();
    // The mode buttons.
    Q_INVOKABLE void buildMode();
    Q_INVOKABLE void ggssMode();

    // The keyword field reports the visitor's edit.
    Q_INVOKABLE void keyTextEdited(const QString &text);
    Q_INVOKABLE void addHandler();
    // The facility button.
    Q_INVOKABLE void ggssHandler();
    // Both create buttons.
    Q_INVOKABLE void createHandler();

    // Called by a built stop whose field the visitor edited.
    void editPoint(CglxCreateItemRender *item);
    // Called by a built stop's delete button.
    void removePoint(CglxCreateItemRender *item);
    // Reloads the custom tab's list of saved routes; also the callback of a
    // saved build.
    Q_INVOKABLE void showRouts();

private:
    ObjectListModel *pariseListModel() { return &m_pariseList; }
    ObjectListModel *allListModel() { return &m_allList; }
    ObjectListModel *addGroupModel() { return &m_addGroup; }
    ObjectListModel *popupRowsModel() { return &m_popupRows; }
    ObjectListModel *routsListModel() { return &m_routsList; }

    void keyTxtChangeHandler();
    void searchKeyword(const QString &keyword);
    void sendGgss(const QString &which, bool fromMore);
    void searchBack(const SearchItemList &hits, const QString &type, const QString &keyword, bool fromMore);
    void addSearchPoint(const std::shared_ptr<SearchItemVO> &pick);
    void pariseLineBack(const std::shared_ptr<CglxLineVO> &line);
    void allLineBack(const CglxLineList &lines);
    CglxCreateItemRender *appendStop(const std::shared_ptr<SearchItemVO> &point);
    void clearPopup();
    // Shows text in the keyword field as a write from code: no lookup.
    void showKeyword(const QString &text);
    // The visitor logs in first; the route being built waits in shared
    // state and comes back in the routes menu opened after the login.
    void loginFirst();
    void restoreDraft();

    // Not owning: the entries are children of the panel.
    ObjectList<CglxRouteItemRender> m_pariseList;
    ObjectList<CglxRouteItemRender> m_allList;
    ObjectList<CglxCreateItemRender> m_addGroup;
    ObjectList<CglxKeyItemRender> m_popupRows;
    RouteCardList m_routsList{this};
    QPointer<CglxCreateItemRender> m_curEditItem;
};
