#pragma once

#include "commands/ServiceCommand.h"
#include "controll/event/yycx/YycxEvents.h"

// Cancels one of the user's bookings: POST book/<bookId>/cancel.
class YycxCancelBookCommand : public CommandFor<YycxCancelBookEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(YycxCancelBookEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    Handler<> m_handler;
};

// The sessions of the open record on yycx_date.
class GetYycxChangCiCommand : public CommandFor<GetYycxChangCiEvent, ServiceCommand>
{
    Q_OBJECT
public:
    static constexpr qsizetype MAX_ROWS = 300;

    void execute(GetYycxChangCiEvent &event) override;
    static GetYycxChangCiEvent::Sessions sessionsOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    Handler<GetYycxChangCiEvent::Sessions> m_handler;
};

// Books a session: POST book/preorder; the handler receives the code.
class PreorderCommand : public CommandFor<PreorderEvent, ServiceCommand>
{
    Q_OBJECT
public:
    void execute(PreorderEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    Handler<QString> m_handler;
};

// A floor's bookable sessions for the map's bubbles. An answer for a floor
// that is no longer shown is dropped.
class ShowYycxMapCommand : public CommandFor<ShowYycxMapEvent, ServiceCommand>
{
    Q_OBJECT
public:
    static constexpr qsizetype MAX_ROWS = 200;

    void execute(ShowYycxMapEvent &event) override;
    static ShowYycxMapEvent::Records bubblesOf(const QJsonValue &result);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    int m_floor = 0;
};

// The person types ("yycxGetPersonTypes"): registered, sent by no screen;
// its answer is announced as "yycxGetPersonTypesOk", which nobody hears.
class YycxGetPersonTypesCommand : public ServiceCommand
{
    Q_OBJECT
public:
    void execute(BusEvent &event) override;

protected:
    void loadCompleteHandler(const QJsonValue &result) override;
};
