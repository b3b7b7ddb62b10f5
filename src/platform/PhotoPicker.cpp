/*
 * Names, recognises and deletes camera shots in one folder. newFile() makes names that
 * isShotName() accepts, and both ways of deleting go through that check, so a picture under
 * another name stays on disk.
 */
#include "platform/PhotoPicker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

namespace zv::captures {

namespace {

const QString kPrefix = QStringLiteral("photo-");
const QString kSuffix = QStringLiteral(".jpg");

QDir folder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir);
}

bool isShotName(const QString &name)
{
    static const QRegularExpression shot(QStringLiteral(
        "\\Aphoto-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.jpg\\z"));
    return shot.match(name).hasMatch();
}

} // namespace

QString newFile()
{
    const QDir dir = folder();
    QDir().mkpath(dir.path());
    // WithoutBraces leaves the lower-case, dashed form that isShotName() matches.
    return dir.filePath(kPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix);
}

bool isCapture(const QString &file)
{
    const QFileInfo info(file);
    // QFileInfo compares the folders as places on disk, so another spelling of the same path still
    // matches.
    return isShotName(info.fileName()) && QFileInfo(info.absolutePath()) == QFileInfo(folder().absolutePath());
}

void release(const QString &file)
{
    if (isCapture(file))
        QFile::remove(file);
}

void removeLeftovers()
{
    const QDir dir = folder();
    const QStringList found = dir.entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files);
    // The wildcard also finds names such as photo-beach.jpg; isShotName() leaves these alone.
    for (const QString &name : found)
        if (isShotName(name))
            QFile::remove(dir.filePath(name));
}

} // namespace zv::captures
