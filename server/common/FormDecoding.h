#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zvhttp {

using Variables = QList<QPair<QString, QString>>;

// Decodes name=value&name=value as sent by a form (percent escapes, '+' as
// a blank) into ordered pairs of UTF-8 texts.
Variables decodeForm(const QByteArray &encoded);
QString value(const Variables &variables, const QString &name);
bool contains(const Variables &variables, const QString &name);

// One part of a multipart/form-data body.
struct Part
{
    QString name;
    QString fileName;
    QByteArray contentType;
    QByteArray data;
};

// Splits a multipart/form-data body by the boundary of its content type.
QList<Part> decodeMultipart(const QByteArray &contentType, const QByteArray &body);

} // namespace zvhttp
