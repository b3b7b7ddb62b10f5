#pragma once

#include <QList>
#include <QObject>

// Marks a screen object as dropped: it waits for its deferred deletion and must
// react to nothing any more. Handlers bound to it stop running at once.
namespace zv::Lifetime {

void markDropped(QObject *object);
bool isDropped(const QObject *object);
// Marks, unsubscribes from the bus and deletes on the next turn of the event
// loop: safe to call from inside one of the object's own handlers.
void drop(QObject *object);

// Drops each of a list's objects.
template <typename T>
void dropAll(const QList<T *> &objects)
{
    for (T *object : objects)
        drop(object);
}

} // namespace zv::Lifetime
