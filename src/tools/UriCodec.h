#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The URI codec for free texts, and the form encoder of every request.
namespace zv::UriCodec {

// Percent-encodes the UTF-8 bytes of every character except ASCII letters,
// digits and - _ . ! ~ * ' ( ) ; / ? : @ & = + $ , #
QString encodeURI(const QString &text);

// Turns percent escapes of UTF-8 bytes back into characters, except escapes
// that stand for ; / ? : @ & = + $ , # which stay as they are. A malformed
// escape sequence leaves the text unchanged.
QString decodeURI(const QString &text);

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - _ . ~
QByteArray encodeComponent(const QString &text);

} // namespace zv::UriCodec

// Ordered name-value pairs of a request: the query string of a GET, the
// form body of a POST. A value of none travels as empty text.
class FormVariables
{
public:
    void set(const QString &name, const QString &value);
    void set(const QString &name, int value) { set(name, QString::number(value)); }
    QString value(const QString &name) const;
    bool contains(const QString &name) const;
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const QList<QPair<QString, QString>> &pairs() const { return m_pairs; }

    // name=value&name=value with every name and value percent-encoded.
    QByteArray encoded() const;

private:
    QList<QPair<QString, QString>> m_pairs;
};
