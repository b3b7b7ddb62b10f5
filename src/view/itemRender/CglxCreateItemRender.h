#pragma once

#include "tools/ObservableField.h"
#include "vo/SearchItemVO.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

Q_MOC_INCLUDE("vo/SearchItemVO.h")

class CglxPanel;

// A built stop of the routes menu: its field shows the stop's title. The
// visitor's edits of the field look the text up again (the panel's
// editPoint); the delete button takes the stop out of the route.
class CglxCreateItemRender : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the routes menu")
    ZV_RECORD(SearchItemVO, curData, setCurData)
    // The field's text.
    ZV_FIELD(QString, txt, setTxt)
public:
    CglxCreateItemRender(CglxPanel *panel, std::shared_ptr<SearchItemVO> data, QObject *parent = nullptr);

    // The stop becomes another pick; its field shows the pick's title.
    void showPoint(std::shared_ptr<SearchItemVO> data);

    // The field reports an edit by the visitor.
    Q_INVOKABLE void textEdited(const QString &text);
    Q_INVOKABLE void deleteHandler();

private:
    QPointer<CglxPanel> m_panel;
};
