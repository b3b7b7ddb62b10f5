/*
 * Keeps shared records in one vector and announces each edit through the model's signals, so
 * attached views stay in step. An edit that changes the size also emits countChanged, after the
 * rows are settled; an index out of range changes nothing and emits nothing.
 */
#include "vo/RecordList.h"
#include "vo/Record.h"

RecordList::RecordList(QObject *parent) : QAbstractListModel(parent) {}

std::shared_ptr<RecordList> RecordList::make()
{
    return zv::makeRecord<RecordList>();
}

std::shared_ptr<QObject> RecordList::at(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

void RecordList::append(std::shared_ptr<QObject> record)
{
    // The new row's number is the count before the push: with 3 records, first and last are both
    // 3.
    beginInsertRows({}, count(), count());
    m_items.push_back(std::move(record));
    endInsertRows();
    Q_EMIT countChanged();
}

void RecordList::replaceAt(int index, std::shared_ptr<QObject> record)
{
    if (index < 0 || index >= count())
        return;
    m_items[static_cast<size_t>(index)] = std::move(record);
    const QModelIndex row = this->index(index);
    Q_EMIT dataChanged(row, row);
}

void RecordList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    beginRemoveRows({}, index, index);
    m_items.erase(m_items.begin() + index);
    endRemoveRows();
    Q_EMIT countChanged();
}

void RecordList::clear()
{
    // An already empty list stops here, so views get no needless reset.
    if (m_items.empty())
        return;
    beginResetModel();
    m_items.clear();
    endResetModel();
    Q_EMIT countChanged();
}

int RecordList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RecordList::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid() || index.row() >= count())
        return {};
    // QML gets a bare pointer, which holds no share: the record lives only as long as some
    // shared_ptr does.
    return QVariant::fromValue(m_items[static_cast<size_t>(index.row())].get());
}

QHash<int, QByteArray> RecordList::roleNames() const
{
    return {{Qt::UserRole, "record"}};
}
