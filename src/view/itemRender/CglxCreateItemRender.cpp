/*
 * Ties one stop's text field to its record and passes the visitor's edits and deletion to the
 * panel, if that still exists.
 */
#include "view/itemRender/CglxCreateItemRender.h"

#include "view/menuView/CglxPanel.h"

CglxCreateItemRender::CglxCreateItemRender(CglxPanel *panel, std::shared_ptr<SearchItemVO> data, QObject *parent)
    : QObject(parent), m_panel(panel)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    showPoint(std::move(data));
}

void CglxCreateItemRender::showPoint(std::shared_ptr<SearchItemVO> data)
{
    // Read before the record is moved away; a null record gives an empty field.
    const QString title = data ? data->pointTitle() : QString();
    setCurData(std::move(data));
    setTxt(title);
}

void CglxCreateItemRender::textEdited(const QString &text)
{
    setTxt(text);
    if (m_panel)
        m_panel->editPoint(this);
}

void CglxCreateItemRender::deleteHandler()
{
    if (m_panel)
        m_panel->removePoint(this);
}
