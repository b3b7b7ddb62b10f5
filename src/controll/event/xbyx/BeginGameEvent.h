#pragma once

#include "controll/BusEvent.h"

#include <memory>
#include <optional>

class GameTaskVO;

// Beginning a task: first its detail (BEGIN_GAME_EVENT), then its start
// (BEGIN_GAME_START_EVENT), both for the task gID.
class BeginGameEvent : public BusEvent
{
public:
    static inline const QString BEGIN_GAME_EVENT = QStringLiteral("BeginGameEvent");
    static inline const QString BEGIN_GAME_START_EVENT = QStringLiteral("BeginGameStartEvent");

    // The running game's fields as the detail step found them.
    struct Game
    {
        int id = 0;
        int type = 0;
        std::shared_ptr<GameTaskVO> task;
    };

    BeginGameEvent(QString type, int gID, std::optional<Game> replaced = std::nullopt)
        : BusEvent(std::move(type)), gID(gID), replaced(std::move(replaced))
    {
    }

    int gID;
    // On the start: the game that the detail step replaced, put back when
    // the start fails.
    std::optional<Game> replaced;
};
