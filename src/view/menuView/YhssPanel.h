#pragma once

#include "tools/ObservableField.h"
#include "view/ObjectListModel.h"
#include "view/SearchWebPage.h"
#include "view/itemRender/CglxKeyItemRender.h"
#include "view/itemRender/YhssItemRender.h"
#include "view/menuView/MenuPanel.h"
#include "vo/SearchItemVO.h"

#include <QList>
#include <QQmlEngine>


// The collection search: a keyword field with its suggestion popup, the card
// of the picked exhibit (selPoint of the shared state) with its map, detail,
// story, web and related buttons, the related view (the exhibit in a centre
// tile and up to six related ones around it) and the search engine's web page
// over the card. It shows at most one of the no-result picture, the card and
// the related view.
class YhssPanel : public MenuPanel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the menu host")

    // The keyword field key_txt; every change of it is a change notice.
    ZV_FIELD(QString, key_txt, setKey_txt, PROMPT)
    ZV_FIELD(bool, popupShown, setPopupShown, false)
    // The side menu with the keyword field; open as the panel opens.
    ZV_FIELD(bool, menuShown, setMenuShown, true)
    ZV_FIELD(bool, noResultShown, setNoResultShown, false)
    ZV_FIELD(bool, cardShown, setCardShown, false)
    ZV_FIELD(bool, relatedShown, setRelatedShown, false)
    // The web area over the card.
    ZV_FIELD(bool, webShown, setWebShown, false)
    // The story button is drawn grey: the exhibit has no story page.
    ZV_FIELD(bool, storyGrey, setStoryGrey, false)

    Q_PROPERTY(ObjectListModel *popupRows READ popupRowsModel CONSTANT)
    Q_PROPERTY(YhssItemRender *sel_item READ selItem CONSTANT)
    Q_PROPERTY(YhssBigItemRender *key_item READ bigItem CONSTANT)
    // The six related slots, in order.
    Q_PROPERTY(ObjectListModel *relatedItems READ relatedModel CONSTANT)
    Q_PROPERTY(SearchWebPage *webView READ webView CONSTANT)
    // The detail and story buttons act: the specimen id has arrived.
    Q_PROPERTY(bool sidReady READ sidReady NOTIFY sidReadyChanged)

public:
    explicit YhssPanel(QObject *parent = nullptr);
    ~YhssPanel() override;

    static inline const QString PROMPT = QStringLiteral("点此输入");
    static constexpr int RELATED_SLOTS = 6;
    // The type of the point that the detail button hands to the map.
    static constexpr int SEARCH_DETAIL_TYPE = -100;

    QList<CglxKeyItemRender *> popupRows() const { return m_popupRows.items(); }
    YhssItemRender *selItem() { return &m_selItem; }
    YhssBigItemRender *bigItem() { return &m_bigItem; }
    YhssItemRender *relatedItem(int slot) { return m_related.at(slot); }
    SearchWebPage *webView() { return &m_webView; }
    bool sidReady() const;

    // The keyword field: the visitor's edit, and a press on it.
    Q_INVOKABLE void keyTextEdited(const QString &text) { setKey_txt(text); }
    Q_INVOKABLE void keyPressed();
    Q_INVOKABLE void searchHandler();
    Q_INVOKABLE void toggleMenu() { setMenuShown(!menuShown()); }

    // The card's buttons.
    Q_INVOKABLE void mapHandler();
    Q_INVOKABLE void detailHandler();
    Q_INVOKABLE void storyHandler();
    Q_INVOKABLE void webHandler() { setWebShown(true); }
    Q_INVOKABLE void webCloseHandler() { setWebShown(false); }
    Q_INVOKABLE void relatedHandler();

    // The web area's effects: the page opens when the show effect ends and
    // closes when the hide effect starts.
    Q_INVOKABLE void webShowEffectEnded();
    Q_INVOKABLE void webHideEffectStarted();

Q_SIGNALS:
    void sidReadyChanged();

private:
    ObjectListModel *popupRowsModel() { return &m_popupRows; }
    ObjectListModel *relatedModel() { return &m_relatedModel; }

    void keyTxtChangeHandler();
    void suggestionsBack(const SearchItemList &hits);
    void pickHandler(const std::shared_ptr<SearchItemVO> &pick);
    void openCard(const std::shared_ptr<SearchItemVO> &point);
    void relatedBack(const SearchItemList &rows, const std::shared_ptr<SearchItemVO> &point);
    void watchSid(const std::shared_ptr<SearchItemVO> &point);
    void hideAllMenus();

    ObjectList<CglxKeyItemRender> m_popupRows;
    YhssItemRender m_selItem;
    YhssBigItemRender m_bigItem;
    QList<YhssItemRender *> m_related;
    ObjectList<YhssItemRender> m_relatedModel;
    SearchWebPage m_webView;
    QMetaObject::Connection m_sidWatch;
};
