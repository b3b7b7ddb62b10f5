#pragma once

#include "tools/ObservableField.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// The search engine's web page of a hosting view. The host opens it when its
// web area's show effect ends and closes it when the hide effect starts and
// when the host goes; at most one page is open. Its skin
// (SearchWebPageSkin) shows an in-app web view exactly while it is open.
class SearchWebPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the view that shows it")
    ZV_FIELD(bool, isOpen, setIsOpen, false)
    ZV_FIELD(QUrl, url, setUrl)

public:
    explicit SearchWebPage(QObject *parent = nullptr);

    // Opens the result page for the query on the --search-host; a page that
    // is open is closed first.
    void open(const QString &query);
    void close();
};
