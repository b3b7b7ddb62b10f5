/*
 * Computes day texts, booking states, countdowns and preorder texts from its arguments and fixed
 * tables; the current time is passed in as now. bookingStart() turns the booking's texts into an
 * instant that stateHolds() compares with now, while secondsToday() works in now's own zone. A
 * booking date or time that cannot be read gives an invalid or empty result, or no state.
 */
#include "tools/Booking.h"

#include "tools/InstanceManager.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace zv::booking {

QString dayText(const QDate &day, bool padded)
{
    if (padded)
        return day.toString(QStringLiteral("yyyy-MM-dd"));
    // 7 March 2015 gives "2015-3-7" here and "2015-03-07" above.
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QList<QDateTime> weekFrom(const QDateTime &now)
{
    QList<QDateTime> days;
    days.reserve(7);
    for (int i = 0; i < 7; ++i)
        days.append(now.addDays(i));
    return days;
}

const QStringList &dayNames()
{
    static const QStringList names = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"),
                                      QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                      QStringLiteral("六")};
    return names;
}

int weekdayOf(const QDate &day)
{
    // Qt counts Monday as 1 to Sunday as 7, so the remainder puts Sunday at 0 and the other days
    // keep their number.
    return day.dayOfWeek() % 7;
}

QDateTime bookingStart(const QString &bookDate, const QString &time)
{
    // The text as the date helper rewrites it: "2015/3/7 10:00:00 GMT".
    const QString text = IM::convertDateStr(bookDate + QLatin1Char(' ') + time + QStringLiteral(":00"));
    // The time must come as "H:MM": "10:00:00" would turn into "10:00:00:00" and not match.
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2}) (\\d{1,2}):(\\d{1,2}):(\\d{1,2}) GMT$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return {};
    // The shape lets month 13 or 25:00 through; the validity checks below stop them.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime clock(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !clock.isValid())
        return {};
    return QDateTime(date, clock, QTimeZone::utc());
}

bool stateHolds(const QString &bookDate, const QString &time, State mode, const QDateTime &now)
{
    const QDateTime start = bookingStart(bookDate, time);
    if (!start.isValid() || !now.isValid())
        return false;
    const qint64 n = now.toMSecsSinceEpoch();
    const qint64 s = start.toMSecsSinceEpoch();
    constexpr qint64 quarter = 15 * 60 * 1000;
    constexpr qint64 hour = 60 * 60 * 1000;
    // For a 10:00 start, InProgress holds after 10:00 and before 10:15, Ended from 10:15 on and
    // NotStarted before 9:00. From 9:00 up to and including 10:00 no state holds.
    switch (mode) {
    case State::Ended:
        return n >= s + quarter;
    case State::InProgress:
        return s < n && n < s + quarter;
    case State::NotStarted:
        return n < s - hour;
    }
    return false;
}

std::optional<double> secondsToday(const QString &beginTime, const QDateTime &now)
{
    // Seconds are accepted but not counted: "10:00:45" is read as 10:00:00.
    static const QRegularExpression shape(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::\\d{1,2})?\\s*$"));
    const QRegularExpressionMatch m = shape.match(beginTime);
    if (!m.hasMatch() || !now.isValid())
        return std::nullopt;
    const QTime clock(m.captured(1).toInt(), m.captured(2).toInt(), 0);
    if (!clock.isValid())
        return std::nullopt;
    const QDateTime start(now.date(), clock, now.timeZone());
    if (!start.isValid())
        return std::nullopt;
    // At 9:59:30.5 a session at "10:00" gives 29.5; at 10:01 it gives -60, as the start does not
    // roll over to tomorrow.
    return double(start.toMSecsSinceEpoch() - now.toMSecsSinceEpoch()) / 1000.0;
}

const QList<Theatre> &theatres()
{
    static const QList<Theatre> rows = {
        {QStringLiteral("恐龙的黄昏"), QStringLiteral("2楼"), QStringLiteral("恐龙世界")},
        {QStringLiteral("深海奇遇"), QStringLiteral("地下1楼"), QStringLiteral("海洋生命")},
    };
    return rows;
}

QString successText(int kind, const QString &code, const QString &name)
{
    if (kind != 0) {
        return QStringLiteral("预约号码为") + code
               + QStringLiteral("请保存以便现场认证活动满15人开班，请于活动前15分钟到现场确认，是否开班以现场告知为准。");
    }
    // The name is looked up in theatres() by exact match; a film not listed there gets only the
    // sentence with the code.
    QString text = QStringLiteral("剧场预约成功！保留预约码：") + code;
    for (const Theatre &row : theatres()) {
        if (row.film == name) {
            text += QStringLiteral("，请您提前10分钟到位于") + row.floor + row.zone + QStringLiteral("展区内的") + name
                    + QStringLiteral("剧场入口，验证入场。祝您观影愉快！");
            break;
        }
    }
    return text;
}

QString groupOnlyNotice()
{
    return QStringLiteral("预约须知：亲爱的观众，本次活动只面向团队，您可拨打") + BOOKING_PHONES
           + QStringLiteral("了解详情并预约。本次活动免费，但须购买") + MUSEUM_NAME + QStringLiteral("门票进馆。");
}

} // namespace zv::booking
