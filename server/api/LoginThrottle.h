#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// Counts failed logins per key (an account, a client address). Once a key
// has FREE_FAILURES failures, it must wait before its next try: the base
// delay, doubled at each further failure, up to MAX_DELAY_MS. Time comes
// from the clock given, in milliseconds.
class LoginThrottle
{
public:
    using Clock = std::function<qint64()>;
    static constexpr int FREE_FAILURES = 5;
    static constexpr qint64 MAX_DELAY_MS = 15 * 60 * 1000;
    // A key without a failure for this long starts again from nothing.
    static constexpr qint64 FORGET_MS = 60 * 60 * 1000;
    // Keys held at most by default; the longest quiet ones go first.
    static constexpr int MAX_KEYS = 100000;

    explicit LoginThrottle(qint64 baseDelayMs, Clock clock = steadyClock(), int maxKeys = MAX_KEYS);

    // Milliseconds until every key may try again; 0 when it may now.
    qint64 waitFor(const QStringList &keys) const;
    void failed(const QStringList &keys);
    void succeeded(const QString &key);
    int keyCount() const { return int(m_entries.size()); }

    static Clock steadyClock();

private:
    struct Entry
    {
        int failures = 0;
        qint64 last = 0;
        qint64 until = 0;
    };
    void makeRoom(qint64 now);

    qint64 m_baseDelayMs;
    Clock m_clock;
    int m_maxKeys;
    QHash<QString, Entry> m_entries;
};
