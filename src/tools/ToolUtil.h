#pragma once

#include <QString>

// Date texts of the booking and study-sheet screens; no field is padded.
namespace ToolUtil {

// Local date-time as year-month-day hours:minutes:seconds.
QString getDateStr(double milliseconds);
// Local date as year.month.day.
QString getXxdDateStr(double milliseconds);

} // namespace ToolUtil
