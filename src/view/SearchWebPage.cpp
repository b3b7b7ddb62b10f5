/*
 * Holds a result page's address and open flag; open sets the address before the flag and close
 * drops the flag first, while an empty address leaves the page closed.
 */
#include "view/SearchWebPage.h"

#include "AppConfig.h"
#include "tools/MediaAddress.h"

SearchWebPage::SearchWebPage(QObject *parent) : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void SearchWebPage::open(const QString &query)
{
    close();
    const QUrl address = zv::searchPageUrl(AppConfig::current().searchHost, query);
    if (address.isEmpty())
        return;
    setUrl(address);
    setIsOpen(true);
}

void SearchWebPage::close()
{
    setIsOpen(false);
    setUrl(QUrl());
}
