#pragma once

#include "controll/BusEvent.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

// The one application-wide bus. Dispatch is synchronous and re-entrant:
// listeners run in the order they registered; a listener removed during a
// dispatch is not called later in it, and one added during a dispatch does
// not see the event in flight. Every listener belongs to a context object and
// goes away with it.
class EventBus : public QObject
{
    Q_OBJECT
public:
    using Listener = std::function<void(BusEvent &)>;

    static EventBus &instance();

    // Returns an id for unlisten().
    int listen(const QString &type, QObject *context, Listener listener);
    // Hears only events of the class Event: an event of the type that is
    // not of that class (a plain BusEvent, say) carries none of its fields
    // and is ignored.
    template <typename Event, typename Fn>
    int listenAs(const QString &type, QObject *context, Fn listener)
    {
        return listen(type, context, [listener = std::move(listener)](BusEvent &event) {
            if (auto *typed = dynamic_cast<Event *>(&event))
                listener(*typed);
        });
    }
    void unlisten(int id);
    void unlistenAll(const QObject *context);
    void dispatch(BusEvent &event);

    int listenerCount(const QString &type) const;

    // Forgets every listener (tests start each case on an empty bus).
    void reset();

private:
    struct Entry
    {
        int id = 0;
        QPointer<QObject> context;
        Listener listener;
        bool alive = true;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    void prune(EntryList &list);

    QHash<QString, EntryList> m_listeners;
    int m_nextId = 1;
    int m_depth = 0;
};
