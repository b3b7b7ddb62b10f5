/*
 * Keeps a table of failed tries per key and tells how long a set of keys must still wait. failed()
 * counts a try and sets the end of the wait, waitFor() reads it without changing anything, and
 * succeeded() drops the key's entry. The wait binds only callers that ask waitFor() first.
 */
#include "api/LoginThrottle.h"

#include <QElapsedTimer>
#include <algorithm>

LoginThrottle::LoginThrottle(qint64 baseDelayMs, Clock clock, int maxKeys)
    : m_baseDelayMs(std::max<qint64>(1, baseDelayMs)), m_clock(std::move(clock)), m_maxKeys(std::max(1, maxKeys))
{
}

LoginThrottle::Clock LoginThrottle::steadyClock()
{
    return [] {
        static const QElapsedTimer timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return timer.elapsed();
    };
}

qint64 LoginThrottle::waitFor(const QStringList &keys) const
{
    const qint64 now = m_clock();
    qint64 wait = 0;
    for (const QString &key : keys) {
        const auto found = m_entries.constFind(key);
        if (found != m_entries.constEnd())
            wait = std::max(wait, found->until - now);
    }
    return wait;
}

void LoginThrottle::failed(const QStringList &keys)
{
    const qint64 now = m_clock();
    for (const QString &key : keys) {
        // Room is made before the insertion, so the new entry cannot be the one evicted; a key
        // already held needs none.
        if (!m_entries.contains(key))
            makeRoom(now);
        Entry &entry = m_entries[key];
        if (entry.failures > 0 && now - entry.last > FORGET_MS)
            entry = Entry();
        ++entry.failures;
        entry.last = now;
        if (entry.failures >= FREE_FAILURES) {
            qint64 delay = m_baseDelayMs;
            // With a base of 1000, the fifth failure waits 1000 ms, the sixth 2000, and the
            // fifteenth reaches 1024000, cut to 900000. Stopping at the cap keeps the doubling
            // from overflowing.
            for (int i = FREE_FAILURES; i < entry.failures && delay < MAX_DELAY_MS; ++i)
                delay *= 2;
            entry.until = now + std::min(delay, MAX_DELAY_MS);
        }
    }
}

void LoginThrottle::succeeded(const QString &key)
{
    m_entries.remove(key);
}

void LoginThrottle::makeRoom(qint64 now)
{
    if (m_entries.size() < m_maxKeys)
        return;
    m_entries.removeIf([now](const auto &it) { return now - it.value().last > FORGET_MS; });
    if (m_entries.size() < m_maxKeys)
        return;
    auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                   [](const Entry &a, const Entry &b) { return a.last < b.last; });
    m_entries.erase(oldest);
}
