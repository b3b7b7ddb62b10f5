#pragma once

#include "commands/ServiceCommand.h"

class RecordList;

// The expert subjects: subjectList becomes (-1, "选择学科") followed by one
// HdsqSubjectVO per entry of the reply's result; then
// "getHdsqZhuanJiaSubjectsOK" goes out.
class GetHdsqZhuanJiaSubjectsCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    static std::shared_ptr<RecordList> subjectsOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};

// The experts of one subject: zhuanJiaList becomes (-1, "选择专家")
// followed by one HdsqZhuanJiaVO per entry of the reply's "data".
class GetZhuanJiaListBySubjectCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

    static std::shared_ptr<RecordList> expertsOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
