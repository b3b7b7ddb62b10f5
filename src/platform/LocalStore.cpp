/*
 * Keeps a store's pairs in one INI file through QSettings. The constructor settles the folder and
 * the file; a write then goes to memory and on to disk by sync().
 */
#include "platform/LocalStore.h"

#include <QDir>
#include <QStandardPaths>

SettingsLocalStore::SettingsLocalStore(const QString &name, QObject *parent) : LocalStore(parent)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    m_settings = std::make_unique<QSettings>(dir + QLatin1Char('/') + name + QStringLiteral(".ini"),
                                             QSettings::IniFormat);
}

QVariant SettingsLocalStore::value(const QString &key) const
{
    // A missing key gives an invalid QVariant. Numbers saved by an earlier run may come back from
    // the INI file as text, so callers convert.
    return m_settings->value(key);
}

bool SettingsLocalStore::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void SettingsLocalStore::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
}

void SettingsLocalStore::remove(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
}

QString SettingsLocalStore::fileName() const
{
    return m_settings->fileName();
}
