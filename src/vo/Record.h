#pragma once

#include "tools/ObservableField.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>
#include <memory>

// Base of every record: a QObject whose fields are observable properties.
// Records are shared and compared by identity; C++ holds them through
// std::shared_ptr made by zv::makeRecord, never through raw owning pointers.
class Record : public QObject
{
    Q_OBJECT
public:
    explicit Record(QObject *parent = nullptr) : QObject(parent) {}
};

namespace zv {

// Frees a record on the next turn of the event loop, so that a record is never
// destroyed inside one of its own signals; while the application closes down
// it is freed at once. Records released together (a floor's points replaced
// by the next load) go in one batch with one deferred delete, not one posted
// event each.
struct RecordDeleter
{
    void operator()(QObject *object) const;
};

template <typename T, typename... Args>
std::shared_ptr<T> makeRecord(Args &&...args)
{
    T *record = new T(std::forward<Args>(args)...);
    QQmlEngine::setObjectOwnership(record, QQmlEngine::CppOwnership);
    return std::shared_ptr<T>(record, RecordDeleter{});
}

} // namespace zv
