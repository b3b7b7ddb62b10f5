#pragma once

#include "commands/ServiceCommand.h"

#include <QList>
#include <memory>

class YycxVO;

// The booking list of the kind in curYycxType: a day's films (0) or
// activities (1) on yycx_date, or the logged-in user's bookings (2). The
// records land in curYycxListArr, announced by "getYycxListOkEvent"; a
// waiting bubble record (curMapClicYycxVO) of the same id and kind opens
// the detail on its record.
class GetYycxListCommand : public ServiceCommand
{
    Q_OBJECT
public:
    // At most this many rows of a reply are read.
    static constexpr qsizetype MAX_ROWS = 300;

    void execute(BusEvent &event) override;

    // The records of a reply's result for a kind, with the field steps.
    static QList<std::shared_ptr<YycxVO>> recordsOf(const QJsonValue &result, int kind);
    // Stores a kind's records and announces them.
    static void storeList(const QJsonValue &result, int kind);

protected:
    void loadCompleteHandler(const QJsonValue &result) override;

private:
    int m_kind = 0;
};
