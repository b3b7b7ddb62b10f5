#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <memory>
#include <vector>

// An observable, ordered list of shared records for QML's ListView and
// Repeater (role "record"). The list holds the records; QML only reads them.
class RecordList : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit RecordList(QObject *parent = nullptr);

    template <typename T>
    static std::shared_ptr<RecordList> of(const std::vector<std::shared_ptr<T>> &records);
    static std::shared_ptr<RecordList> make();

    int count() const { return static_cast<int>(m_items.size()); }
    std::shared_ptr<QObject> at(int index) const;
    template <typename T>
    std::shared_ptr<T> itemAt(int index) const
    {
        return std::dynamic_pointer_cast<T>(at(index));
    }
    Q_INVOKABLE QObject *get(int index) const { return at(index).get(); }

    void append(std::shared_ptr<QObject> record);
    // Puts a record at an index in place of the one there; views of the row redraw.
    void replaceAt(int index, std::shared_ptr<QObject> record);
    void removeAt(int index);
    void clear();
    const std::vector<std::shared_ptr<QObject>> &items() const { return m_items; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::vector<std::shared_ptr<QObject>> m_items;
};

template <typename T>
std::shared_ptr<RecordList> RecordList::of(const std::vector<std::shared_ptr<T>> &records)
{
    auto list = make();
    for (const auto &record : records)
        list->append(record);
    return list;
}
