#pragma once

#include "commands/ServiceCommand.h"

#include <memory>

class RecordList;

// The logged-in user's own posts ("xtglGetMyQuestion", into xtglQuesList)
// and comments ("xtglGetMyPinLun", into xtglPinLunList): each entry of the
// reply's "data" becomes an HdsqGrupContentVO, and the list is replaced.
class XtglGetMyContentCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    // The records of a reply's result, in order.
    static std::shared_ptr<RecordList> contentOf(const QJsonValue &result);

protected:
    explicit XtglGetMyContentCommand(QString path) : m_path(std::move(path)) {}
    virtual void store(const std::shared_ptr<RecordList> &list) = 0;
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    QString m_path;
};

class XtglGetMyQuestionCommand : public XtglGetMyContentCommand
{
    Q_OBJECT
public:
    XtglGetMyQuestionCommand() : XtglGetMyContentCommand(QStringLiteral("community/posts")) {}

protected:
    void store(const std::shared_ptr<RecordList> &list) override;
};

class XtglGetMyPinLunCommand : public XtglGetMyContentCommand
{
    Q_OBJECT
public:
    XtglGetMyPinLunCommand() : XtglGetMyContentCommand(QStringLiteral("community/replys")) {}

protected:
    void store(const std::shared_ptr<RecordList> &list) override;
};
