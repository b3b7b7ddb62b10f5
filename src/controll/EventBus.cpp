/*
 * Delivers events synchronously to listeners kept in one list per type string, and retires objects
 * that must stop hearing them. Removing a listener during a dispatch only clears its alive flag;
 * the entry is erased later, and only while m_depth is 0, so no running dispatch loses its place.
 * Dropping an object marks it, silences its entries, then deletes it.
 */
#include "controll/EventBus.h"
#include "controll/Lifetime.h"

#include <QCoreApplication>
#include <algorithm>

BusEvent::BusEvent(QString type, QVariant data) : type(std::move(type)), data(std::move(data)) {}

BusEvent::~BusEvent() = default;

void BusEvent::dispatch()
{
    EventBus::instance().dispatch(*this);
}

EventBus &EventBus::instance()
{
    static EventBus bus;
    return bus;
}

int EventBus::listen(const QString &type, QObject *context, Listener listener)
{
    Q_ASSERT(context);
    auto entry = std::make_shared<Entry>();
    entry->id = m_nextId++;
    entry->context = context;
    entry->listener = std::move(listener);
    EntryList &list = m_listeners[type];
    // Erasing during a dispatch would shift the indices: with [dead, B, C] and B running at 1, C
    // would move to 1 and be skipped.
    if (m_depth == 0)
        prune(list);
    list.push_back(std::move(entry));
    return list.back()->id;
}

void EventBus::unlisten(int id)
{
    for (EntryList &list : m_listeners) {
        for (auto &entry : list) {
            if (entry->id == id)
                entry->alive = false;
        }
    }
}

void EventBus::unlistenAll(const QObject *context)
{
    for (EntryList &list : m_listeners) {
        for (auto &entry : list) {
            if (entry->context == context)
                entry->alive = false;
        }
    }
}

void EventBus::dispatch(BusEvent &event)
{
    auto it = m_listeners.find(event.type);
    if (it == m_listeners.end())
        return;
    // Only the listeners present now hear this event: ones added meanwhile
    // are appended past this count. Nothing is erased while a dispatch runs,
    // so the list is walked by index without a copy.
    const QString type = event.type;
    const size_t count = it->size();
    ++m_depth;
    for (size_t i = 0; i < count; ++i) {
        // Looked up afresh on each turn, since a listener may register a new type and make the
        // hash move its lists.
        auto found = m_listeners.find(type);
        if (found == m_listeners.end() || i >= found->size())
            break;
        // A copy, not a reference: the slot itself may move when a listener appends to this list.
        const std::shared_ptr<Entry> entry = (*found)[i];
        if (!entry->alive)
            continue;
        if (!entry->context || zv::Lifetime::isDropped(entry->context)) {
            entry->alive = false;
            continue;
        }
        entry->listener(event);
    }
    --m_depth;
    // A nested dispatch gets here with depth 1 and leaves cleanup to the outermost one, which
    // prunes only its own type.
    if (m_depth == 0) {
        auto again = m_listeners.find(type);
        if (again != m_listeners.end())
            prune(*again);
    }
}

int EventBus::listenerCount(const QString &type) const
{
    const auto it = m_listeners.constFind(type);
    if (it == m_listeners.constEnd())
        return 0;
    return static_cast<int>(std::count_if(it->begin(), it->end(), [](const auto &entry) {
        return entry->alive && entry->context && !zv::Lifetime::isDropped(entry->context);
    }));
}

void EventBus::reset()
{
    if (m_depth == 0) {
        m_listeners.clear();
        return;
    }
    // Inside a dispatch the lists stay in place; every entry just goes quiet.
    for (EntryList &list : m_listeners)
        for (auto &entry : list)
            entry->alive = false;
}

void EventBus::prune(EntryList &list)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const auto &entry) { return !entry->alive || !entry->context; }),
               list.end());
}

namespace zv::Lifetime {

static const char *const kDropped = "_zvDropped";

void markDropped(QObject *object)
{
    if (object)
        object->setProperty(kDropped, true);
}

bool isDropped(const QObject *object)
{
    // A property never set reads as an invalid QVariant, which converts to false.
    return object && object->property(kDropped).toBool();
}

void drop(QObject *object)
{
    if (!object)
        return;
    markDropped(object);
    EventBus::instance().unlistenAll(object);
    // Deferred deletion needs an event loop, so without a running application the object is
    // deleted at once and the caller must not touch it afterwards.
    if (QCoreApplication::instance() && !QCoreApplication::closingDown())
        object->deleteLater();
    else
        delete object;
}

} // namespace zv::Lifetime
