/*
 * Keeps guarded pointers to objects owned elsewhere and reports changes to QML views. Insertions,
 * resets and removals are wrapped in the model's begin and end calls, followed by countChanged.
 * When an entry is destroyed its row stays and reads as null, so the count changes only when the
 * row is removed or the list is reset.
 */
#include "view/ObjectListModel.h"

#include <algorithm>

ObjectListModel::ObjectListModel(QObject *parent) : QAbstractListModel(parent)
{
    // Keeps the QML engine from garbage-collecting a list that C++ still holds.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

// Null means either an index out of range or an entry that has been destroyed.
QObject *ObjectListModel::objectAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_items.at(index);
}

qsizetype ObjectListModel::indexOf(const QObject *object) const
{
    if (!object)
        return -1;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i) == object)
            return i;
    }
    return -1;
}

void ObjectListModel::insertObjects(int index, const QList<QObject *> &objects)
{
    if (objects.isEmpty())
        return;
    // An index past the end appends: 9 in a list of 3 becomes 3, and two new objects then take
    // rows 3 and 4.
    index = std::clamp(index, 0, count());
    beginInsertRows({}, index, index + static_cast<int>(objects.size()) - 1);
    for (qsizetype i = 0; i < objects.size(); ++i) {
        QObject *object = objects.at(i);
        // An object may be listed twice or return after removal; the unique connection still
        // reports its end once.
        if (object)
            connect(object, &QObject::destroyed, this, &ObjectListModel::entryDestroyed, Qt::UniqueConnection);
        m_items.insert(index + i, object);
    }
    endInsertRows();
    Q_EMIT countChanged();
}

void ObjectListModel::resetObjects(const QList<QObject *> &objects)
{
    // Clearing an empty list emits nothing, so views are not rebuilt for no change.
    if (m_items.isEmpty() && objects.isEmpty())
        return;
    beginResetModel();
    m_items.clear();
    for (QObject *object : objects) {
        if (object)
            connect(object, &QObject::destroyed, this, &ObjectListModel::entryDestroyed, Qt::UniqueConnection);
        m_items.append(object);
    }
    endResetModel();
    Q_EMIT countChanged();
}

void ObjectListModel::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    beginRemoveRows({}, index, index);
    m_items.removeAt(index);
    endRemoveRows();
    Q_EMIT countChanged();
}

void ObjectListModel::clear()
{
    resetObjects({});
}

void ObjectListModel::entryDestroyed()
{
    // The entry's guard is already cleared: every row that reads null now
    // tells its delegate.
    for (int i = 0; i < count(); ++i) {
        if (m_items.at(i).isNull())
            Q_EMIT dataChanged(index(i), index(i));
    }
}

int ObjectListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : count();
}

QVariant ObjectListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= count())
        return {};
    return QVariant::fromValue(objectAt(index.row()));
}

QHash<int, QByteArray> ObjectListModel::roleNames() const
{
    return {{Qt::UserRole, "modelData"}};
}
