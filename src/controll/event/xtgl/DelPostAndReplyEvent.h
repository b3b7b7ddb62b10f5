#pragma once

#include "controll/BusEvent.h"

#include <memory>

class HdsqGrupContentVO;

// Deletes one of the user's posts ("delXtglPostEvent") or comments
// ("delXtglReplyEvent") from the user centre.
class DelPostAndReplyEvent : public BusEvent
{
public:
    static inline const QString DEL_XTGL_POST_EVENT = QStringLiteral("delXtglPostEvent");
    static inline const QString DEL_XTGL_REPLY_EVENT = QStringLiteral("delXtglReplyEvent");

    DelPostAndReplyEvent(const QString &type, std::shared_ptr<HdsqGrupContentVO> record)
        : BusEvent(type), delData(std::move(record))
    {
    }

    std::shared_ptr<HdsqGrupContentVO> delData;
};
