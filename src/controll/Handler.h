#pragma once

#include "controll/Lifetime.h"

#include <QObject>
#include <QPointer>
#include <functional>

// A callable carried in an event, bound to the object that asked for it. When
// that object is gone, or dropped and waiting for deletion, calling the handler
// does nothing: that is how an answer meant for a closed panel is discarded.
// A handler made without an owner always runs.
template <typename... Args>
class Handler
{
public:
    Handler() = default;

    template <typename F>
    Handler(QObject *owner, F &&function)
        : m_owner(owner), m_bound(owner != nullptr), m_function(std::forward<F>(function))
    {
    }

    explicit operator bool() const { return static_cast<bool>(m_function); }

    bool isLive() const
    {
        if (!m_function)
            return false;
        if (!m_bound)
            return true;
        return m_owner && !zv::Lifetime::isDropped(m_owner);
    }

    void operator()(Args... args) const
    {
        if (isLive())
            m_function(args...);
    }

private:
    QPointer<QObject> m_owner;
    bool m_bound = false;
    std::function<void(Args...)> m_function;
};
