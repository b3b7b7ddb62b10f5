#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The booking rules that do not belong to one screen: the day texts of the
// requests, the date strip's days, the state of a booking, a session's
// countdown and the texts of a preorder.
namespace zv::booking {

// year-month-day, month and day with two digits or without a leading zero.
QString dayText(const QDate &day, bool padded);

// Seven days from now, one calendar day apart in now's time zone, each at
// now's time of day.
QList<QDateTime> weekFrom(const QDateTime &now);
// The weekday texts by weekday number, 0 = Sunday; and a date's number.
const QStringList &dayNames();
int weekdayOf(const QDate &day);

// Whether a booking's state holds at now. The start is bookDate + " " +
// time + ":00" read as UTC. Mode 0 ended: now >= start + 15 min; 1 in
// progress: start < now < start + 15 min; 2 not started: now < start - 1 h.
// A date or time that cannot be read holds no state.
enum class State { Ended = 0, InProgress = 1, NotStarted = 2 };
bool stateHolds(const QString &bookDate, const QString &time, State mode, const QDateTime &now);
// The start instant of such a booking, invalid when it cannot be read.
QDateTime bookingStart(const QString &bookDate, const QString &time);

// Seconds from now to today's beginTime ("H:MM", seconds 0) in now's time
// zone, not cut to a whole number; none when beginTime is not a time.
std::optional<double> secondsToday(const QString &beginTime, const QDateTime &now);

// The texts after a successful preorder, by the record's kind.
QString successText(int kind, const QString &code, const QString &name);
// The notice for a session that only groups may book.
QString groupOnlyNotice();

// The delivered configuration: the theatre films with their floor and zone,
// the booking telephone numbers and the museum's name.
struct Theatre
{
    QString film;
    QString floor;
    QString zone;
};
const QList<Theatre> &theatres();
inline const QString BOOKING_PHONES = QStringLiteral("010-65432100、010-65432101");
inline const QString MUSEUM_NAME = QStringLiteral("自然博物馆");

} // namespace zv::booking
