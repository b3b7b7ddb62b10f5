#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQmlEngine>

// An observable list of view objects (entries, rows, cards) for a skin's
// ListView or Repeater. Its one role is "modelData", so a delegate reads its
// entry as it would from an array. The list does not own its entries: their
// view deletes them, and an entry that is gone reads as null.
class ObjectListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its view")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit ObjectListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    QObject *objectAt(int index) const;
    Q_INVOKABLE QObject *get(int index) const { return objectAt(index); }
    qsizetype indexOf(const QObject *object) const;

    void removeAt(int index);
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

protected:
    void insertObjects(int index, const QList<QObject *> &objects);
    void resetObjects(const QList<QObject *> &objects);

private:
    void entryDestroyed();

    QList<QPointer<QObject>> m_items;
};

// The list of one entry class, as C++ sees it.
template <class T>
class ObjectList : public ObjectListModel
{
public:
    using ObjectListModel::ObjectListModel;

    T *at(int index) const { return static_cast<T *>(objectAt(index)); }
    // The entries in order; one that is gone is null.
    QList<T *> items() const
    {
        QList<T *> list;
        list.reserve(count());
        for (int i = 0; i < count(); ++i)
            list.append(at(i));
        return list;
    }

    void append(T *entry) { insertObjects(count(), {entry}); }
    void append(const QList<T *> &entries) { insertObjects(count(), {entries.begin(), entries.end()}); }
    // Replaces every entry at once: a view of the list starts over.
    void reset(const QList<T *> &entries) { resetObjects({entries.begin(), entries.end()}); }
    // Empties the list and hands back what it held.
    QList<T *> takeAll()
    {
        const QList<T *> entries = items();
        clear();
        return entries;
    }
};
