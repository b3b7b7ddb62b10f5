#pragma once

#include <QObject>
#include <QSettings>
#include <QVariant>
#include <memory>

// The named key-value store of the device. Every write is flushed at once.
class LocalStore : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QVariant value(const QString &key) const = 0;
    virtual bool contains(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
};

// The store as an INI file in the app's data location.
class SettingsLocalStore : public LocalStore
{
    Q_OBJECT
public:
    explicit SettingsLocalStore(const QString &name, QObject *parent = nullptr);
    QVariant value(const QString &key) const override;
    bool contains(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
